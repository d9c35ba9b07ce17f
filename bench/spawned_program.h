#pragma once

#include <string>
#include <vector>

namespace sidethink::bench {

// How a program run went, measured from outside it.
struct ProgramRun {
    double seconds = 0;     // wall clock, from start to exit
    long peakMemoryKiB = 0; // its largest resident set
    int exitStatus = -1;
};

// Runs a program to its end with its output thrown away and `environment` added to
// ours ("NAME=value" each).
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

}
