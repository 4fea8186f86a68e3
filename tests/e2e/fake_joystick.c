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

static int open_fake(const char* path, int flags, mode_t mode, int (*real)(const char*, int, ...)) {
    const char* file = getenv("FAKE_JOYSTICK");
    if (file != NULL && strcmp(path, "/dev/input/js0") == 0) {
        fake_fd = real(file, O_RDONLY | (flags & O_NONBLOCK));
        return fake_fd;
    }
    return real(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...) = NULL;
    if (real == NULL) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return open_fake(path, flags, mode, real);
}

int open64(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...) = NULL;
    if (real == NULL) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return open_fake(path, flags, mode, real);
}

int ioctl(int fd, unsigned long request, ...) {
    static int (*real)(int, unsigned long, ...) = NULL;
    if (real == NULL) real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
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
