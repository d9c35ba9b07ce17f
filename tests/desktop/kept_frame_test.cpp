#include "desktop_fixture.h"

#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/window/host_overlay.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

// Mesa's GL driver keeps some of what it allocates for the process and lets go of
// it only as it is unloaded, so under the leak checker those allocations read as
// lost, in a library that is gone by then. The checker ignores what this thread
// allocates while one of these lives; everything else, and every other check of
// the address sanitizer, still applies.
class DriverAllocationsIgnored {
public:
    DriverAllocationsIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocationsIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

// The window is first 600x960, the logical screen at half height with bars at the
// sides, then narrowed to 540x960, the screen at half size.
constexpr int kNarrow = 540;
constexpr int kWide = 600;
constexpr int kTall = 960;

// What a renderer shows in the output's rectangle, a pixel an entry.
std::vector<Uint32> shown(SDL_Renderer* renderer, const SDL_Rect& output)
{
    std::vector<Uint32> pixels(static_cast<std::size_t>(output.w) * static_cast<std::size_t>(output.h));
    if (SDL_RenderReadPixels(renderer, &output, SDL_PIXELFORMAT_ARGB8888, pixels.data(), output.w * 4) != 0)
        ADD_FAILURE() << "cannot read the pixels back: " << SDL_GetError();
    return pixels;
}

// Renderers of one kind: two that draw every frame whole, on targets as wide as
// the window is before and after it is narrowed, and one as wide as the widest that
// keeps its last frame and draws again only what changed. Each draws on a target
// of the output's own size while it draws straight on it, as the window does: a
// layer is the target's size, and where it is placed in output pixels follows
// from that size.
struct Renderers {
    SDL_Renderer* narrow = nullptr;
    SDL_Renderer* wide = nullptr;
    SDL_Renderer* kept = nullptr;
};

class KeptFrameTest : public DesktopTest {
protected:
    // Plays level 1 to its right answer, then frame by frame through the burst,
    // the solved level held in sight with the confetti over the next screen and
    // the fade, and a narrowing of the window half way, with the frame rate and a
    // fading notice over it: every frame drawn through the kept frame shows what
    // drawing it whole shows, pixel for pixel, those drawn straight on the window
    // before it is warmed, the first kept one and the rest. `Idle`: the game
    // leaves three frames as they were once the first few are up, which warm the kept frame and draw
    // the shown frame into it unseen, so the first kept frame draws only what
    // changed; else it is warmed from the frames drawn after the first few.
    enum class Start { Idle, Drawn };
    void expectTheSamePictures(const Renderers& renderers, Start start)
    {
        SceneDrawer narrow(renderers.narrow, *m_fonts, m_log);
        SceneDrawer wide(renderers.wide, *m_fonts, m_log);
        SceneDrawer kept(renderers.kept, *m_fonts, m_log);
        test::GamePlay game;
        game.play(test::openLevel(1) + "wait 0.5\ntap Ant\n");
        std::vector<DrawCommand> commands;
        game.engine().setRenderer([&](const FrameOutput& frame) { commands.assign(frame.commands.begin(), frame.commands.end()); });
        HostOverlay overlay;
        overlay.setFrameRateShown(true);
        overlay.showNotice("Copied to the clipboard", 0, 1.5);
        constexpr int kNarrowed = 70;
        int compared = 0;
        int keptFrom = -1;
        constexpr int kFirstIdle = SceneDrawer::kStraightFrames;
        constexpr int kIdleFrames = 3;
        for (int frame = 0; frame < 150; ++frame) {
            game.engine().runFrame(1.0 / 60);
            const SDL_Rect output { 0, 0, frame < kNarrowed ? kWide : kNarrow, kTall };
            SceneDrawer& whole = frame < kNarrowed ? wide : narrow;
            const Letterbox box = fitLetterbox({ static_cast<float>(output.w), static_cast<float>(output.h) });
            if (start == Start::Idle && frame >= kFirstIdle && frame < kFirstIdle + kIdleFrames) {
                kept.warmKept(box, output, commands);
                continue;
            }
            if (keptFrom < 0 && kept.keepsFrames())
                keptFrom = frame;
            const double now = frame / 60.0;
            const double framesPerSecond = 50 + frame % 11;
            whole.clear(box, output, commands);
            whole.draw(commands, box);
            overlay.draw(whole, box, now, framesPerSecond);
            kept.drawKept(box, output, commands);
            overlay.draw(kept, box, now, framesPerSecond);
            kept.showKept();
            std::size_t differing = 0;
            if (frame % 4 == 0 || frame == kNarrowed || frame == keptFrom || frame == keptFrom - 1) {
                ++compared;
                const std::vector<Uint32> expected = shown(whole.renderer(), output);
                const std::vector<Uint32> found = shown(kept.renderer(), output);
                for (std::size_t at = 0; at < expected.size(); ++at)
                    if (expected[at] != found[at] && differing++ < 3)
                        ADD_FAILURE() << "frame " << frame << ": pixel (" << at % static_cast<std::size_t>(output.w) << ", " << at / static_cast<std::size_t>(output.w)
                                      << ") shows " << std::hex << found[at] << " for " << expected[at];
            }
            // After a present what the window held is undefined, as the kept frame expects.
            for (SceneDrawer* drawer : { &whole, &kept }) {
                SDL_RenderPresent(drawer->renderer());
                drawer->endFrame();
            }
            ASSERT_EQ(differing, 0u) << "frame " << frame << ", in the scene \"" << game.engine().scenes().activeScene() << "\"";
        }
        EXPECT_EQ(game.engine().scenes().activeScene(), "Next Level");
        EXPECT_GT(compared, 30);
        // Warming takes two frames or more (the commands, then the copy), as many
        // more as the commands take beyond a frame's share; the play is long enough.
        EXPECT_GE(keptFrom, start == Start::Idle ? kFirstIdle + kIdleFrames : SceneDrawer::kStraightFrames + 1);
    }
};

}

// In GL, where SDL can make a GL renderer with no display (llvmpipe through EGL
// on the offscreen driver); skipped where it cannot. (The software renderer draws
// every frame whole: its stretched copies, clipped, sample other source pixels.)
TEST_F(KeptFrameTest, ShowsWhatDrawingWholeShowsInGL)
{
#if defined(__SANITIZE_THREAD__)
    // The thread checker cannot follow mesa's driver being unloaded once its windows
    // are gone (its reports there are suppressed by library), and stops the run;
    // this test's own drawing runs on one thread, which the other builds check.
    GTEST_SKIP() << "mesa's GL driver cannot be unloaded under the thread checker";
#endif
    const DriverAllocationsIgnored driverAllocations;
    struct GlWindow {
        WindowPtr window;
        RendererPtr renderer;
    };
    const auto open = [](int width) {
        GlWindow gl;
        gl.window.reset(SDL_CreateWindow("kept frame", 0, 0, width, kTall, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        if (gl.window)
            gl.renderer.reset(SDL_CreateRenderer(gl.window.get(), -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info {};
        if (gl.renderer && (SDL_GetRendererInfo(gl.renderer.get(), &info) != 0 || std::string(info.name) != "opengl"))
            gl.renderer.reset();
        return gl;
    };
    const GlWindow narrow = open(kNarrow);
    const GlWindow wide = open(kWide);
    for (const Start start : { Start::Idle, Start::Drawn }) {
        SCOPED_TRACE(start == Start::Idle ? "warmed on idle frames" : "warmed on drawn frames");
        const GlWindow kept = open(kWide);
        if (!narrow.renderer || !wide.renderer || !kept.renderer)
            GTEST_SKIP() << "no GL renderer without a display here";
        expectTheSamePictures({ narrow.renderer.get(), wide.renderer.get(), kept.renderer.get() }, start);
    }
}
