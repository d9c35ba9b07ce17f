#include "desktop/program_run.h"
#include "support/game_play.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

bool isShape(const DrawCommand& command)
{
    return command.kind == DrawCommand::Kind::Disc || command.kind == DrawCommand::Kind::Ring || command.kind == DrawCommand::Kind::Bar;
}

// A frame's commands around the last screen's picture: its begin, the shapes drawn
// in it, and those drawn over everything after it.
struct AroundTheLayer {
    const DrawCommand* begin = nullptr;
    std::size_t shapesInside = 0;
    std::size_t shapesOver = 0;
};

AroundTheLayer aroundTheLayer(std::span<const DrawCommand> commands)
{
    AroundTheLayer found;
    bool inside = false;
    for (const DrawCommand& command : commands) {
        if (command.kind == DrawCommand::Kind::LayerBegin) {
            found.begin = &command;
            inside = true;
        } else if (command.kind == DrawCommand::Kind::LayerEnd) {
            inside = false;
        } else if (isShape(command)) {
            ++(inside ? found.shapesInside : found.shapesOver);
        }
    }
    return found;
}

// Level 1 solved by its ant: the level's last picture covers the between-levels
// screen at full strength, with the burst of the answer in it, while nothing of the
// new screen (its confetti) shows. The picture is drawn afresh while the burst in
// it moves, and kept once it is still. When the hold ends, the picture fades and
// the confetti falls over the new screen.
TEST(SolvedHold, TheSolvedLevelCoversTheNextScreenWithItsBurst)
{
    GamePlay game;
    game.play(openLevel(1));
    game.play("tap Ant\nframes 1\nexpect scene \"Next Level\"\n");
    Engine& engine = game.engine();

    const AroundTheLayer held = aroundTheLayer(engine.frameOutput().commands);
    ASSERT_NE(held.begin, nullptr) << "no picture held";
    EXPECT_EQ(held.begin->color.a, 1.0f);
    EXPECT_GT(held.shapesInside, 0u) << "the burst goes on in the solved level's picture";
    EXPECT_EQ(held.shapesOver, 0u) << "nothing is drawn over the held picture: no burst over the card, no confetti yet";
    EXPECT_TRUE(engine.frameOutput().moving);

    const std::uint32_t withBurst = held.begin->layer;
    game.play("frames 1\n");
    const std::uint32_t burstMoved = aroundTheLayer(engine.frameOutput().commands).begin->layer;
    EXPECT_NE(burstMoved, withBurst) << "the burst moved, so the picture is new";
    game.play("wait 0.7\n");
    const std::uint32_t still = aroundTheLayer(engine.frameOutput().commands).begin->layer;
    game.play("frames 1\n");
    EXPECT_EQ(aroundTheLayer(engine.frameOutput().commands).begin->layer, still) << "nothing moves in it any more";
    EXPECT_EQ(aroundTheLayer(engine.frameOutput().commands).begin->color.a, 1.0f) << "still held";

    game.play("wait hold\nframes 1\n");
    const AroundTheLayer fading = aroundTheLayer(engine.frameOutput().commands);
    ASSERT_NE(fading.begin, nullptr);
    EXPECT_LT(fading.begin->color.a, 1.0f);
    EXPECT_GT(fading.shapesOver, 0u) << "the confetti falls once the hold is over";
}

// `print screen` says what the player sees: the solved level alone while it is held,
// then the between-levels screen with the level fading out over it.
TEST(SolvedHold, PrintScreenShowsTheHeldPictureThenBothAsItFades)
{
    GamePlay game;
    game.play(openLevel(1));
    std::string held;
    ASSERT_EQ(game.run("tap Ant\nframes 1\nprint screen\n", &held).status, headless::ScriptStatus::Passed);
    EXPECT_NE(held.find("the last screen, held:"), std::string::npos) << held;
    EXPECT_NE(held.find("\"ant\""), std::string::npos) << held;
    EXPECT_EQ(held.find("Solved!"), std::string::npos) << "the card is under the held picture:\n" << held;

    std::string fading;
    ASSERT_EQ(game.run("wait hold\nframes 3\nprint screen\n", &fading).status, headless::ScriptStatus::Passed);
    const std::size_t solved = fading.find("Solved!");
    const std::size_t fadingOut = fading.find("the last screen, fading out (");
    EXPECT_NE(solved, std::string::npos) << fading;
    EXPECT_NE(fadingOut, std::string::npos) << fading;
    EXPECT_LT(solved, fadingOut) << fading;
    EXPECT_NE(fading.find("\"ant\"", fadingOut), std::string::npos) << fading;
}

// The program stopped while a solved level is held (tests/play/hold-quit.play ends
// there) has kept the solve: the next start on its data folder goes on at level 2.
TEST(SolvedHold, AGameEndedDuringTheHoldKeepsTheSolve)
{
    TempFolder scratch;
    scratch.write("again.play", "expect pref LastLevel 2\ntap Canvas/Play\nframes 1\nexpect scene \"Level 2\"\n");
    const std::string data = (scratch.path() / "data").string();
    const std::vector<std::string> environment { "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" };
    const std::string quitting = std::string(SIDETHINK_SOURCE_DIR) + "/tests/play/hold-quit.play";
    const desktoptest::ProgramResult held = desktoptest::runGame({ "--headless", "--script", quitting, "--seed", "1", "--data-dir", data }, environment, scratch.path());
    ASSERT_EQ(held.exitStatus, 0) << held.output << held.errorOutput;
    const desktoptest::ProgramResult again
        = desktoptest::runGame({ "--headless", "--script", (scratch.path() / "again.play").string(), "--seed", "1", "--data-dir", data }, environment, scratch.path());
    EXPECT_EQ(again.exitStatus, 0) << again.output << again.errorOutput;
}

}
