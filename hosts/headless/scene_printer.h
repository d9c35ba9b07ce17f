#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::headless {

// The scene's hierarchy, one object a line, indented, with its components.
void printTree(const World& world, const std::string& sceneName, std::ostream& out);

// What a player sees: the scene's name and the points, then the texts (quoted) and
// the pictures drawn from emoji of every switched-on object, in reading order, one
// row of the screen a line.
void printScreen(const World& world, const std::string& sceneName, std::int32_t points, std::ostream& out);

// The log lines from `first` on, numbered from 1, one a line.
std::string logSince(const Log& log, std::size_t first);

}
