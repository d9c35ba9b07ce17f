#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

#include <cstdint>

namespace sidethink {

// A screen-overlay canvas: the root of a UI layer that spans the logical screen.
// Its children are laid out in canvas units, which are screen pixels divided by
// the scale factor; layers are drawn, and hit first, by sorting order. A canvas
// inside another that overrides sorting is a layer of its own, at its own sorting
// order, while it keeps its place in the tree (a box that must cover everything
// of the scene and the banner too); it is laid out by its rectangle like any
// other UI object.
class Canvas final : public BuiltinComponent<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.canvas, *this); }
    static void describe(ClassBuilder<Canvas>& d);

    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::int32_t sortingOrder = 0;
    bool overrideSorting = false;

    // Whether the canvas of this object starts a layer of its own inside another.
    static bool startsNestedLayer(const GameObject& object);

    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float scale);

    void attached() override;

private:
    void place();
    float m_scaleFactor = 1;
};

}
