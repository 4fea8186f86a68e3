/* A joystick for the end-to-end tests where the machine has none: loaded
 * into the game with LD_PRELOAD, it opens the file named by FAKE_JOYSTICK
 * in place of /dev/input/js0 and answers the Linux joystick driver's
 * ioctls for it (2 axes, 4 buttons). The test appends struct js_event
 * records to that file, and the library's driver reads them as it reads a
 * real device. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

static int fake_fd = -1;

typedef int (*open_function)(const char*, int, ...);

/* The fake's file in place of the first joystick, any other path as asked. */
static int open_fake(const char* real_name, open_function* real, const char* path, int flags, va_list args) {
    /* dlsym gives an object pointer; POSIX lets it be stored as a function's. */
    if (*real == NULL) *(void**)real = dlsym(RTLD_NEXT, real_name);
    mode_t mode = (flags & O_CREAT) ? (mode_t)va_arg(args, int) : 0;
    const char* file = getenv("FAKE_JOYSTICK");
    if (file != NULL && strcmp(path, "/dev/input/js0") == 0) {
        fake_fd = (*real)(file, O_RDONLY | (flags & O_NONBLOCK));
        return fake_fd;
    }
    return (*real)(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    static open_function real = NULL;
    va_list args;
    va_start(args, flags);
    int fd = open_fake("open", &real, path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    static open_function real = NULL;
    va_list args;
    va_start(args, flags);
    int fd = open_fake("open64", &real, path, flags, args);
    va_end(args);
    return fd;
}

int ioctl(int fd, unsigned long request, ...) {
    static int (*real)(int, unsigned long, ...) = NULL;
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "ioctl");
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (fd != fake_fd || fd < 0) return real(fd, request, arg);
    if (request == JSIOCGVERSION) {
        *(int*)arg = JS_VERSION;
        return 0;
    }
    if (request == JSIOCGAXES) {
        *(unsigned char*)arg = 2;
        return 0;
    }
    if (request == JSIOCGBUTTONS) {
        *(unsigned char*)arg = 4;
        return 0;
    }
    if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == 0x13) { /* JSIOCGNAME(len) */
        strncpy((char*)arg, "fake pad", _IOC_SIZE(request));
        return (int)strlen("fake pad");
    }
    errno = EINVAL;
    return -1;
}
