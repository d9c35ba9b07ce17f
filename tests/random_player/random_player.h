#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sidethink::randomplayer {

// A seeded player who does anything a player can on the headless host: taps on
// objects and anywhere, drags, touches, shakes, waits, and the advert commands,
// from one of a few odd starting stores, now and then arriving in a scene of its
// own choosing so that every scene is played. After every event it checks what
// must always hold: the points are never negative, `LastLevel` only ever takes a
// level the game can open, and the game is on one of its scenes. A failure names
// the seed, the event and the script lines that led there, so it can be replayed.
struct RandomRun {
    std::uint64_t seed = 1;
    int events = 1000;
    std::filesystem::path content;
};

// Nothing when every check held; otherwise what failed, with the way there.
std::optional<std::string> playRandomly(const RandomRun& run);

}
