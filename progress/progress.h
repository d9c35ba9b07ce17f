#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sidethink {
class Engine;
}

// Everything the game keeps, the scenes it moves between, and the one step every
// solved level ends with. Every level script includes this header.
namespace sidethink::progress {

// Preference keys. A key never written reads 0; one-time flags go from 0 to 1.
inline constexpr std::string_view kPoints = "points";
inline constexpr std::string_view kLastLevel = "LastLevel";
inline constexpr std::string_view kEnteredBefore = "enteredBefore";
inline constexpr std::string_view kInstagramReward = "insta";
inline constexpr std::string_view kFacebookReward = "face";
inline constexpr std::string_view kShareReward = "share";
inline constexpr std::string_view kCloud1 = "cloud1";
inline constexpr std::string_view kCloud2 = "cloud2";
inline constexpr std::string_view kCloud3 = "cloud3";

// What a fresh install starts with.
inline constexpr std::int32_t kFirstLevel = 1;
inline constexpr std::int32_t kStartingPoints = 75;
inline constexpr std::int32_t kLevelCount = 30;

// Scene names, exact and case-sensitive.
inline constexpr std::string_view kMenuScene = "Menu";
inline constexpr std::string_view kNextLevelScene = "Next Level";
inline constexpr std::string_view kLevelsScene = "Levels";
inline constexpr std::string_view kSettingsScene = "Settings";
inline constexpr std::string_view kHowToPlayScene = "How";
inline constexpr std::string_view kFinishScene = "Finish";

// "Level " followed by the number in decimal, for any number; whether such a scene
// exists is for the scene manager to say.
std::string levelScene(std::int32_t level);

// Writes the stored balance into the points display, the label of "PointTxt",
// for the operations that change the balance while a level is open.
void showPoints(Engine& engine);

// Adds earned points to the stored balance, which stops at the largest value it
// can hold rather than wrapping round to a negative balance.
void addPoints(Engine& engine, std::int32_t points);

// A solved level: LastLevel := nextLevel, then the between-levels screen. It
// overwrites whatever LastLevel held, also with a lower number.
void completeLevel(Engine& engine, std::int32_t nextLevel);

}
