#include "hosts/desktop/modes/desktop_host.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/modes/failure_report.h"
#include "hosts/desktop/text/font_library.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/system/sdl_system.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "hosts/desktop/draw/sprite_check.h"
#include "platform/feel/draw_layers.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>

namespace sidethink::desktop {

namespace {

constexpr int kSheetColumns = 6;
constexpr int kCellWidth = 270; // a quarter of the logical screen
constexpr int kCellHeight = 480;
constexpr int kLabelHeight = 44;
constexpr int kGap = 16;

// "Level 2" before "Level 10": runs of digits compare by their value.
bool naturallyBefore(const std::string& a, const std::string& b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (digitA && digitB) {
            std::size_t endA = i, endB = j;
            unsigned long long numberA = 0, numberB = 0;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                numberA = numberA * 10 + static_cast<unsigned>(a[endA++] - '0');
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                numberB = numberB * 10 + static_cast<unsigned>(b[endB++] - '0');
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// The sheet reads like the game: its first scene, then the rest in natural order.
std::vector<std::string> sheetOrder(const ContentLibrary& content)
{
    std::vector<std::string> scenes = content.sceneNames();
    std::sort(scenes.begin(), scenes.end(), [&](const std::string& a, const std::string& b) {
        if ((a == content.firstScene()) != (b == content.firstScene()))
            return a == content.firstScene();
        return naturallyBefore(a, b);
    });
    return scenes;
}

}

ExitStatus saveScreenshot(const ContentLibrary& content, const std::string& scene, const std::filesystem::path& file, PreferenceStore prefs, Log& log, int frames, const EmojiArt& art, float textScale)
{
    if (!content.hasScene(scene)) {
        std::string known;
        for (const std::string& name : content.sceneNames())
            known += (known.empty() ? "" : ", ") + ("\"" + name + "\"");
        std::cerr << "sidethink: there is no scene \"" << scene << "\"; the scenes are " << known << "\n";
        return ExitStatus::InvalidContent;
    }
    try {
        SdlSystem::useOffscreenVideo();
        SdlSystem sdl(SDL_INIT_VIDEO);
        FontLibrary fonts(FontFiles::debian());
        if (Result<void, DesktopError> drawable = checkSprites(content, fonts); !drawable)
            throw std::move(drawable).error();
        SoftwarePicture picture(static_cast<int>(kScreenSize.x), static_cast<int>(kScreenSize.y));
        SceneDrawer drawer(picture.renderer(), fonts, log);
        drawer.drawCrispEmoji(art);
        drawScene(content, scene, std::move(prefs), log, frames, drawer, fitLetterbox(kScreenSize), textScale);
        picture.savePng(file);
    } catch (const DesktopError& error) {
        return reportFailure(error);
    }
    std::cout << "saved \"" << scene << "\" to " << file.string() << "\n";
    return ExitStatus::Ok;
}

namespace {

// A grid of small screens, each named under it, `count` of them, drawn by
// `drawCell(index, drawer, box)` into its cell and named `nameOf(index)`. Cells are
// `cellScale` times the usual size.
template<typename DrawCell, typename NameOf>
void saveGrid(std::size_t count, const std::filesystem::path& file, Log& log, const EmojiArt& art, const ContentLibrary* checked, DrawCell&& drawCell, NameOf&& nameOf, int cellScale = 1)
{
    const int cellWidth = cellScale * kCellWidth;
    const int cellHeight = cellScale * kCellHeight;
    const int columns = std::min<int>(kSheetColumns, std::max<int>(1, static_cast<int>(count)));
    const int rows = std::max(1, static_cast<int>((count + columns - 1) / columns));
    const int width = kGap + columns * (cellWidth + kGap);
    const int height = kGap + rows * (cellHeight + kLabelHeight + kGap);
    SdlSystem::useOffscreenVideo();
    SdlSystem sdl(SDL_INIT_VIDEO);
    FontLibrary fonts(FontFiles::debian());
    if (checked) {
        if (Result<void, DesktopError> drawable = checkSprites(*checked, fonts); !drawable)
            throw std::move(drawable).error();
    }
    SoftwarePicture picture(width, height);
    SceneDrawer drawer(picture.renderer(), fonts, log);
    drawer.drawCrispEmoji(art);
    SDL_SetRenderDrawColor(picture.renderer(), 40, 40, 48, 255);
    SDL_RenderClear(picture.renderer());
    for (std::size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float left = static_cast<float>(kGap + column * (cellWidth + kGap));
        const float top = static_cast<float>(kGap + row * (cellHeight + kLabelHeight + kGap));
        drawCell(i, drawer, fitLetterbox({ left, top }, { static_cast<float>(cellWidth), static_cast<float>(cellHeight) }));
        TextStyle style;
        style.pixelSize = 22;
        style.color = { 235, 235, 240, 255 };
        style.wrapWidth = cellWidth;
        const TextPicture name = drawer.label(nameOf(i), style);
        drawer.drawPicture(name, left + static_cast<float>(cellWidth - name.width) / 2, top + cellHeight + 8, 1);
        drawer.endFrame();
    }
    SDL_RenderFlush(picture.renderer());
    picture.savePng(file);
}

}

ExitStatus saveContactSheet(const ContentLibrary& content, const std::filesystem::path& file, Log& log, int frames, const EmojiArt& art, float textScale)
{
    const std::vector<std::string> scenes = sheetOrder(content);
    try {
        saveGrid(
            scenes.size(), file, log, art, &content,
            [&](std::size_t i, SceneDrawer& drawer, const Letterbox& box) {
                // Each scene's own log stays quiet: the sheet is about the pictures.
                Log quiet(LogEcho::Off);
                drawScene(content, scenes[i], PreferenceStore(), quiet, frames, drawer, box, textScale);
            },
            [&](std::size_t i) { return scenes[i]; });
    } catch (const DesktopError& error) {
        return reportFailure(error);
    }
    std::cout << "saved " << scenes.size() << " scenes to " << file.string() << "\n";
    return ExitStatus::Ok;
}

// Half way through, the burst has settled and what the answer did shows clearly.
void HeldMoments::frameDrawn(const Engine& engine, const FrameOutput& frame)
{
    const Effects& effects = engine.effects();
    if (!effects.holding()) {
        m_shown = engine.scenes().activeScene();
        m_takenThisHold = false;
        return;
    }
    if (m_takenThisHold || effects.fadePictureAge() < effects.settings().hold.seconds / 2)
        return;
    m_takenThisHold = true;
    // Held at full strength, the last screen's picture is all the player sees.
    walkLayers(
        frame.commands, [](const DrawCommand&) {},
        [&](const DrawCommand&, std::span<const DrawCommand> inside) {
            HeldMoment& moment = m_taken.emplace_back();
            moment.level = m_shown;
            moment.picture.take(inside);
        });
}

ExitStatus saveHeldSheet(const std::vector<HeldMoment>& moments, const std::filesystem::path& file, Log& log, const EmojiArt& art)
{
    try {
        saveGrid(
            moments.size(), file, log, art, nullptr,
            [&](std::size_t i, SceneDrawer& drawer, const Letterbox& box) {
                const std::span<const DrawCommand> commands = moments[i].picture.commands();
                const SDL_Rect area { static_cast<int>(std::lround(box.offset.x)), static_cast<int>(std::lround(box.offset.y)),
                    static_cast<int>(std::lround(box.screenSize().x)), static_cast<int>(std::lround(box.screenSize().y)) };
                drawer.makePictures(commands, box);
                drawer.finishCrispEmoji();
                drawer.clear(box, area, commands);
                drawer.draw(commands, box);
            },
            [&](std::size_t i) { return moments[i].level; },
            // One moment alone is shown large enough to read.
            moments.size() == 1 ? 2 : 1);
    } catch (const DesktopError& error) {
        return reportFailure(error);
    }
    std::cout << "saved " << moments.size() << " solved levels held in sight to " << file.string() << "\n";
    return ExitStatus::Ok;
}

}
