#pragma once

#include "platform/ui/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::headless {

// The scene's hierarchy, one object a line, indented, with its components.
void printTree(const World& world, const std::string& sceneName, std::ostream& out);

// What a player sees, read from the frame's own commands as every host draws them:
// the scene's name and the points, then the texts (quoted) and the pictures drawn
// from emoji, in reading order, one row of the screen a line. The last screen's
// picture, held or fading out over the scene, follows under a line of its own; held
// at full strength it hides the scene, which is then left out as the player cannot see it.
void printScreen(std::span<const DrawCommand> commands, const std::string& sceneName, std::int32_t points, std::ostream& out);

// The log lines from `first` on, numbered from 1, one a line.
std::string logSince(const Log& log, std::size_t first);

}
