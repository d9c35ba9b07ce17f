#include "platform/access/access_view.h"

namespace sidethink {

std::string_view roleName(ControlRole role)
{
    switch (role) {
    case ControlRole::Button:
        return "button";
    case ControlRole::Key:
        return "key";
    case ControlRole::Picture:
        return "picture";
    case ControlRole::Draggable:
        return "draggable";
    case ControlRole::DropPlace:
        return "drop place";
    }
    return "button";
}

}
