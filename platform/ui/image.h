#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

#include <cstdint>
#include <string>

namespace sidethink {

// A picture filling the object's rectangle: a named sprite tinted by a colour, or a
// plain colour when no sprite is named. The fill shows only part of it, for bars and
// lines that grow.
class Image final : public BuiltinComponent<Image> {
public:
    static constexpr std::string_view kTypeName = "Image";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.image, *this); }
    static void describe(ClassBuilder<Image>& d);

    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Which edge or corner the fill grows from, 0 to 3; its meaning depends on the method.
    std::int32_t fillOrigin = 0;
    bool fillClockwise = true;
    // Whether a tap on the picture stops here.
    bool raycastTarget = true;

    float fillAmount() const { return m_fillAmount; }
    // Always kept within 0..1.
    void setFillAmount(float amount);

private:
    float m_fillAmount = 1;
};

}
