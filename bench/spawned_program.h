#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sidethink::bench {

// How a program run went, measured from outside it.
struct ProgramRun {
    double seconds = 0;     // wall clock, from start to exit
    long peakMemoryKiB = 0; // its own largest resident set, none of ours in it
    double cpuSeconds = 0;  // user and system time over all its threads
    int exitStatus = -1;
    // Seconds from the start until `marker` first appeared in its output, if it did.
    std::optional<double> markerSeconds;
    // Its standard output and error together, when they were read.
    std::string output;
};

// Runs a program to its end with `environment` added to ours ("NAME=value" each),
// started through measured_exec so that its figures are its own.
// Without a marker its output is thrown away; with one it is read as it comes, and
// the moment the marker's text first shows is noted.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::string& marker = {});

}
