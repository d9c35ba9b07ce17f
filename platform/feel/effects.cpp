#include "platform/feel/effects.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout_frame.h"

#include <algorithm>
#include <utility>

namespace sidethink {

Effects::Active& Effects::add(Kind kind, float seconds)
{
    Active& active = m_active.emplace_back();
    active.kind = kind;
    active.seconds = seconds;
    active.screen = m_screen;
    active.still = m_motion == Motion::Reduced;
    return active;
}

float Effects::fadeSeconds() const
{
    const float seconds = std::max(m_settings.fade.seconds, 0.0f);
    return m_motion == Motion::Reduced ? std::min(seconds, std::max(m_settings.fade.reducedSeconds, 0.0f)) : seconds;
}

void Effects::press(const GameObject& button)
{
    add(Kind::Press, m_settings.press.seconds).object = button.ref();
}

const Effects::Active* Effects::fade() const
{
    const auto found = std::find_if(m_active.begin(), m_active.end(), [](const Active& active) { return active.kind == Kind::Fade; });
    return found == m_active.end() ? nullptr : &*found;
}

double Effects::fadePictureAge() const
{
    const Active* showing = fade();
    return showing ? showing->age : 0;
}

bool Effects::holding() const
{
    const Active* showing = fade();
    return showing && showing->age < showing->held;
}

void Effects::endHold()
{
    for (Active& active : m_active) {
        if (active.kind != Kind::Fade || !(active.age < active.held))
            continue;
        active.held = active.age;
        active.seconds = active.age + fadeSeconds();
    }
}

float Effects::pictureAlpha(const Active& fade)
{
    if (fade.age < fade.held)
        return 1;
    const float fading = fade.seconds - fade.held;
    return fading > 0 ? std::clamp(1 - (fade.age - fade.held) / fading, 0.0f, 1.0f) : 0;
}

bool Effects::onLastPicture(const Active& effect) const
{
    return effect.kind != Kind::Fade && effect.screen == m_pictureScreen && effect.screen != m_screen && !m_fadePicture.empty();
}

void Effects::wobble(const GameObject& object)
{
    wobble(object, {});
}

// Where a still cross marks a refused picture or entry: on its top right corner,
// so the picture itself stays in sight.
void Effects::wobble(const GameObject& label, std::string shownText)
{
    Active& active = add(Kind::Wobble, m_settings.wobble.seconds);
    active.object = label.ref();
    active.text = std::move(shownText);
    const LayoutFrame frame = frameOf(label);
    active.at = frame.hasRect ? frame.rect.max : frame.origin;
}

void Effects::countTo(const GameObject& label, std::int64_t from, std::int64_t to)
{
    Active& active = add(Kind::Counter, m_settings.pointsCounter.seconds);
    active.object = label.ref();
    active.from = from;
    active.to = to;
}

void Effects::easeIn(const GameObject& object)
{
    add(Kind::EaseIn, m_settings.caption.seconds).object = object.ref();
}

void Effects::risingText(std::string text, Vec2 from)
{
    Active& active = add(Kind::RisingText, m_settings.risingPoints.seconds);
    active.at = from;
    active.text = std::move(text);
}

// A later scene change takes the place of a fade still showing: there is one picture.
void Effects::fadeFrom(std::span<const DrawCommand> lastPicture, std::span<const ClipInPicture> clips)
{
    std::erase_if(m_active, [](const Active& active) { return active.kind == Kind::Fade; });
    const float held = std::exchange(m_holdAsked, false) ? std::max(m_settings.hold.seconds, 0.0f) : 0.0f;
    const float seconds = held + fadeSeconds();
    // Confetti celebrates the screen it fell on: leaving it, the shower fades out
    // with that screen's picture rather than raining on the next one.
    for (Active& active : m_active)
        if (active.kind == Kind::Confetti)
            active.seconds = std::min(active.seconds, active.age + seconds);
    m_fadePicture.clear();
    const std::uint32_t leaving = m_screen++;
    if (lastPicture.empty() || !(seconds > 0))
        return;
    m_fadePicture.take(lastPicture, clips);
    ++m_fadePictures;
    m_pictureScreen = leaving;
    add(Kind::Fade, seconds).held = held;
}

void Effects::advance(double seconds, ScreenCovered covered)
{
    m_covered = covered == ScreenCovered::Yes;
    bool lastPictureMoves = false;
    const bool held = holding();
    for (Active& active : m_active) {
        if (waits(active, held))
            continue;
        active.age += float(seconds);
        lastPictureMoves = lastPictureMoves || onLastPicture(active);
    }
    std::erase_if(m_active, [](const Active& active) { return active.age >= active.seconds; });
    if (!m_fadePicture.empty() && showing(Kind::Fade) == 0)
        m_fadePicture.clear();
    // A host that keeps the picture it made of the last screen makes it again.
    const double shown = fadePictureAge();
    if (lastPictureMoves || clipsMovingFor(m_fadePicture.clips(), shown - seconds) > 0)
        ++m_fadePictures;
}

std::size_t Effects::showing(Kind kind) const
{
    return std::size_t(std::count_if(m_active.begin(), m_active.end(), [kind](const Active& active) { return active.kind == kind; }));
}

}
