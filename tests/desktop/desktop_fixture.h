#pragma once

#include "hosts/desktop/text/font_library.h"
#include "hosts/desktop/system/sdl_system.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/loop/engine.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sidethink::desktoptest {

// Logs "clicked" when its operation runs; the fixtures' buttons call it.
class Clicker final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Clicker";

    static void describe(ClassBuilder<Clicker>& d) { d.operation("click", &Clicker::click); }
    void click() { engine().log().write("clicked"); }
};

// A content folder holding one scene, "Menu", whose roots are `objectsJson`.
class SceneContent {
public:
    explicit SceneContent(const std::string& objectsJson);

    const ContentLibrary& content() const { return m_content; }
    const std::filesystem::path& folder() const { return m_folder.path(); }

private:
    test::TempFolder m_folder;
    ComponentRegistry m_registry;
    ContentLibrary m_content;
};

// A root canvas with the given children, as scene JSON.
std::string canvas(const std::string& name, int sortingOrder, const std::string& childrenJson);
// A picture centred at a logical point (x, y) of the screen, inside a root canvas.
std::string picture(const std::string& name, float x, float y, float width, float height, const std::string& imageFields, const std::string& extra = "");

// SDL started on its offscreen video driver (no display needed) with the game's fonts.
class DesktopTest : public ::testing::Test {
protected:
    DesktopTest();

    static desktop::SdlSystem& startSdl();

    desktop::SdlSystem& m_sdl;
    std::unique_ptr<desktop::FontLibrary> m_fonts;
    Log m_log { LogEcho::Off };
};

}
