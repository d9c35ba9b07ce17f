#include "ui_scene_fixture.h"

#include "platform/json/json.h"

#include <fstream>
#include <unistd.h>

namespace sidethink::bench {


static Json rect(float x, float y, float w, float h)
{
    return { { "type", "RectTransform" }, { "anchoredPosition", { x, y } }, { "size", { w, h } } };
}

BusyUiContent::~BusyUiContent()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

BusyUiContent::BusyUiContent(int objectCount)
    : m_folder(std::filesystem::temp_directory_path() / ("sidethink-bench-" + std::to_string(::getpid())))
{
    const auto& folder = m_folder;
    std::filesystem::create_directories(folder / "scenes");

    Json panels = Json::array();
    int made = 1; // the canvas
    for (int panel = 0; made < objectCount; ++panel) {
        const float y = 800.0f - static_cast<float>(panel % 16) * 100.0f;
        Json children = Json::array();
        for (int child = 0; child < 4 && made + 1 + child < objectCount; ++child) {
            Json components = Json::array({ rect(-300.0f + static_cast<float>(child) * 200.0f, 0, 160, 80) });
            if (child == 3)
                components.push_back({ { "type", "Text" }, { "text", "Label " + std::to_string(panel) }, { "fontSize", 40 } });
            else
                components.push_back({ { "type", "Image" }, { "color", "#3a7bd5" } });
            children.push_back({ { "name", "Item " + std::to_string(child) }, { "components", components } });
        }
        made += 1 + static_cast<int>(children.size());
        panels.push_back({ { "name", "Panel " + std::to_string(panel) },
            { "components", Json::array({ rect(0, y, 1000, 90), { { "type", "Image" }, { "color", "#f4f1ea" }, { "sprite", "shape:rounded" } } }) },
            { "children", children } });
    }
    Json scene = { { "scene", "Busy" }, { "objects", Json::array({ { { "name", "Canvas" }, { "components", Json::array({ { { "type", "Canvas" } } }) }, { "children", panels } } }) } };
    std::ofstream(folder / "scenes" / "busy.json") << scene.dump(2);
    std::ofstream(folder / "game.json") << Json { { "firstScene", "Busy" } }.dump();
}

}
