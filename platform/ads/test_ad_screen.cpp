#include "platform/ads/test_ad_screen.h"

#include "platform/access/access_label.h"
#include "platform/access/way_out.h"
#include "platform/behaviour/behaviour.h"
#include "platform/input/pointer_handlers.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sidethink {

namespace {

// The frame hook and the tap targets share the actions with the screen, so they stay
// safe to call after the network that set them has shut down and cleared them.
using SharedActions = std::shared_ptr<const TestAdScreenActions>;
using Action = std::function<void()> TestAdScreenActions::*;

void perform(const SharedActions& actions, Action action)
{
    if (const auto& call = (*actions).*action)
        call();
}

// Runs the network's per-frame step from inside the frame loop.
class TestAdFrameHook final : public Behaviour {
public:
    explicit TestAdFrameHook(SharedActions actions)
        : m_actions(std::move(actions))
    {
    }
    std::string_view typeName() const override { return "TestAdFrameHook"; }
    void onLateFrame() override { perform(m_actions, &TestAdScreenActions::everyFrame); }

private:
    SharedActions m_actions;
};

// A part of a test advert that answers a tap. It acts on the press, so the release
// that follows lands on an advert that has already gone and clicks nothing beneath.
class TestAdTapTarget final : public Behaviour, public PointerDownHandler {
public:
    TestAdTapTarget(SharedActions actions, Action action)
        : m_actions(std::move(actions))
        , m_action(action)
    {
    }
    std::string_view typeName() const override { return "TestAdTapTarget"; }
    void onPointerDown(const PointerEvent&) override { perform(m_actions, m_action); }

private:
    SharedActions m_actions;
    Action m_action;
};

struct Placement {
    Vec2 anchorMin { 0.5f, 0.5f };
    Vec2 anchorMax { 0.5f, 0.5f };
    Vec2 pivot { 0.5f, 0.5f };
    Vec2 size;
    Vec2 position;
};

constexpr Placement kFullScreen { { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 } };

GameObject& uiObject(World& world, std::string name, GameObject& parent, const Placement& placement)
{
    GameObject& object = world.build(std::move(name), &parent);
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.sizeDelta = placement.size;
    rect.setAnchoredPosition(placement.position);
    return object;
}

GameObject& picture(World& world, std::string name, GameObject& parent, const Placement& placement, Color color, std::string sprite = {})
{
    GameObject& object = uiObject(world, std::move(name), parent, placement);
    auto& image = object.addComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return object;
}

GameObject& label(World& world, std::string name, GameObject& parent, const Placement& placement, std::string text, float fontSize, Color color)
{
    GameObject& object = uiObject(world, std::move(name), parent, placement);
    auto& label = object.addComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return object;
}

constexpr Color kBackdrop { 0.07f, 0.07f, 0.09f, 0.94f };
constexpr Color kPanel { 0.98f, 0.97f, 0.93f, 1 };
constexpr Color kInk { 0.12f, 0.12f, 0.14f, 1 };
constexpr Color kMuted { 0.45f, 0.45f, 0.5f, 1 };
constexpr Color kBannerColour { 0.86f, 0.93f, 0.98f, 1 };
constexpr Color kCloseColour { 1, 1, 1, 1 };

}

TestAdScreen::TestAdScreen(World& world, TestAdScreenActions actions)
    : m_actions(std::make_shared<TestAdScreenActions>(std::move(actions)))
{
    build(world);
}

TestAdScreen::~TestAdScreen()
{
    disconnect();
    for (const ObjectRef* canvas : { &m_parts.canvas, &m_parts.bannerCanvas })
        if (GameObject* found = canvas->get())
            found->requestRemoval();
}

void TestAdScreen::connect(GameObject& object, std::function<void()> TestAdScreenActions::*action)
{
    object.addComponent<TestAdTapTarget>(m_actions, action);
}

void TestAdScreen::build(World& world)
{
    GameObject& canvas = world.build("Test Ad Canvas", nullptr);
    canvas.addComponent<Canvas>().sortingOrder = kSortingOrder;
    canvas.addComponent<TestAdFrameHook>(m_actions);

    GameObject& bannerCanvas = world.build("Test Banner Canvas", nullptr);
    bannerCanvas.addComponent<Canvas>().sortingOrder = kBannerSortingOrder;
    GameObject& banner = picture(world, "Test Banner", bannerCanvas, { { 0.5f, 0 }, { 0.5f, 0 }, { 0.5f, 0 }, { kBannerWidth, kBannerHeight }, { 0, 0 } }, kBannerColour);
    connect(banner, &TestAdScreenActions::bannerTapped);
    label(world, "Test Banner Title", banner, { { 0, 0.5f }, { 0, 0.5f }, { 0, 0.5f }, { 300, 120 }, { 20, 0 } }, "Test advert", 48, kInk);
    banner.setActive(false);

    // Each full-screen view is a backdrop over the whole screen, so a tap anywhere stops there.
    const Placement panel { { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 900, 1300 }, { 0, -40 } };
    const Placement title { { 0.5f, 1 }, { 0.5f, 1 }, { 0.5f, 1 }, { 820, 200 }, { 0, -80 } };
    const Placement middle { { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 820, 300 }, { 0, 0 } };
    const Placement close { { 1, 1 }, { 1, 1 }, { 1, 1 }, { 140, 140 }, { -40, -40 } };

    GameObject& interstitial = picture(world, "Test Interstitial", canvas, kFullScreen, kBackdrop);
    GameObject& interstitialPanel = picture(world, "Test Interstitial Advert", interstitial, panel, kPanel, "shape:rounded");
    connect(interstitialPanel, &TestAdScreenActions::interstitialTapped);
    label(world, "Test Interstitial Title", interstitialPanel, title, "Test interstitial advert", 64, kInk);
    label(world, "Test Interstitial Message", interstitialPanel, middle, "Tap the advert to visit the advertiser", 44, kMuted);
    GameObject& interstitialClose = picture(world, "Test Interstitial Close", interstitial, close, kCloseColour, "shape:circle");
    connect(interstitialClose, &TestAdScreenActions::closeTapped);
    interstitialClose.addComponent<WayOut>();
    interstitialClose.addComponent<AccessLabel>("Close");
    label(world, "Test Interstitial Close Mark", interstitialClose, kFullScreen, "X", 80, kInk);
    interstitial.setActive(false);

    GameObject& rewarded = picture(world, "Test Rewarded", canvas, kFullScreen, kBackdrop);
    GameObject& rewardedPanel = picture(world, "Test Rewarded Advert", rewarded, panel, kPanel, "shape:rounded");
    label(world, "Test Rewarded Title", rewardedPanel, title, "Test rewarded advert", 64, kInk);
    label(world, "Test Rewarded Message", rewardedPanel, middle, "Watch to the end for your reward", 44, kMuted);
    // The close button is there from the start, as on real networks, with the time
    // still to watch beside it, so the player knows what closing now gives up.
    GameObject& rewardedClose = picture(world, "Test Rewarded Close", rewarded, close, kCloseColour, "shape:circle");
    connect(rewardedClose, &TestAdScreenActions::closeTapped);
    rewardedClose.addComponent<WayOut>();
    rewardedClose.addComponent<AccessLabel>("Close");
    label(world, "Test Rewarded Close Mark", rewardedClose, kFullScreen, "X", 80, kInk);
    const Placement besideClose { { 1, 1 }, { 1, 1 }, { 1, 1 }, { 560, 140 }, { -200, -40 } };
    GameObject& countdown = label(world, "Test Rewarded Countdown", rewarded, besideClose, "", 52, kCloseColour);
    countdown.component<Text>()->alignment = Text::Alignment::Right;
    rewarded.setActive(false);

    for (GameObject* layer : { &bannerCanvas, &canvas }) {
        world.bringToLife(*layer);
        layer->keepAcrossSceneLoads();
    }

    m_parts = { canvas.ref(), bannerCanvas.ref(), banner.ref(), interstitial.ref(), interstitialClose.ref(), rewarded.ref(), countdown.ref(), rewardedClose.ref() };
}

void TestAdScreen::setText(const ObjectRef& object, const std::string& text)
{
    if (GameObject* found = object.get())
        if (auto* label = found->component<Text>())
            label->text = text;
}

void TestAdScreen::setActive(const ObjectRef& object, bool active)
{
    if (GameObject* found = object.get())
        found->setActive(active);
}

void TestAdScreen::showBanner()
{
    setActive(m_parts.banner, true);
}

void TestAdScreen::hideBanner()
{
    setActive(m_parts.banner, false);
}

void TestAdScreen::showInterstitial()
{
    setActive(m_parts.interstitial, true);
}

void TestAdScreen::showRewarded()
{
    setActive(m_parts.rewarded, true);
}

void TestAdScreen::showSecondsLeft(int seconds)
{
    setText(m_parts.countdown, "Reward in " + std::to_string(seconds) + " s");
}

void TestAdScreen::rewardPaid()
{
    setText(m_parts.countdown, "Reward earned");
}

void TestAdScreen::closeFullScreen()
{
    setActive(m_parts.interstitial, false);
    setActive(m_parts.rewarded, false);
}

GameObject* TestAdScreen::closeButton() const
{
    for (const ObjectRef* close : { &m_parts.interstitialClose, &m_parts.rewardedClose })
        if (GameObject* found = close->get(); found && found->activeInHierarchy())
            return found;
    return nullptr;
}

void TestAdScreen::disconnect()
{
    *m_actions = {};
}

}
