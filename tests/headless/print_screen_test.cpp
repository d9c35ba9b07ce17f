#include "hosts/headless/script_runner.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace sidethink;
using namespace sidethink::headless;

namespace {

// Texts the screen does not show, beside one it does:
//
//   Canvas
//     Shown          "seen", and a cat drawn from its emoji
//     Faded          a group at alpha 0
//       Inside       "faded away"
//     Clear          "clear", in a transparent colour
//     Blank          a white picture with no emoji
//   Loose            "nowhere", under no canvas
class PrintScreenTest : public ::testing::Test {
protected:
    PrintScreenTest()
    {
        registerPlatformComponents(registry);
        folder.write("game.json", R"({"firstScene": "Menu"})");
        folder.write("scenes/menu.json", R"({"scene": "Menu", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Shown", "components": [{"type": "RectTransform", "size": [300, 100], "anchoredPosition": [0, 400]},
                    {"type": "Image", "sprite": "emoji:🐱"}, {"type": "Text", "text": "seen"}]},
                {"name": "Faded", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}], "children": [
                    {"name": "Inside", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "faded away"}]}
                ]},
                {"name": "Clear", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400]},
                    {"type": "Text", "text": "clear", "color": "#00000000"}]},
                {"name": "Blank", "components": [{"type": "RectTransform", "size": [100, 100], "anchoredPosition": [0, -600]}, {"type": "Image"}]}
            ]},
            {"name": "Loose", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "nowhere"}]}
        ]})");
        ContentErrors errors;
        content = ContentLibrary::load(folder.path(), registry, errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().describe());
    }

    std::string printed(const std::string& script)
    {
        std::ostringstream out;
        Engine engine(content, log);
        engine.start();
        ScriptRunner runner(engine, "t.play", out, {});
        const ScriptOutcome outcome = runner.run(script);
        EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
        return out.str();
    }

    test::TempFolder folder;
    ComponentRegistry registry;
    ContentLibrary content;
    Log log { LogEcho::Off };
};

// Every one of them is switched on and has its text, yet only what is drawn is listed.
TEST_F(PrintScreenTest, ListsOnlyWhatTheScreenShows)
{
    EXPECT_EQ(printed("expect active Inside yes\nexpect active Clear yes\nexpect active Loose yes\nprint screen\n"),
        "scene \"Menu\", 0 points\n  🐱 \"seen\"\n");
}

}
