/*
 * Ties the names content may set on a picture to the members of Image. Most names bind straight to
 * a member, while the fill amount and fill method go through setters that return an empty text on
 * success or a description of the problem.
 */
#include "platform/ui/image.h"

#include "platform/ui/sprite_name.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sidethink {

namespace {

constexpr std::array<std::pair<std::string_view, Image::FillMethod>, 5> kFillMethods { {
    { "Horizontal", Image::FillMethod::Horizontal },
    { "Vertical", Image::FillMethod::Vertical },
    { "Radial90", Image::FillMethod::Radial90 },
    { "Radial180", Image::FillMethod::Radial180 },
    { "Radial360", Image::FillMethod::Radial360 },
} };

}

void Image::describe(ClassBuilder<Image>& d)
{
    d.field("sprite", &Image::sprite)
        .check<std::string>([](const std::string& name) { return spriteNameProblem(name); })
        .field("color", &Image::color)
        .field("fillOrigin", &Image::fillOrigin)
        .within(0, 3)
        .field("fillClockwise", &Image::fillClockwise)
        .field("raycastTarget", &Image::raycastTarget);
    d.field<float>("fillAmount", [](Image& image, float amount) {
        image.setFillAmount(amount);
        return std::string();
    }).within(0, 1);
    d.field<std::string>("fillMethod", [](Image& image, std::string name) {
        // The match is exact and case-sensitive; an unmatched name leaves the picture's current
        // method as it was.
        for (auto& [known, method] : kFillMethods)
            if (known == name) {
                image.fillMethod = method;
                return std::string();
            }
        return "unknown fill method \"" + name + "\" (Horizontal, Vertical, Radial90, Radial180 or Radial360)";
    });
}

void Image::setFillAmount(float amount)
{
    // NaN is tested first because every comparison with it is false, so the clamp would hand it
    // back unchanged. 1.5 becomes 1.
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}
