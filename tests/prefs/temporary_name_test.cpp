#include "platform/prefs/durable_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

// A save writes a temporary file beside the store first; a later start finds the
// ones a killed game left by their names, so the names keep one form.
namespace sidethink {
namespace {

TEST(TemporaryName, IsTheFileNameAndSixteenHexDigitsAndNeverTaken)
{
    test::TempFolder folder;
    const std::filesystem::path store = folder.path() / "preferences.json";
    const TemporaryFile first = createTemporary(store);
    const TemporaryFile second = createTemporary(store);
    ASSERT_EQ(first.error, 0);
    ASSERT_EQ(second.error, 0);
    const std::regex form(R"(preferences\.json\.tmp-[0-9a-f]{16})");
    EXPECT_TRUE(std::regex_match(first.path.filename().string(), form)) << first.path;
    EXPECT_TRUE(std::regex_match(second.path.filename().string(), form)) << second.path;
    EXPECT_NE(first.path, second.path);
}

}
}
