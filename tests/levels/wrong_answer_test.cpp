#include "app/game_behaviours.h"
#include "levels/shared/wrong_answer.h"
#include "platform/ui/layout_frame.h"
#include "levels/wrong_answer_check.h"
#include "support/game_behaviours.h"
#include "support/game_play.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What a tap could change: the store, the log, the scene and what it shows.
struct GameState {
    PreferenceValues prefs;
    std::size_t logLines = 0;
    std::string scene;
    std::vector<const GameObject*> shown;

    bool operator==(const GameState&) const = default;
};

GameState stateOf(Engine& engine)
{
    GameState state { engine.prefs().values(), engine.log().lineCount(), engine.scenes().activeScene(), {} };
    engine.world().forEachActive([&](const GameObject& object) { state.shown.push_back(&object); });
    return state;
}

std::vector<ObjectRef> wrongPictures(Engine& engine)
{
    std::vector<ObjectRef> marked;
    for (LifecycleComponent* behaviour : engine.world().behaviours())
        if (behaviour && dynamic_cast<WrongAnswer*>(behaviour))
            marked.push_back(behaviour->owner().ref());
    return marked;
}

bool played(Engine& engine, SoundEffect sound)
{
    const auto played = engine.frameOutput().sounds;
    return std::any_of(played.begin(), played.end(), [&](const SoundToPlay& heard) { return heard.effect == sound; });
}

bool wobbles(Engine& engine, const GameObject& picture)
{
    const auto active = engine.effects().active();
    return std::any_of(active.begin(), active.end(), [&](const Effects::Active& effect) { return effect.kind == Effects::Kind::Wobble && effect.object.get() == &picture; });
}

class WrongPictures : public ::testing::TestWithParam<int> { };

// Every picture a level marks as a wrong answer, tapped as a player taps it: the
// picture shakes with a thud, and the store, the log, the scene and what is switched
// on stay exactly as they were. The right answer still solves the level after them.
TEST_P(WrongPictures, ShakeAndChangeNothing)
{
    const int level = GetParam();
    GamePlay game;
    game.play(openLevel(level));
    Engine& engine = game.engine();
    const std::vector<ObjectRef> marked = wrongPictures(engine);
    ASSERT_FALSE(marked.empty()) << "Level " << level << " marks no wrong picture";

    for (const ObjectRef& ref : marked) {
        GameObject* picture = ref.get();
        ASSERT_NE(picture, nullptr);
        SCOPED_TRACE(picture->name());
        const GameState before = stateOf(engine);
        const Vec2 at = frameOf(*picture).rect.centre();
        engine.input().contactDown(0, at);
        engine.runFrame(kFrame);
        EXPECT_TRUE(played(engine, SoundEffect::Thud));
        EXPECT_TRUE(wobbles(engine, *picture));
        engine.input().contactUp(0, at);
        engine.runFrame(kFrame);
        engine.runFrame(kFrame);
        EXPECT_TRUE(stateOf(engine) == before) << "a tap on a wrong picture changed the game";
    }
    game.play("frames 1\nexpect pref LastLevel " + std::to_string(level) + "\nexpect scene \"Level " + std::to_string(level) + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(TapLevels, WrongPictures, ::testing::Values(1, 10, 11, 14, 22, 23, 29),
    [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

// A level whose marks sit where they belong, and where they would take a tap from
// what the level listens to, or where no tap reaches them:
//
//   Canvas
//     Trap              a plain picture: allowed
//     Answer            a picture with the level's button: refused
//     Card              a button
//       Corner          a picture on it: refused
//     Label             a label, which lets taps through: refused
//   Puzzle
constexpr const char* kMarkedMenu = R"({"scene": "Menu", "objects": [
  {"name": "Game", "components": [{"type": "gameInitilizer"}]},
  {"name": "PointTxt", "components": [{"type": "Text", "text": "0"}]}]})";

constexpr const char* kMarkedLevel = R"({"scene": "Level 10", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Trap", "components": [
      {"type": "RectTransform", "size": [200, 200], "anchoredPosition": [-300, 0]},
      {"type": "Image", "sprite": "emoji:🐖"}, {"type": "WrongAnswer"}]},
    {"name": "Answer", "components": [
      {"type": "RectTransform", "size": [200, 200], "anchoredPosition": [300, 0]},
      {"type": "Image", "sprite": "emoji:⏰"}, {"type": "WrongAnswer"},
      {"type": "Button", "target": "Puzzle", "behaviour": "level10", "operation": "correct"}]},
    {"name": "Card", "components": [
      {"type": "RectTransform", "size": [300, 300], "anchoredPosition": [0, -400]},
      {"type": "Image"},
      {"type": "Button", "target": "Puzzle", "behaviour": "level10", "operation": "correct"}], "children": [
      {"name": "Corner", "components": [
        {"type": "RectTransform", "size": [80, 80]},
        {"type": "Image", "sprite": "emoji:🐌"}, {"type": "WrongAnswer"}]}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "size": [300, 80], "anchoredPosition": [0, 400]},
      {"type": "Text", "text": "turtle"}, {"type": "WrongAnswer"}]}]},
  {"name": "Puzzle", "components": [{"type": "level10"}]}]})";

TEST(WrongAnswerMarks, TheContentCheckNamesEachMarkThatWouldStealATapOrHearNone)
{
    TempFolder folder;
    folder.write("game.json", R"({"firstScene": "Menu"})");
    folder.write("scenes/menu.json", kMarkedMenu);
    folder.write("scenes/level-10.json", kMarkedLevel);
    const ContentErrors errors = checkedWith(folder.path(), { levelScenesCheck(checkWrongAnswers) });
    std::vector<std::string> refused;
    for (const ContentError& error : errors)
        if (error.field == "WrongAnswer")
            refused.push_back(error.objectPath + ": " + error.message);
    const std::vector<std::string> expected {
        "Canvas/Answer: \"Answer\" takes the tap too; a wrong answer's mark goes only where nothing else does",
        "Canvas/Card/Corner: \"Card\" takes the tap too; a wrong answer's mark goes only where nothing else does",
        "Canvas/Label: a wrong answer is a picture that catches the tap; this object has none",
    };
    EXPECT_EQ(refused, expected);
}

}
