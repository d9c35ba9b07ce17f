#pragma once

#include "progress/prices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink {
class Engine;
class GameObject;
class PreferenceStore;
}

// Everything the game keeps, the scenes it moves between, and the one step every
// solved level ends with. Every level script includes this header.
namespace sidethink::progress {

// Preference keys. A key never written reads 0; one-time flags go from 0 to 1.
inline constexpr std::string_view kPoints = "points";
inline constexpr std::string_view kLastLevel = "LastLevel";
// The highest level the player has ever reached, never lowered: replaying an early
// level moves LastLevel back, but what the player has opened stays open. A store
// from before this key takes LastLevel instead.
inline constexpr std::string_view kHighestLevel = "HighestLevel";
inline constexpr std::string_view kEnteredBefore = "enteredBefore";
inline constexpr std::string_view kInstagramReward = "insta";
inline constexpr std::string_view kFacebookReward = "face";
inline constexpr std::string_view kShareReward = "share";
inline constexpr std::string_view kCloud1 = "cloud1";
inline constexpr std::string_view kCloud2 = "cloud2";
inline constexpr std::string_view kCloud3 = "cloud3";

// What a fresh install starts with (its points are with the prices).
inline constexpr std::int32_t kFirstLevel = 1;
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

// The level a scene is, 1 to 30, or nothing for every other scene.
std::optional<std::int32_t> levelOfScene(std::string_view scene);

// What a skip hands over to the between-levels screen, so that it says "Skipped"
// and does not cheer: a skip is no solve. Nothing of it is stored.
inline constexpr std::string_view kSkippedHandOver = "skipped";

// Writes LastLevel, and HighestLevel as the higher of the level and what was
// reached before, in one save. Every write of LastLevel goes through here.
void setLastLevel(PreferenceStore& prefs, std::int32_t level);

// The highest level reached: HighestLevel, or LastLevel where that is higher (a store
// written before HighestLevel existed has only LastLevel).
std::int32_t highestLevelReached(const PreferenceStore& prefs);

// Adds `amount` to the stored points balance, stopping at the largest (or, for a
// negative amount, the smallest) balance the store can hold, so a reward at the top
// never wraps the balance round to a negative one. Every reward adds through this.
// Returns what the balance actually moved by.
std::int32_t addPoints(Engine& engine, std::int32_t amount);

// Takes `cost` from the stored balance, through addPoints as every reward is paid,
// when the balance holds that much; otherwise changes nothing and returns false.
// A step that buys something saves the payment together with what it bought
// (PreferenceStore::SaveTogether), so a kill between the two cannot keep one alone.
bool spendPoints(Engine& engine, std::int32_t cost);

// How the points display takes the stored balance. A balance that moved while the
// screen is up is counted to, with the coin sound, from the number the label showed;
// a screen's first fill is simply written.
enum class PointsShown { Counted, FirstFill };

// The points display's object: a class that shows the balance through it declares it.
inline constexpr std::string_view kPointsDisplay = "PointTxt";

// Writes the stored balance into the points display, the label of "PointTxt",
// for the operations that change the balance while a screen is up. The label holds
// the true number at once either way; the count is only how it is drawn.
void showPoints(Engine& engine, PointsShown how);

// What a reward paid, rising from the points display as "+N". Nothing rises where
// no display is up, or where the balance was already at the top and nothing was paid.
void showPointsEarned(Engine& engine, std::int32_t paid);

// A solved level: LastLevel := nextLevel, then the between-levels screen. It
// overwrites whatever LastLevel held, also with a lower number; HighestLevel only
// ever rises. The answer is cheered where it was given.
void completeLevel(Engine& engine, std::int32_t nextLevel);

// The last level solved: the finish, with nothing written, and the same cheer.
void completeGame(Engine& engine);

}
