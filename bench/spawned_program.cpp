#include "spawned_program.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sidethink::bench {

namespace {

// The descriptor measured_exec reports on, in the child.
constexpr int kReportDescriptor = 3;

// Now on the clock measured_exec reports by, in nanoseconds.
long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A pipe whose ends close themselves on exec.
struct Pipe {
    int ends[2] = { -1, -1 };
    Pipe()
    {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeEnd(int which)
    {
        if (ends[which] >= 0)
            close(ends[which]);
        ends[which] = -1;
    }
};

// Everything left to read on `descriptor`, calling `onRead` after each piece.
template <typename OnRead>
std::string readAll(int descriptor, OnRead onRead)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        onRead(text);
    }
    return text;
}

}

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::string& marker)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Started through measured_exec, which reports the program's own peak memory.
    std::vector<std::string> wrapped { MEASURED_EXEC_BINARY, std::to_string(kReportDescriptor) };
    wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& argument : wrapped)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    Pipe output;
    Pipe report;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (marker.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, output.ends[1], 1);
        posix_spawn_file_actions_adddup2(&actions, output.ends[1], 2);
    }
    posix_spawn_file_actions_adddup2(&actions, report.ends[1], kReportDescriptor);

    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + wrapped[0] + ": " + std::strerror(failed));
    output.closeEnd(1);
    report.closeEnd(1);

    ProgramRun run;
    std::optional<long long> markerSeenNs;
    if (!marker.empty()) {
        run.output = readAll(output.ends[0], [&](const std::string& text) {
            if (!markerSeenNs && text.find(marker) != std::string::npos)
                markerSeenNs = monotonicNanoseconds();
        });
    }
    const std::string reported = readAll(report.ends[0], [](const std::string&) {});
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    long long startNs = 0, endNs = 0, userUs = 0, systemUs = 0;
    std::istringstream fields(reported);
    if (!(fields >> startNs >> endNs >> run.peakMemoryKiB >> userUs >> systemUs >> run.exitStatus))
        throw std::runtime_error("measured_exec said nothing of " + arguments[0] + " (status " + std::to_string(status) + "): " + run.output);
    run.seconds = static_cast<double>(endNs - startNs) / 1e9;
    run.cpuSeconds = static_cast<double>(userUs + systemUs) / 1e6;
    if (markerSeenNs)
        run.markerSeconds = static_cast<double>(*markerSeenNs - startNs) / 1e9;
    return run;
}

}
