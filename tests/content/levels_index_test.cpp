#include "support/game_behaviours.h"

#include "platform/behaviour/component_registry.h"

#include <gtest/gtest.h>
#include "platform/core/parse_json.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// content/levels.md's index of which scene carries which level script and where its
// code is, built here from the content and the registry: a script moved to another
// file or scene, or a scene given another script, fails until the index says so.
namespace {

namespace fs = std::filesystem;
using sidethink::ComponentClass;
using sidethink::Json;

const fs::path& sourceTree()
{
    static const fs::path tree(SIDETHINK_SOURCE_DIR);
    return tree;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The file a class names itself in, as a path in the source tree. The compiler may
// have been given it absolute, or relative to the build folder (a shared compiler
// cache rewrites paths so), so the longest tail of it that is a file of the tree is it.
std::optional<std::string> pathInTree(std::string_view compiled)
{
    const fs::path path(compiled);
    std::vector<fs::path> parts(path.begin(), path.end());
    for (std::size_t first = 0; first < parts.size(); ++first) {
        fs::path tail;
        for (std::size_t i = first; i < parts.size(); ++i)
            tail /= parts[i];
        if (!tail.empty() && tail.is_relative() && *tail.begin() != ".." && fs::is_regular_file(sourceTree() / tail))
            return tail.generic_string();
    }
    return std::nullopt;
}

// A header with its source beside it is named as the pair, "levels/tap/level_1.*".
std::string shownFile(const std::string& inTree)
{
    const fs::path path(inTree);
    if (path.extension() == ".h" && fs::is_regular_file(sourceTree() / fs::path(path).replace_extension(".cpp")))
        return fs::path(path).replace_extension().generic_string() + ".*";
    return inTree;
}

// The level scripts: the classes of the registry written under levels/, with their files.
std::map<std::string, std::string> levelScriptFiles()
{
    std::map<std::string, std::string> files;
    for (const auto& [name, described] : sidethink::test::gameRegistry().classes()) {
        const std::optional<std::string> file = pathInTree(described->sourceFile());
        if (file && file->starts_with("levels/"))
            files.emplace(name, shownFile(*file));
    }
    return files;
}

// What a content object and its subtree carry: the types of their components, and
// the templates their fields point at, whose copies the scene then carries too.
struct Carried {
    std::set<std::string> types;
    std::set<std::string> templates;
};

void noteTemplateReferences(const Json& value, Carried& carried)
{
    if (value.isObject() && value.contains("template") && value["template"].isString())
        carried.templates.insert(value["template"].get<std::string>());
    else if (value.isArray())
        for (const Json& item : value)
            noteTemplateReferences(item, carried);
}

void collect(const Json& object, Carried& carried)
{
    for (const Json& component : object["components"]) {
        carried.types.insert(component["type"].get<std::string>());
        for (const auto& field : component.members())
            noteTemplateReferences(field.value, carried);
    }
    for (const Json& child : object["children"])
        collect(child, carried);
}

std::vector<Json> contentFiles(std::string_view folder)
{
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceTree() / "content" / folder))
        if (entry.path().extension() == ".json")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<Json> files;
    for (const fs::path& path : paths)
        files.push_back(sidethink::parseKnownJson(readFile(path)));
    return files;
}

std::optional<int> levelNumber(std::string_view scene)
{
    constexpr std::string_view prefix = "Level ";
    int number = 0;
    if (!scene.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = scene.substr(prefix.size());
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (fault != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

std::string quotedList(const std::set<std::string>& names)
{
    if (names.empty())
        return "–";
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "`" : ", `") + name + "`";
    return list;
}

// The index's first columns: a row of scene, scripts and code for each level
// scene, by number, and a row of script and code for each level script no scene
// of the game carries.
struct Index {
    std::vector<std::vector<std::string>> scenes;
    std::vector<std::vector<std::string>> unplaced;
};

Index builtIndex()
{
    const std::map<std::string, std::string> scriptFiles = levelScriptFiles();
    std::map<std::string, Carried> templates;
    for (const Json& file : contentFiles("templates")) {
        Carried& carried = templates[file["object"]["name"].get<std::string>()];
        collect(file["object"], carried);
    }

    std::map<int, std::vector<std::string>> sceneRows;
    std::set<std::string> placed;
    for (const Json& file : contentFiles("scenes")) {
        Carried carried;
        for (const Json& object : file["objects"])
            collect(object, carried);
        // Templates that point at templates bring theirs in too.
        std::vector<std::string> toVisit(carried.templates.begin(), carried.templates.end());
        std::set<std::string> visited;
        while (!toVisit.empty()) {
            const std::string name = toVisit.back();
            toVisit.pop_back();
            if (!visited.insert(name).second || !templates.contains(name))
                continue;
            const Carried& inTemplate = templates.at(name);
            carried.types.insert(inTemplate.types.begin(), inTemplate.types.end());
            toVisit.insert(toVisit.end(), inTemplate.templates.begin(), inTemplate.templates.end());
        }
        std::set<std::string> scripts, code;
        for (const std::string& type : carried.types)
            if (auto found = scriptFiles.find(type); found != scriptFiles.end()) {
                scripts.insert(type);
                code.insert(found->second);
            }
        placed.insert(scripts.begin(), scripts.end());
        const std::string scene = file["scene"].get<std::string>();
        if (const std::optional<int> number = levelNumber(scene))
            sceneRows[*number] = { scene, quotedList(scripts), quotedList(code) };
    }

    Index index;
    for (auto& [number, row] : sceneRows)
        index.scenes.push_back(std::move(row));
    for (const auto& [script, file] : scriptFiles)
        if (!placed.contains(script))
            index.unplaced.push_back({ "`" + script + "`", "`" + file + "`" });
    return index;
}

// The rows of the first table after `heading` in the text, each cut into its cells,
// of which only the first `columns` are kept; the header and its rule are left out.
std::vector<std::vector<std::string>> tableAfter(const std::string& text, std::string_view heading, std::size_t columns)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    bool underHeading = false, inTable = false;
    int rowInTable = 0;
    while (std::getline(lines, line)) {
        if (!underHeading) {
            underHeading = line == heading;
            continue;
        }
        if (!line.starts_with("|")) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        if (rowInTable++ < 2)
            continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        std::string cell;
        while (cells.size() < columns && std::getline(row, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string rowsAsTable(const std::vector<std::vector<std::string>>& rows)
{
    std::string table;
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& cell : row)
            table += "| " + cell + " ";
        table += "|\n";
    }
    return table;
}

constexpr std::string_view kScenesHeading = "# Which scene carries which script";
constexpr std::string_view kUnplacedHeading = "## Level scripts no scene of the game carries";

// Says where the written table and the built one part, and what the built one is,
// ready to be pasted over the written rows' first cells.
void expectSameRows(const std::string& written, std::string_view heading, std::size_t columns, const std::vector<std::vector<std::string>>& built)
{
    const std::string writtenRows = rowsAsTable(tableAfter(written, heading, columns));
    const std::string builtRows = rowsAsTable(built);
    if (writtenRows == builtRows)
        return;
    const auto parted = std::mismatch(writtenRows.begin(), writtenRows.end(), builtRows.begin(), builtRows.end()).first;
    const auto lineStart = writtenRows.rfind('\n', static_cast<std::size_t>(parted - writtenRows.begin()) - (parted == writtenRows.begin() ? 0 : 1));
    const std::string from = writtenRows.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    ADD_FAILURE() << "the table under \"" << heading << "\" in content/levels.md parts from the content and the code at:\n"
                  << from.substr(0, from.find('\n')) << "\nIts rows should begin so:\n"
                  << builtRows;
}

TEST(LevelsIndex, TheTableSaysWhichSceneCarriesWhichScriptAndWhereItsCodeIs)
{
    const std::string written = readFile(sourceTree() / "content" / "levels.md");
    ASSERT_FALSE(written.empty()) << "content/levels.md is missing";
    const Index built = builtIndex();
    ASSERT_EQ(built.scenes.size(), 30u) << "the content should hold thirty level scenes";
    expectSameRows(written, kScenesHeading, 3, built.scenes);
    expectSameRows(written, kUnplacedHeading, 2, built.unplaced);
}

// The index is only as good as the file each class gives: every level script must
// be found in the tree, and the registry must know a file for every game behaviour.
TEST(LevelsIndex, EveryGameBehaviourKnowsItsFileInTheTree)
{
    for (const auto& [name, described] : sidethink::test::gameRegistry().classes()) {
        if (!described->isBehaviour())
            continue;
        EXPECT_TRUE(pathInTree(described->sourceFile())) << name << " names itself in " << described->sourceFile() << ", which is not a file of the tree";
    }
    const std::map<std::string, std::string> scripts = levelScriptFiles();
    EXPECT_EQ(scripts.at("level_1_Tick"), "levels/tap/level_1.*");
    EXPECT_EQ(scripts.at("drop_level26"), "levels/drag/level_2.*");
    EXPECT_EQ(scripts.at("correctChecker_level2"), "levels/drag/level_26.*");
}

}
