#include "desktop_fixture.h"

#include "hosts/desktop/window/host_overlay.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "platform/input/hit_test.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

// The overlay over a window of the game's first size.
class HostOverlayTest : public DesktopTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    SoftwarePicture picture { kWidth, kHeight };
    SceneDrawer drawer { picture.renderer(), *m_fonts, m_log };
    const Letterbox box = fitLetterbox({ kWidth, kHeight });
    HostOverlay overlay;
};

TEST_F(HostOverlayTest, ANoticeShowsItsTimeInItsPlaceThenGoes)
{
    const struct {
        NoticePlace place;
        double seconds;
        int firstRow; // the half of the window it stands in
    } cases[] = {
        { NoticePlace::Foot, HostOverlay::kNoticeSeconds, kHeight / 2 },
        { NoticePlace::Head, 5, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        overlay.showNotice("Copied to the clipboard", 10.0, c.seconds, c.place);
        auto ink = [&](double now, int firstRow) {
            drawer.clear(box, { 0, 0, kWidth, kHeight });
            overlay.draw(drawer, box, now, 60);
            SDL_RenderFlush(picture.renderer());
            int inked = 0;
            for (int y = firstRow; y < firstRow + kHeight / 2; ++y)
                for (int x = 0; x < kWidth; ++x)
                    inked += (picture.pixel(x, y).r < 200) ? 1 : 0;
            return inked;
        };
        EXPECT_GT(ink(10.1, c.firstRow), 1000);
        EXPECT_EQ(ink(10.1, kHeight / 2 - c.firstRow), 0) << "the other half";
        EXPECT_GT(ink(10 + c.seconds - 0.5, c.firstRow), 1000);
        EXPECT_EQ(ink(10 + c.seconds + 0.1, c.firstRow), 0);
    }
}

// The notice that progress cannot be saved stays up long enough to read, so it
// stands where no scene has a button: a tap anywhere under it reaches no button,
// in any scene of the game, the top bar's among them.
TEST_F(HostOverlayTest, ALongNoticeAtTheHeadCoversNoButtonOfAnyScene)
{
    // As long as any the game shows: four lines, one more than its longest.
    overlay.showNotice("Progress cannot be saved: preferences.lock in its data folder is a socket, not a file. Nothing is kept once the game closes, "
                       "and nothing you earn lasts.",
        0, 5, NoticePlace::Head);
    const std::optional<HostOverlay::NoticeLayout> notice = overlay.noticeLayout(drawer, box, 1);
    ASSERT_TRUE(notice);
    const SDL_FRect area = notice->area;
    EXPECT_GT(area.h, 4 * 40 * box.scale) << "four lines";

    for (const std::string& scene : test::gameContent().sceneNames()) {
        SCOPED_TRACE(scene);
        Engine engine(test::gameContent(), m_log, { .simulatedAds = SimulatedAdConfig(), .adPace = AdPace::GameTime });
        engine.start();
        engine.runFrame(1.0 / 60);
        if (engine.scenes().activeScene() != scene)
            engine.scenes().load(scene);
        for (int frame = 0; frame < 90; ++frame)
            engine.runFrame(1.0 / 60);
        // The first button a tap under the notice would reach, on a grid finer than any button.
        const GameObject* covered = nullptr;
        for (float y = area.y; y <= area.y + area.h && !covered; y += 4)
            for (float x = area.x; x <= area.x + area.w && !covered; x += 4)
                if (const GameObject* hit = hitTest(engine.world(), box.toLogical({ x, y })); hit && hit->componentInParent<Button>())
                    covered = hit;
        EXPECT_EQ(covered, nullptr) << "covers " << covered->name();
    }
}

}
