#include "platform/ui/canvas.h"

#include "platform/core/vector.h"
#include "platform/scene/game_object.h"

namespace sidethink {

void Canvas::describe(ClassBuilder<Canvas>& d)
{
    d.field("sortingOrder", &Canvas::sortingOrder);
    d.field("overrideSorting", &Canvas::overrideSorting);
    d.field<float>("scaleFactor", [](Canvas& canvas, float scale) {
        canvas.m_scaleFactor = scale;
        return std::string();
    }).above(0);
    d.field<std::string>("renderMode", [](Canvas&, std::string mode) {
        return mode == "ScreenSpaceOverlay" ? std::string() : "only ScreenSpaceOverlay is supported, not \"" + mode + "\"";
    });
}

void Canvas::attached()
{
    place();
}

void Canvas::setScaleFactor(float scale)
{
    m_scaleFactor = scale;
    place();
}

bool Canvas::startsNestedLayer(const GameObject& object)
{
    const Canvas* canvas = object.ui().canvas;
    return canvas && canvas->overrideSorting && object.parent();
}

// A canvas at the top of the hierarchy is centred on the screen and scaled by its
// factor, so that its children's units are screen pixels over the scale factor.
// A canvas that overrides sorting is meant to sit inside another (a template's
// root is copied under one), so it is never placed as a screen.
void Canvas::place()
{
    if (owner().parent() || overrideSorting)
        return;
    owner().setLocalPosition({ kScreenSize.x / 2, kScreenSize.y / 2, 0 });
    owner().setLocalScale(m_scaleFactor);
}

}
