#pragma once

#include <cstdint>

// What the game's points buy and what earns them, in one place.
namespace sidethink::progress {

// What a fresh install starts with.
inline constexpr std::int32_t kStartingPoints = 75;

// Spending, inside a level.
inline constexpr std::int32_t kHintCost = 25;
inline constexpr std::int32_t kSkipCost = 50;

// Earning: every rewarded advert watched to its reward, and once each the two
// follows and the share.
inline constexpr std::int32_t kAdvertRewardPoints = 10;
inline constexpr std::int32_t kFollowRewardPoints = 25;
inline constexpr std::int32_t kShareRewardPoints = 25;

}
