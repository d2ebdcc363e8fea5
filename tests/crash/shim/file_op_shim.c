// Preloaded into the built program by the crash tests. It counts the operations that change
// files (opening for writing, writing, also at a position, flushing, closing, renaming,
// removing, truncating, syncing) and kills the process with SIGKILL right before the one
// numbered QUILBY_CRASH_AT, as a power loss or a crash would stop it. QUILBY_CRASH_LOG names a file that gets one line
// per operation, so that a test can learn how many operations a command makes.
//
// Only operations on regular files count: what goes to the terminal does not, so the numbers
// are the same from one run to the next.

// The C library then declares the 64-bit entry points (fopen64, open64) this file replaces.
#define _LARGEFILE64_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>

static long operations = 0;
static bool inside = false; /* the log's own writes are not counted */

#define NEXT(type, name) ((type)dlsym(RTLD_NEXT, name))

static bool regular_fd(int fd) {
    struct stat status;
    return fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// A stream that can write to a regular file; closing a file that was only read changes nothing.
static bool writing_stream(FILE* stream) {
    return stream != NULL && __fwritable(stream) && regular_fd(fileno(stream));
}

static void log_line(const char* what, const char* detail) {
    const char* path = getenv("QUILBY_CRASH_LOG");
    if (path == NULL) return;
    static int (*real_open)(const char*, int, ...) = NULL;
    if (!real_open) real_open = NEXT(int (*)(const char*, int, ...), "open");
    static ssize_t (*real_write)(int, const void*, size_t) = NULL;
    if (!real_write) real_write = NEXT(ssize_t(*)(int, const void*, size_t), "write");
    static int (*real_close)(int) = NULL;
    if (!real_close) real_close = NEXT(int (*)(int), "close");
    const int fd = real_open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[512];
    const int length =
        snprintf(line, sizeof line, "%ld %s %s\n", operations, what, detail ? detail : "");
    if (length > 0) (void)real_write(fd, line, (size_t)length);
    real_close(fd);
}

// Called before each counted operation.
static void operation(const char* what, const char* detail) {
    if (inside) return;
    inside = true;
    ++operations;
    log_line(what, detail);
    const char* at = getenv("QUILBY_CRASH_AT");
    if (at != NULL && atol(at) == operations) raise(SIGKILL);
    inside = false;
}

static bool stream_writes(const char* mode) {
    return strpbrk(mode, "wa+") != NULL;
}

static bool flags_write(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

typedef FILE* (*fopen_function)(const char*, const char*);
typedef int (*open_function)(const char*, int, ...);

// The C library offers each of these under two names (the second for large files); both
// count, and both go on to the library's own function of the same name.
static FILE* counted_fopen(fopen_function* real, const char* symbol, const char* path,
                           const char* mode) {
    if (!*real) *real = NEXT(fopen_function, symbol);
    if (stream_writes(mode)) operation("fopen", path);
    return (*real)(path, mode);
}

static int counted_open(open_function* real, const char* symbol, const char* path, int flags,
                        mode_t mode) {
    if (!*real) *real = NEXT(open_function, symbol);
    if (flags_write(flags)) operation("open", path);
    return (*real)(path, flags, mode);
}

// The mode argument is there only when a file may be created.
#define CREATION_MODE(flags, mode)                                     \
    do {                                                               \
        va_list arguments;                                             \
        va_start(arguments, flags);                                    \
        mode = ((flags)&O_CREAT) ? (mode_t)va_arg(arguments, int) : 0; \
        va_end(arguments);                                             \
    } while (0)

FILE* fopen(const char* path, const char* mode) {
    static fopen_function real = NULL;
    return counted_fopen(&real, "fopen", path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static fopen_function real = NULL;
    return counted_fopen(&real, "fopen64", path, mode);
}

int open(const char* path, int flags, ...) {
    static open_function real = NULL;
    mode_t mode;
    CREATION_MODE(flags, mode);
    return counted_open(&real, "open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static open_function real = NULL;
    mode_t mode;
    CREATION_MODE(flags, mode);
    return counted_open(&real, "open64", path, flags, mode);
}

// The name of the file (or directory) an open descriptor stands for, as the system has it.
static const char* name_of(int fd, char* name, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, name, size - 1);
    if (length < 0) return NULL;
    name[length] = '\0';
    return name;
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static size_t (*real)(const void*, size_t, size_t, FILE*) = NULL;
    if (!real) real = NEXT(size_t(*)(const void*, size_t, size_t, FILE*), "fwrite");
    char name[400];
    if (writing_stream(stream)) operation("fwrite", name_of(fileno(stream), name, sizeof name));
    return real(data, size, count, stream);
}

// A positioned write names its file, as fwrite does: a test can tell which file it changed.
static void positioned_write(int fd) {
    char name[400];
    if (regular_fd(fd)) operation("pwrite", name_of(fd, name, sizeof name));
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t) = NULL;
    if (!real) real = NEXT(ssize_t(*)(int, const void*, size_t, off_t), "pwrite");
    positioned_write(fd);
    return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off64_t) = NULL;
    if (!real) real = NEXT(ssize_t(*)(int, const void*, size_t, off64_t), "pwrite64");
    positioned_write(fd);
    return real(fd, data, size, offset);
}

ssize_t write(int fd, const void* data, size_t size) {
    static ssize_t (*real)(int, const void*, size_t) = NULL;
    if (!real) real = NEXT(ssize_t(*)(int, const void*, size_t), "write");
    if (regular_fd(fd)) operation("write", NULL);
    return real(fd, data, size);
}

int fflush(FILE* stream) {
    static int (*real)(FILE*) = NULL;
    if (!real) real = NEXT(int (*)(FILE*), "fflush");
    if (writing_stream(stream)) operation("fflush", NULL);
    return real(stream);
}

int fclose(FILE* stream) {
    static int (*real)(FILE*) = NULL;
    if (!real) real = NEXT(int (*)(FILE*), "fclose");
    if (writing_stream(stream)) operation("fclose", NULL);
    return real(stream);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*) = NULL;
    if (!real) real = NEXT(int (*)(const char*, const char*), "rename");
    operation("rename", to);
    return real(from, to);
}

int unlink(const char* path) {
    static int (*real)(const char*) = NULL;
    if (!real) real = NEXT(int (*)(const char*), "unlink");
    operation("unlink", path);
    return real(path);
}

int remove(const char* path) {
    static int (*real)(const char*) = NULL;
    if (!real) real = NEXT(int (*)(const char*), "remove");
    operation("remove", path);
    return real(path);
}

int truncate(const char* path, off_t length) {
    static int (*real)(const char*, off_t) = NULL;
    if (!real) real = NEXT(int (*)(const char*, off_t), "truncate");
    operation("truncate", path);
    return real(path, length);
}

int ftruncate(int fd, off_t length) {
    static int (*real)(int, off_t) = NULL;
    if (!real) real = NEXT(int (*)(int, off_t), "ftruncate");
    operation("ftruncate", NULL);
    return real(fd, length);
}

int fsync(int fd) {
    static int (*real)(int) = NULL;
    if (!real) real = NEXT(int (*)(int), "fsync");
    char name[400];
    operation("fsync", name_of(fd, name, sizeof name));
    return real(fd);
}
