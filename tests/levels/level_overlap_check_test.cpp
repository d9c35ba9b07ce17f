#include "app/game_behaviours.h"
#include "levels/level_overlap_check.h"
#include "screens/level_layout_check.h"
#include "support/game_behaviours.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include "platform/core/parse_json.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace sidethink;

namespace {

namespace fs = std::filesystem;

// The game's own content, copied, with one level's scene changed.
class ContentCopy {
public:
    ContentCopy() { fs::copy(fs::path(SIDETHINK_SOURCE_DIR) / "content", m_folder.path() / "content", fs::copy_options::recursive); }

    void change(const std::string& sceneFile, const std::function<void(Json&)>& edit) const
    {
        const fs::path file = m_folder.path() / "content" / "scenes" / sceneFile;
        Json scene = parseKnownJson(test::readFile(file));
        edit(scene);
        std::ofstream(file) << scene.dump(2);
    }

    // Every fault the layout checks find, as "file: object: message".
    std::vector<std::string> faults() const
    {
        const ContentErrors errors = test::checkedWith(m_folder.path() / "content", { levelScenesCheck(checkLevelLayout), levelOverlapCheck() });
        std::vector<std::string> described;
        for (const ContentError& error : errors)
            described.push_back(error.describe());
        return described;
    }

private:
    test::TempFolder m_folder;
};

// The object at a path of names from a root of the scene.
Json& objectAt(Json& scene, const std::string& path)
{
    Json* objects = &scene["objects"];
    Json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        found = nullptr;
        for (Json& object : *objects)
            if (object["name"] == name)
                found = &object;
        if (!found)
            throw std::runtime_error("no object " + path);
        start = slash + 1;
        if (start <= path.size() && !found->contains("children"))
            throw std::runtime_error("no object " + path);
        if (start <= path.size())
            objects = &(*found)["children"];
    }
    return *found;
}

Json& rectOf(Json& scene, const std::string& path)
{
    for (Json& component : objectAt(scene, path)["components"])
        if (component["type"] == "RectTransform")
            return component;
    throw std::runtime_error("no rectangle on " + path);
}

void place(Json& scene, const std::string& path, int x, int y)
{
    rectOf(scene, path)["anchoredPosition"] = { x, y };
}

bool anyFaultMentions(const std::vector<std::string>& faults, const std::vector<std::string>& parts)
{
    for (const std::string& fault : faults) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && fault.find(part) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

// Each overlap a new player met, put back where it was: the checks name it.
TEST(LevelOverlapCheck, RefusesEachOverlapPlayersMetWhenPutBack)
{
    struct Case {
        const char* what;
        const char* file;
        std::function<void(Json&)> putBack;
        std::vector<std::string> faultNames;
    };
    const std::vector<Case> cases {
        { "the labels under the clouds land on the labels of the pictures they change", "level-26.json",
            [](Json& scene) {
                for (const char* cloud : { "Cloud 1", "Cloud 2", "Cloud 3" })
                    place(scene, std::string("Canvas/Picture/") + cloud + "/Label", 0, -125);
            },
            { "Canvas/Picture/Cloud 2/Label", "Before/Flower label", "is over \"Flower\"" } },
        { "the snowman a solve shows, under the snow cloud let go over the sledge", "level-26.json",
            [](Json& scene) { place(scene, "Canvas/Picture/After/Snowman", 0, 230); },
            { "Canvas/Picture/Cloud 1", "After/Snowman", "once solved" } },
        { "the cooker's glow says it is hot over the pan", "level-25.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Cooker/Heat/Label", 0, -20); },
            { "Canvas/Picture/Cooker/Heat/Label", "Cooker/Pan", "is dropped on \"Cooker\"" } },
        { "the walking cat crosses the poster's label", "level-24.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Cat", -300, -20); },
            { "Canvas/Picture/Poster/Label", "overlaps \"Canvas/Picture/Cat\" on its walk" } },
        { "the cloud, a picture the player drags, dropped just under the question, where its panel grows at 200 %", "level-03.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Elephant/Above", 0, 840); },
            { "Canvas/Question panel", "overlaps \"Canvas/Picture/Cloud\" once \"Cloud\" is dropped on \"Elephant\" at 200 % text" } },
        { "the balloon Mia is drawn covers the stand's sign", "level-04.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Balloon", -90, 270); },
            { "Canvas/Picture/Stand", "overlaps \"Canvas/Picture/Balloon\" once drawn" } },
        { "the kettle's label crowds the hint button", "level-14.json",
            [](Json& scene) {
                place(scene, "Canvas/Picture/Cold corner/Kettle", -155, -280);
                place(scene, "Canvas/Picture/Cold corner/Kettle/Label", 0, -190);
                rectOf(scene, "Canvas/Picture/Cold corner/Kettle/Label")["size"] = { 440, 64 };
            },
            { "Canvas/Picture/Cold corner/Kettle/Label", "lies under the top bar's \"Hint Button\"" } },
        { "the toys crowd the hint and skip buttons", "level-23.json",
            [](Json& scene) {
                for (const char* toy : { "Canvas/Picture/Teddy", "Canvas/Picture/Present" })
                    rectOf(scene, toy)["size"] = { 170, 170 };
                place(scene, "Canvas/Picture/Teddy", -260, -450);
                place(scene, "Canvas/Picture/Present", 260, -450);
            },
            { "Canvas/Picture/Teddy", "lies under the top bar's \"Hint Button\"" } },
        { "the tick a solve shows, without its mark, on the ant", "level-01.json",
            [](Json& scene) {
                Json& components = objectAt(scene, "Canvas/Picture/Tick")["components"];
                components.erase(components.size() - 1);
            },
            { "Canvas/Picture/Ant", "overlaps \"Canvas/Picture/Tick\" once solved" } },
        { "the cloud dropped on the elephant settling on his head", "level-03.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Elephant/Above", 0, 250); },
            { "Canvas/Picture/Elephant", "overlaps \"Canvas/Picture/Cloud\" once \"Cloud\" is dropped on \"Elephant\"" } },
        { "a picture meant to hide another, without its mark", "level-07.json",
            [](Json& scene) {
                Json& components = objectAt(scene, "Canvas/Picture/Crates")["components"];
                components.erase(components.size() - 1);
            },
            { "Canvas/Picture/Door", "overlaps \"Canvas/Picture/Crates/Crate 2\" as the level starts" } },
        { "the crates held by their centre, which slide half off the screen before the door is clear", "level-07.json",
            [](Json& scene) {
                Json& crates = rectOf(scene, "Canvas/Picture/Crates");
                crates.erase("pivot");
                crates["anchoredPosition"] = { 0, -250 };
            },
            { "Canvas/Picture/Crates/Crate 1", "lies partly off the screen on its slide" } },
        { "the snow's label where Tom comes sledging in", "level-19.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Snow/Snow label", -170, -30); },
            { "Canvas/Picture/Snow/Snow label", "Tom sledging/Label", "is dropped on \"Ground\"" } },
        { "an apple falling from the top of the tree onto Grandma's face", "level-12.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Spawn 1", -290, 470); },
            { "Canvas/Picture/Grandma/Face", "overlaps \"Canvas/Picture/Spawn 1\" as apples fall" } },
        { "an apple dropping from over the question's panel", "level-12.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Spawn 2", -60, 540); },
            { "Canvas/Question panel", "Spawn 2", "as apples fall" } },
        { "the mouse run home to a door still under the crates", "level-07.json",
            [](Json& scene) { place(scene, "Canvas/Picture/Mouse home", 20, -262); },
            { "Canvas/Picture/Mouse home", "Crates/Crate 2", "once slid far enough" } },
    };
    for (const Case& c : cases) {
        const ContentCopy content;
        content.change(c.file, c.putBack);
        const std::vector<std::string> faults = content.faults();
        EXPECT_TRUE(anyFaultMentions(faults, c.faultNames)) << c.what << "; found:\n" << joined(faults);
        for (const std::string& fault : faults)
            EXPECT_NE(fault.find(c.file), std::string::npos) << c.what << ": a fault outside the changed level: " << fault;
    }
}

}
