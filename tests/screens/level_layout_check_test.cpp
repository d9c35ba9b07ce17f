#include "screens/level_layout_check.h"

#include "app/game_behaviours.h"
#include "support/game_behaviours.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// A start screen, and one level whose objects lie, or do not lie, where they must not:
//
//   Canvas
//     Backdrop        white panel taking no tap, under the hint button and the banner: allowed
//     Caption         a label in the banner's strip: refused
//     Near hint       a picture under the hint button: refused
//     Near card       a picture where the points card shows once the bar raises it: refused
//     Below card      a picture where the card is written but never shows: allowed
//     Top Bar         the bar, whose own buttons are of course where the bar is
//       Hint Button
//       Paper Bck
//         PointTxt
//   Puzzle
constexpr const char* kMenu = R"({"scene": "Menu", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "size": [600, 180], "anchoredPosition": [0, -400]},
      {"type": "Image"},
      {"type": "Button", "target": "Game", "behaviour": "gameInitilizer", "operation": "play"}]},
    {"name": "PointTxt", "components": [{"type": "RectTransform", "size": [200, 80], "anchoredPosition": [0, 700]}, {"type": "Text", "text": "0"}]}]},
  {"name": "Game", "components": [{"type": "gameInitilizer"}]},
  {"name": "AdManager", "components": [{"type": "AdManager"}]}]})";

std::string picture(const char* name, int x, int y, int size, const char* extra = "")
{
    return R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "RectTransform", "size": [)" + std::to_string(size) + ", " + std::to_string(size)
        + R"(], "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(]}, {"type": "Image", "sprite": "emoji:🐜"})" + extra + "]},";
}

std::string level()
{
    return std::string(R"({"scene": "Level 1", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "size": [1000, 1280], "anchoredPosition": [0, -210]},
      {"type": "Image", "sprite": "shape:rounded", "raycastTarget": false}]},)")
        + R"({"name": "Caption", "components": [
      {"type": "RectTransform", "size": [300, 64], "anchoredPosition": [0, -900]},
      {"type": "Text", "text": "ant"}]},)"
        + picture("Near hint", -400, -700, 100) + picture("Near card", 405, 920, 40) + picture("Below card", 405, 790, 40) + R"(
    {"name": "Top Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      {"type": "inGameCurrencyDisplayHandler"}], "children": [
      {"name": "Hint Button", "components": [
        {"type": "RectTransform", "size": [120, 120], "anchoredPosition": [-465, -740]},
        {"type": "Image"},
        {"type": "Button", "target": "Canvas/Top Bar", "behaviour": "inGameCurrencyDisplayHandler", "operation": "levels"}]},
      {"name": "Paper Bck", "components": [
        {"type": "RectTransform", "size": [250, 120], "anchoredPosition": [405, 828]},
        {"type": "Image"},
        {"type": "Button", "target": "Canvas/Top Bar", "behaviour": "inGameCurrencyDisplayHandler", "operation": "levels"}], "children": [
        {"name": "PointTxt", "components": [{"type": "RectTransform", "size": [110, 70]}, {"type": "Text", "text": "75"}]}]}]}]},
  {"name": "Puzzle", "components": [{"type": "level10"}]}]})";
}

struct Fault {
    std::string object;
    std::string under;
    friend bool operator==(const Fault&, const Fault&) = default;
};

TEST(LevelLayoutCheck, NamesEachPictureUnderABar)
{
    TempFolder folder;
    folder.write("game.json", R"({"firstScene": "Menu"})");
    folder.write("scenes/menu.json", kMenu);
    folder.write("scenes/level-01.json", level());
    const ContentErrors errors = test::checkedWith(folder.path(), { levelScenesCheck(checkLevelLayout) });
    std::vector<Fault> found;
    for (const ContentError& error : errors) {
        EXPECT_EQ(error.file, "scenes/level-01.json");
        EXPECT_EQ(error.field, "RectTransform");
        const std::size_t start = error.message.find("under ") + 6;
        found.push_back({ error.objectPath, error.message.substr(start, error.message.find_first_of(";:", start) - start) });
    }
    const std::vector<Fault> expected {
        { "Canvas/Caption", "the banner advert's strip" },
        { "Canvas/Near hint", "the top bar's \"Hint Button\"" },
        { "Canvas/Near card", "the top bar's \"Paper Bck\"" },
    };
    EXPECT_EQ(found, expected);
}

}
