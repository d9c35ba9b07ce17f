// Runs a program and reports what it cost, from a process small enough not to
// colour the figures. Linux starts a spawned child in its parent's memory until it
// runs its own program, and the child's high-water mark keeps what that memory
// held: a program started straight from the benchmarks would read their peak, not
// its own. Started from here, it reads this little program's at most.
//
//   measured_exec FD PROGRAM [ARGUMENT...]
//
// PROGRAM gets this program's environment and standard streams. Once it ends, one
// line goes to descriptor FD: when it was started and when it ended
// (CLOCK_MONOTONIC, nanoseconds), its peak resident set in KiB, its user and system CPU in microseconds and its
// exit status (-1 when a signal ended it). This program exits with that status,
// or 127 when it could not start PROGRAM.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long microseconds(const timeval& time) { return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec; }
long long nanoseconds(const timespec& time) { return static_cast<long long>(time.tv_sec) * 1000000000 + time.tv_nsec; }

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: measured_exec FD PROGRAM [ARGUMENT...]\n", stderr);
        return 127;
    }
    char* end = nullptr;
    const long report = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || report < 0 || fcntl(static_cast<int>(report), F_SETFD, FD_CLOEXEC) != 0) {
        std::fprintf(stderr, "measured_exec: %s is no open descriptor\n", argv[1]);
        return 127;
    }
    timespec started {};
    clock_gettime(CLOCK_MONOTONIC, &started);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ);
    if (failed != 0) {
        std::fprintf(stderr, "measured_exec: cannot start %s: %s\n", argv[2], std::strerror(failed));
        return 127;
    }
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "measured_exec: cannot wait for %s: %s\n", argv[2], std::strerror(errno));
            return 127;
        }
    }
    timespec ended {};
    clock_gettime(CLOCK_MONOTONIC, &ended);
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (dprintf(static_cast<int>(report), "%lld %lld %ld %lld %lld %d\n", nanoseconds(started), nanoseconds(ended), usage.ru_maxrss, microseconds(usage.ru_utime), microseconds(usage.ru_stime), exitStatus) < 0) {
        std::fprintf(stderr, "measured_exec: cannot report: %s\n", std::strerror(errno));
        return 127;
    }
    return exitStatus < 0 ? 1 : exitStatus;
}
