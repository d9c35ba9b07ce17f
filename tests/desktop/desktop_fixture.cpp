#include "desktop_fixture.h"
#include "platform/content/platform_components.h"

#include <SDL.h>

#include <sstream>

namespace sidethink::desktoptest {

SceneContent::SceneContent(const std::string& objectsJson)
{
    registerPlatformComponents(m_registry);
    m_registry.add<Clicker>();
    m_folder.write("game.json", R"({"firstScene": "Menu"})");
    m_folder.write("scenes/menu.json", R"({"scene": "Menu", "objects": )" + objectsJson + "}");
    ContentErrors errors;
    m_content = ContentLibrary::load(m_folder.path(), m_registry, errors);
    std::string described;
    for (const ContentError& error : errors)
        described += error.describe() + "\n";
    EXPECT_TRUE(errors.empty()) << described;
}

std::string canvas(const std::string& name, int sortingOrder, const std::string& childrenJson)
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" + std::to_string(sortingOrder) + R"(}], "children": [)" + childrenJson + "]}";
}

std::string picture(const std::string& name, float x, float y, float width, float height, const std::string& imageFields, const std::string& extra)
{
    std::ostringstream out;
    out << R"({"name": ")" << name << R"(", "components": [{"type": "RectTransform", "size": [)" << width << ", " << height
        << R"(], "anchoredPosition": [)" << (x - 540) << ", " << (y - 960) << "]}, {\"type\": \"Image\"" << (imageFields.empty() ? "" : ", ") << imageFields << "}"
        << (extra.empty() ? "" : ", ") << extra << "]}";
    return out.str();
}

desktop::SdlSystem& DesktopTest::startSdl()
{
    // One SDL for the whole test run: SDL keeps global state, and starting it again
    // for every test would only slow the suite.
    desktop::SdlSystem::useOffscreenVideo();
    static desktop::SdlSystem sdl(SDL_INIT_VIDEO);
    return sdl;
}

DesktopTest::DesktopTest()
    : m_sdl(startSdl())
    , m_fonts(std::make_unique<desktop::FontLibrary>(desktop::FontFiles::debian()))
{
}

}
