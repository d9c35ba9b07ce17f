#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

#include <cstdint>

namespace sidethink {

// A screen-overlay canvas: the root of a UI layer that spans the logical screen.
// Its children are laid out in canvas units, which are screen pixels divided by
// the scale factor; layers are drawn, and hit first, by sorting order.
class Canvas final : public BuiltinComponent<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.canvas, *this); }
    static void describe(ClassBuilder<Canvas>& d);

    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::int32_t sortingOrder = 0;

    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float scale);

    void attached() override;

private:
    void place();
    float m_scaleFactor = 1;
};

}
