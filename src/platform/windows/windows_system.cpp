// The desktop game's system on Windows: the console's Ctrl+C, Ctrl+Break
// and close end the game through its normal shutdown, the timer waits
// are made as fine as the 70 Hz pace needs, and the frame goes to the
// screen through the library's own DirectDraw drivers. The window's icon
// is the program's resource named allegro_icon (packaging/windows), which
// the library gives its window.
#include <allegro.h>
// After allegro.h, for windows.h without the names they share.
#include <winalleg.h>

#include "platform/desktop/system.h"
#include "platform/windows/windows_messages.h"

namespace sf {
namespace {

volatile LONG quit_requested = 0;

// Called on a thread of its own. Each event is noted, and the game ends at
// the next frame: true keeps Windows from ending the program at once. When
// the console is closed, or the user logs off or shuts down, Windows ends
// the program anyway once this returns, so the handler gives the game's
// shutdown a moment first.
BOOL WINAPI note_quit_request(DWORD event) {
    InterlockedExchange(&quit_requested, 1);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(2000);
    return TRUE;
}

}  // namespace

// Windows always has a display.
bool system_prepare_display() {
    set_up_standard_streams();
    SetConsoleCtrlHandler(note_quit_request, TRUE);
    return true;
}

bool system_start_library(const char*, bool) {
    // The timer thread's waits, and so the frames, would otherwise come in
    // steps of the system's 15.6 ms tick: a 70 Hz pace would run at 64.
    // Windows ends the finer period with the program.
    timeBeginPeriod(1);
    return allegro_init() == 0 && system_driver != nullptr;
}

// The game plays on while its window is in the background, as under X11:
// by default the library's Windows port stops the game there, its timer
// and all, until the window is in front again.
void system_mode_set() { set_display_switch_mode(SWITCH_BACKGROUND); }

bool system_quit_signalled() { return quit_requested != 0; }

// The library's DirectDraw screen is written through its own calls.
bool system_screen_is_direct() { return false; }

void system_update_screen(int, int, int, int) {}

// DirectDraw draws as it is asked: nothing waits to be sent.
void system_flush_screen() {}

std::unique_ptr<system_screen> make_system_screen() { return nullptr; }

}  // namespace sf
