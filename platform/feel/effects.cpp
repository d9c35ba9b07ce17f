#include "platform/feel/effects.h"

#include "platform/scene/game_object.h"

#include <algorithm>

namespace sidethink {

Effects::Active& Effects::add(Kind kind, float seconds)
{
    Active& active = m_active.emplace_back();
    active.kind = kind;
    active.seconds = seconds;
    return active;
}

void Effects::press(const GameObject& button)
{
    add(Kind::Press, m_settings.press.seconds).object = button.ref();
}

void Effects::wobble(const GameObject& object)
{
    add(Kind::Wobble, m_settings.wobble.seconds).object = object.ref();
}

void Effects::wobble(const GameObject& label, std::string shownText)
{
    Active& active = add(Kind::Wobble, m_settings.wobble.seconds);
    active.object = label.ref();
    active.text = std::move(shownText);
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
void Effects::fadeFrom(std::span<const DrawCommand> lastPicture)
{
    std::erase_if(m_active, [](const Active& active) { return active.kind == Kind::Fade; });
    // Confetti celebrates the screen it fell on: leaving it, the shower fades out
    // with that screen's picture rather than raining on the next one.
    for (Active& active : m_active)
        if (active.kind == Kind::Confetti)
            active.seconds = std::min(active.seconds, active.age + m_settings.fade.seconds);
    m_fadePicture.clear();
    if (lastPicture.empty() || !(m_settings.fade.seconds > 0))
        return;
    m_fadePicture.take(lastPicture);
    ++m_fadePictures;
    add(Kind::Fade, m_settings.fade.seconds);
}

void Effects::advance(double seconds, ScreenCovered covered)
{
    m_covered = covered == ScreenCovered::Yes;
    for (Active& active : m_active)
        if (!waitsUnseen(active))
            active.age += float(seconds);
    std::erase_if(m_active, [](const Active& active) { return active.age >= active.seconds; });
    if (!m_fadePicture.empty() && showing(Kind::Fade) == 0)
        m_fadePicture.clear();
}

std::size_t Effects::showing(Kind kind) const
{
    return std::size_t(std::count_if(m_active.begin(), m_active.end(), [kind](const Active& active) { return active.kind == kind; }));
}

}
