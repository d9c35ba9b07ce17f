#include "support/game_play.h"

#include "platform/access/access.h"

#include <gtest/gtest.h>

#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// Level 1 played wrong, then right, on to the between-levels screen and a while on it.
const std::string kLevel1 = R"(
    tap Canvas/Play
    frames 1
    tap Elephant
    wait 1
    tap Ant
    wait hold
    frames 1
    wait 2
)";

// A script reads the screen in words only where it needs them: one that never
// asks for them costs no frame the view, and one that expects announcements has
// every one of them from its first frame on, even when it expects them last.
TEST(ScriptReadsWords, OnlyWhereTheScriptAsksAndAnnouncementsFromTheStart)
{
    struct Case {
        const char* what;
        std::string script;
        bool read;
    };
    const Case cases[] = {
        { "no line about the words", kLevel1 + "expect scene \"Next Level\"\n", false },
        { "announcements expected after all of them were made", kLevel1 + "expect announced \"Not that one\"\nexpect announced \"Solved\"\nexpect announced \"Solved!\"\n", true },
        { "the words printed at the end", kLevel1 + "print access\n", true },
        { "a key at the end", kLevel1 + "key Tab\n", true },
    };
    for (const Case& c : cases) {
        GamePlay game;
        std::string printed;
        const headless::ScriptOutcome outcome = game.run(c.script, &printed);
        EXPECT_EQ(outcome.status, headless::ScriptStatus::Passed) << c.what << ": " << outcome.message;
        EXPECT_EQ(game.engine().access().read(), c.read) << c.what;
    }
}

}
