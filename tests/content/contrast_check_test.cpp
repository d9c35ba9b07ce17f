#include "platform/content/contrast_check.h"
#include "support/game_behaviours.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace sidethink;

namespace {

namespace fs = std::filesystem;

constexpr Color kWhite { 1, 1, 1, 1 };
constexpr Color kBlack { 0, 0, 0, 1 };
constexpr Color kAccent { 0xC2 / 255.0f, 0x41 / 255.0f, 0x0C / 255.0f, 1 };
constexpr Color kInk { 0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 1 };
constexpr Color kBackground { 0xFF / 255.0f, 0xF4 / 255.0f, 0xE0 / 255.0f, 1 };

// What the contrast check says of the game's content with level 1's scene text
// changed, one "file: object: field: message" a fault.
std::vector<std::string> contrastFaults(const std::string& from = {}, const std::string& to = {})
{
    test::TempFolder folder;
    const fs::path content = folder.path() / "content";
    fs::copy(fs::path(SIDETHINK_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    if (!from.empty()) {
        const fs::path scene = content / "scenes" / "level-01.json";
        std::string text = test::readFile(scene);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        std::ofstream(scene) << text;
    }
    std::vector<std::string> described;
    for (const ContentError& error : test::checkedWith(content, { textContrastCheck() }))
        described.push_back(error.describe());
    return described;
}

}

TEST(ContrastRatio, FollowsTheGuidelinesMeasure)
{
    struct Case {
        Color text;
        Color backdrop;
        float ratio;
    };
    const Case cases[] = {
        { kBlack, kWhite, 21.0f },
        { kWhite, kBlack, 21.0f },
        { kAccent, kAccent, 1.0f },
        { kWhite, kAccent, 5.18f },
        { kInk, kBackground, 13.31f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.text, c.backdrop), c.ratio, 0.05f) << c.ratio;
}

// Every label of the game reads clearly against what lies under it.
TEST(ContrastCheck, PassesEveryLabelOfTheGame)
{
    EXPECT_EQ(contrastFaults(), std::vector<std::string>());
}

// Level 1 copied with a pale label is refused, with the file, the label and its
// colour field; a grey that large text may carry is refused on small text, and a
// pale word switched on only when the level is solved is refused too.
TEST(ContrastCheck, RefusesAPaleLabel)
{
    struct Case {
        std::string from;
        std::string to;
        std::string fault; // empty when it passes
    };
    const std::string question = R"("text": "Tap the smallest animal.", "fontSize": 60, "color": "#1E2A3A")";
    const std::string ant = R"("text": "ant", "fontSize": 44, "color": "#1E2A3A")";
    const std::string tick = R"({"type": "Image", "sprite": "emoji:✅", "raycastTarget": false})";
    const Case cases[] = {
        { question, R"("text": "Tap the smallest animal.", "fontSize": 60, "color": "#E0E0E0")",
            "scenes/level-01.json: Canvas/Question panel/Question: Text.color: text #E0E0E0 on #FFFFFF has a contrast of 1.3:1; text of 60 px needs 3.0:1" },
        { ant, R"("text": "ant", "fontSize": 44, "color": "#949494")", "" },
        { ant, R"("text": "ant", "fontSize": 30, "color": "#949494")",
            "scenes/level-01.json: Canvas/Picture/Ant/Label: Text.color: text #949494 on #FFFFFF has a contrast of 3.0:1; text of 30 px needs 4.5:1" },
        { tick, tick + R"(, {"type": "Text", "text": "solved", "fontSize": 44, "color": "#FFE8E8"})",
            "scenes/level-01.json: Canvas/Picture/Tick: Text.color: text #FFE8E8 on #FFFFFF has a contrast of 1.2:1; text of 44 px needs 3.0:1" },
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = contrastFaults(c.from, c.to);
        if (c.fault.empty())
            EXPECT_EQ(faults, std::vector<std::string>()) << c.to;
        else
            EXPECT_EQ(faults, std::vector<std::string> { c.fault }) << c.to;
    }
}
