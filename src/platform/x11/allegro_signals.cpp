#include "platform/x11/allegro_signals.h"

#include <allegro.h>
#include <signal.h>
#include <unistd.h>
#include <xalleg.h>
// After the library's header, which includes Xlib's.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>

namespace sf {
namespace {

volatile sig_atomic_t quit_requested = 0;

void note_quit_signal(int) { quit_requested = 1; }

std::atomic<bool> display_lost{false};

// Anything else would touch the dead connection again: the library's
// shutdown talks to the server, and exit() runs it. Only async-signal-safe
// calls here, as another thread may be stopped anywhere.
// The game holds two connections, read by two threads, and both may find
// the server gone at once: the first says so and ends the process; the
// other waits for that, as ending it first would cut the message short.
int lose_display(Display*) {
    if (display_lost.exchange(true)) {
        for (;;) pause();
    }
    // The library marks its screen's shared memory to go only when it
    // closes the screen, which it cannot now (the game's own is marked as
    // soon as it is made, and the library's once the mode is set; this is
    // for a server lost while the mode is being set).
    // (Its id is the library's once the segment is attached on our side.)
    char* attached = _xwin.shminfo.shmaddr;
    if (_xwin.use_shm && attached != nullptr && attached != reinterpret_cast<char*>(-1))
        shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
    static const char message[] = "scrollfire: lost the connection to the display\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

}  // namespace

void install_quit_signals() {
    struct sigaction quit{};
    quit.sa_handler = note_quit_signal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &quit, nullptr);
    // A write to a server that has gone must fail as an error, which Xlib
    // hands to the lost-display handler, not end the process silently.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool quit_signalled() { return quit_requested != 0; }

void install_lost_display_handler() { XSetIOErrorHandler(lose_display); }

}  // namespace sf
