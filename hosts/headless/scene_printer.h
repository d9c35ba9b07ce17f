#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::headless {

// The scene's hierarchy, one object a line, indented, with its components.
void printTree(const World& world, const std::string& sceneName, std::ostream& out);

// The log lines from `first` on, numbered from 1, one a line.
std::string logSince(const Log& log, std::size_t first);

}
