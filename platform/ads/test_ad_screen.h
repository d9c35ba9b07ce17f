#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"

#include <functional>
#include <memory>
#include <string>

namespace sidethink {

class GameObject;
class World;

// What the player does with the test adverts.
struct TestAdScreenActions {
    std::function<void()> everyFrame;        // after each frame's updates
    std::function<void()> bannerTapped;
    std::function<void()> interstitialTapped; // the advert itself, not its close button
    std::function<void()> closeTapped;
};

// What a test advert looks like (its unit id goes to the debug log, never to the screen): a banner strip at the bottom of the screen, a
// full-screen interstitial with a close button, and a rewarded view with a close
// button and, beside it, the seconds left until it pays. They sit on canvases of their own
// above every scene and kept across scene loads, so every host draws them, and while a
// full-screen advert is up it takes every tap: the game goes on, but cannot be touched.
// The banner's canvas lies lower than the full-screen adverts', so that the game's
// boxes, which dim everything beneath them, can lie between the two: an open box
// dims the banner too and takes its taps, as it does the scene's.
class TestAdScreen {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr int kBannerSortingOrder = 10000;
    // The standard banner, 320 by 50 points, on the 1080-pixel-wide logical screen.
    static constexpr float kBannerWidth = 960;
    static constexpr float kBannerHeight = 150;
    // The banner's strip along the bottom edge, where it is drawn over the game.
    static constexpr Rect bannerStrip() { return { { (kScreenSize.x - kBannerWidth) / 2, 0 }, { (kScreenSize.x + kBannerWidth) / 2, kBannerHeight } }; }

    TestAdScreen(World& world, TestAdScreenActions actions);
    ~TestAdScreen();
    TestAdScreen(const TestAdScreen&) = delete;
    TestAdScreen& operator=(const TestAdScreen&) = delete;

    void showBanner();
    void hideBanner();

    void showInterstitial();
    void showRewarded();
    // The rewarded view's countdown, in whole seconds (at least 1 until it pays).
    void showSecondsLeft(int seconds);
    void rewardPaid();
    void closeFullScreen();

    // The close button of the full-screen advert on screen, or null.
    GameObject* closeButton() const;

    // Forgets the actions; the canvas's taps and frame step do nothing from then on.
    void disconnect();

private:
    struct Parts {
        ObjectRef canvas;
        ObjectRef bannerCanvas;
        ObjectRef banner;
        ObjectRef interstitial;
        ObjectRef interstitialClose;
        ObjectRef rewarded;
        ObjectRef countdown;
        ObjectRef rewardedClose;
    };

    void build(World& world);
    void connect(GameObject& object, std::function<void()> TestAdScreenActions::*action);
    static void setText(const ObjectRef& label, const std::string& text);
    static void setActive(const ObjectRef& object, bool active);

    std::shared_ptr<TestAdScreenActions> m_actions;
    Parts m_parts;
};

}
