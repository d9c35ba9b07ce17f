#pragma once

#include "platform/ui/draw_list.h"

#include <cstddef>
#include <span>

namespace sidethink {

// Walks a frame's commands bottom first as a host draws them: each layer goes to
// `layer(begin, inside)` whole, with the commands between its begin and its end;
// every other command to `single(command)`. Layers do not nest.
template<typename Single, typename Layer>
void walkLayers(std::span<const DrawCommand> commands, Single&& single, Layer&& layer)
{
    for (std::size_t at = 0; at < commands.size(); ++at) {
        if (commands[at].kind != DrawCommand::Kind::LayerBegin) {
            single(commands[at]);
            continue;
        }
        std::size_t end = at + 1;
        while (end < commands.size() && commands[end].kind != DrawCommand::Kind::LayerEnd)
            ++end;
        layer(commands[at], commands.subspan(at + 1, end - at - 1));
        at = end;
    }
}

// A layer drawn by a host that cannot make one: each of its commands faded by
// the layer's alpha in turn. Where they overlap, the covered ones show through.
template<typename Single>
void drawLayerCommandByCommand(const DrawCommand& begin, std::span<const DrawCommand> inside, Single&& single)
{
    for (DrawCommand command : inside) {
        command.color.a *= begin.color.a;
        single(command);
    }
}

}
