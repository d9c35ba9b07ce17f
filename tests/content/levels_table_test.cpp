#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Whether the source tree holds the file a table names, or, for "dir/name.*", a
// file of that name with any extension.
bool inTree(const std::string& named)
{
    const fs::path source(SIDETHINK_SOURCE_DIR);
    if (!named.ends_with(".*"))
        return fs::is_regular_file(source / named);
    const fs::path stem = source / named.substr(0, named.size() - 2);
    if (!fs::is_directory(stem.parent_path()))
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(stem.parent_path()))
        if (entry.path().parent_path() / entry.path().stem() == stem)
            return true;
    return false;
}

// content/levels.md tells a newcomer where each scene's scripts are; a file moved
// or renamed without the table leads them nowhere.
TEST(LevelsTable, EveryCodeFileItNamesIsInTheTree)
{
    std::ifstream file(fs::path(SIDETHINK_SOURCE_DIR) / "content" / "levels.md");
    ASSERT_TRUE(file) << "content/levels.md is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string table = text.str();
    const std::regex path("`(levels/[^`]+)`");
    bool anyNamed = false;
    for (std::sregex_iterator it(table.begin(), table.end(), path), end; it != end; ++it) {
        anyNamed = true;
        EXPECT_TRUE(inTree((*it)[1].str())) << (*it)[1].str() << " is named in content/levels.md but is not in the tree";
    }
    EXPECT_TRUE(anyNamed) << "content/levels.md names no code files";
}

}
