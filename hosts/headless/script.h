#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sidethink::headless {

// One line of a test script, split into words; quoted texts are one word each.
struct ScriptLine {
    int number = 0;
    std::string text;               // the line as written, for messages
    std::vector<std::string> words; // the command's words, quotes removed
    std::vector<bool> quoted;       // which words were written in quotes
};

struct ScriptSyntaxError {
    int line = 0;
    std::string message;
};

// Splits a script into its command lines: blank lines and comments (from '#'
// outside quotes) are dropped. A quote that is not closed is an error.
std::vector<ScriptLine> splitScript(const std::string& source, std::vector<ScriptSyntaxError>& errors);

}
