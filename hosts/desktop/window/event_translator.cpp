#include "hosts/desktop/window/event_translator.h"

#include "platform/access/access.h"
#include "platform/core/vector.h"
#include "platform/input/input.h"

#include <algorithm>

namespace sidethink::desktop {

namespace {

// A finger cannot leave a phone's glass, but a held mouse can leave the window or
// wander over the bars beside the game. A held contact stays at the screen's edge
// instead, so what it drags stays where the player can pick it up again.
Vec2 onTheScreen(Vec2 logical)
{
    return { std::clamp(logical.x, 0.0f, kScreenSize.x), std::clamp(logical.y, 0.0f, kScreenSize.y) };
}

}

void EventTranslator::setGeometry(Vec2 windowSize, Vec2 outputSize)
{
    m_windowSize = windowSize;
    m_outputSize = outputSize;
    m_box = fitLetterbox(outputSize);
}

Vec2 EventTranslator::toLogical(Vec2 windowPoint) const
{
    if (!(m_box.scale > 0))
        return {};
    return m_box.toLogical(windowToOutput(windowPoint, m_windowSize, m_outputSize));
}

HostRequest EventTranslator::handle(const SDL_Event& event, double seconds)
{
    switch (event.type) {
    case SDL_QUIT:
        return HostRequest::Quit;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            cancelAll();
        return HostRequest::None;
    case SDL_KEYDOWN:
        return key(event.key);
    case SDL_MOUSEBUTTONDOWN:
        // A finger on a touch screen also sends mouse events; the finger events carry it.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            press({}, toLogical({ static_cast<float>(event.button.x), static_cast<float>(event.button.y) }));
        return HostRequest::None;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const Vec2 logical = toLogical({ static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
            move({}, logical);
            m_shake.mouseMoved(seconds, logical);
        }
        return HostRequest::None;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            release({}, toLogical({ static_cast<float>(event.button.x), static_cast<float>(event.button.y) }));
        return HostRequest::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come as fractions of the window.
        const Vec2 logical = toLogical({ event.tfinger.x * m_windowSize.x, event.tfinger.y * m_windowSize.y });
        const Source source { true, static_cast<std::int64_t>(event.tfinger.fingerId) };
        if (event.type == SDL_FINGERDOWN)
            press(source, logical);
        else if (event.type == SDL_FINGERMOTION)
            move(source, logical);
        else
            release(source, logical);
        return HostRequest::None;
    }
    case SDL_SENSORUPDATE: {
        // SDL reads m/s² with a device lying face up at +g on z; the game counts
        // in g the other way round, face up at (0, 0, -1).
        const float* data = event.sensor.data;
        m_shake.sensed(Vec3 { -data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY, -data[2] / SDL_STANDARD_GRAVITY });
        return HostRequest::None;
    }
    default:
        return HostRequest::None;
    }
}

HostRequest EventTranslator::key(const SDL_KeyboardEvent& event)
{
    const SDL_Keycode code = event.keysym.sym;
    // A held Tab or arrow goes on moving the focus; a held Enter taps only once.
    const bool moves = code == SDLK_TAB || code == SDLK_UP || code == SDLK_DOWN || code == SDLK_LEFT || code == SDLK_RIGHT;
    if (event.repeat && !moves)
        return HostRequest::None;
    const KeyModifiers modifiers = (event.keysym.mod & KMOD_SHIFT) ? KeyModifiers::Shift : KeyModifiers::None;
    const auto toGame = [&](AccessKey key) {
        if (m_access)
            m_access->key(key, modifiers);
        return HostRequest::None;
    };
    switch (code) {
    case SDLK_s:
        m_shake.startShake();
        return HostRequest::None;
    case SDLK_f:
        return HostRequest::ToggleFrameRate;
    case SDLK_ESCAPE:
        // A box open closes first; with none, Escape quits.
        return m_access && m_access->key(AccessKey::Escape, modifiers) == KeyOutcome::Used ? HostRequest::None : HostRequest::Quit;
    case SDLK_q:
        return (event.keysym.mod & KMOD_CTRL) ? HostRequest::Quit : HostRequest::None;
    case SDLK_TAB:
        return toGame(AccessKey::Tab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return toGame(AccessKey::Enter);
    case SDLK_SPACE:
        return toGame(AccessKey::Space);
    case SDLK_UP:
        return toGame(AccessKey::Up);
    case SDLK_DOWN:
        return toGame(AccessKey::Down);
    case SDLK_LEFT:
        return toGame(AccessKey::Left);
    case SDLK_RIGHT:
        return toGame(AccessKey::Right);
    default:
        return HostRequest::None;
    }
}

void EventTranslator::beforeFrame()
{
    m_input.setAcceleration(m_shake.nextReading());
}

void EventTranslator::cancelAll()
{
    for (auto& [source, id] : m_contacts)
        m_input.contactCancel(id);
    m_contacts.clear();
}

std::int32_t EventTranslator::claimId() const
{
    for (std::int32_t id = 0;; ++id) {
        bool taken = false;
        for (auto& [source, claimed] : m_contacts)
            taken = taken || claimed == id;
        if (!taken)
            return id;
    }
}

void EventTranslator::press(Source source, Vec2 logical)
{
    if (m_contacts.contains(source))
        return;
    const std::int32_t id = claimId();
    m_contacts.emplace(source, id);
    m_input.contactDown(id, logical);
}

void EventTranslator::move(Source source, Vec2 logical)
{
    auto found = m_contacts.find(source);
    if (found == m_contacts.end())
        return; // the mouse moving with no button held touches nothing
    m_input.contactMove(found->second, onTheScreen(logical));
}

void EventTranslator::release(Source source, Vec2 logical)
{
    auto found = m_contacts.find(source);
    if (found == m_contacts.end())
        return;
    const std::int32_t id = found->second;
    m_contacts.erase(found);
    m_input.contactUp(id, onTheScreen(logical));
}

}
