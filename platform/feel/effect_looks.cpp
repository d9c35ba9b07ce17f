#include "platform/feel/effect_looks.h"

#include "platform/feel/easing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sidethink {

namespace {

// The whole number a counter shows part way through its run.
std::int64_t runningValue(const Effects::Active& counter)
{
    const double span = double(counter.to) - double(counter.from);
    return counter.from + std::int64_t(std::llround(span * double(easeOut(counter.progress()))));
}

}

std::span<const ObjectLook> EffectLooks::gather(const Effects& effects)
{
    m_looks.clear();
    // Sized before any view is taken, so none is left pointing at moved storage.
    m_numbers.resize(std::size_t(std::count_if(effects.active().begin(), effects.active().end(), [](const Effects::Active& active) { return active.kind == Effects::Kind::Counter; })));
    std::size_t numbers = 0;
    const FeelSettings& settings = effects.settings();
    for (const Effects::Active& active : effects.active()) {
        const GameObject* object = active.object.get();
        if (!object)
            continue;
        const float t = active.progress();
        // Still effects leave the object as it is: a counter shows its number at
        // once, a caption its place; a refused label keeps showing what was refused
        // under its cross, and a pressed button darkens without sinking.
        if (active.still && active.kind != Effects::Kind::Press && !(active.kind == Effects::Kind::Wobble && !active.text.empty()))
            continue;
        ObjectLook look;
        look.object = object;
        switch (active.kind) {
        case Effects::Kind::Wobble:
            look.offset.x = active.still ? 0 : settings.wobble.distance * dampedSwing(t, settings.wobble.swings);
            look.text = active.text;
            break;
        case Effects::Kind::Press: {
            // In and back out again, deepest a third of the way through.
            const float in = t < 1.0f / 3 ? t * 3 : (1 - t) * 1.5f;
            look.offset.y = active.still ? 0 : -settings.press.depth * in;
            look.shade = 1 - (1 - settings.press.shade) * in;
            break;
        }
        case Effects::Kind::EaseIn:
            look.offset.y = -settings.caption.rise * (1 - easeOut(t));
            look.alpha = easeOut(t);
            break;
        case Effects::Kind::Counter: {
            std::array<char, 24>& digits = m_numbers[numbers++];
            const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), runningValue(active));
            look.text = std::string_view(digits.data(), std::size_t(written.ptr - digits.data()));
            break;
        }
        default:
            continue;
        }
        m_looks.push_back(look);
    }
    return m_looks;
}

}
