#pragma once

#include "platform/behaviour/component_registry.h"
#include "platform/content/content_check.h"
#include "platform/content/content_error.h"
#include "platform/content/content_library.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace sidethink {

// A load of the content and every error it found.
struct CheckedContent {
    ContentLibrary content;
    ContentErrors errors;
};

// What a host does with content found invalid once the game plays: says every
// error and ends the run with the invalid-content status. Should it return, the
// scene asked for is taken as missing and nothing of the faulty content is played.
using EndOnInvalidContent = std::function<void(const ContentErrors& errors)>;

// How every host reads the game's content: the classes it can name, the game's own
// checks, and the three ways a start reads it.
// - checkEverything reads and checks every file; it is safe on any thread, beside a
//   game playing on a library this loader made.
// - loadFirstScene reads and checks only what the first frame needs, for a start
//   that shows as soon as it can; the rest comes later, through one of
// - readEachSceneWhenAsked (each scene read and checked the first time it is asked
//   for), readRestWhenAsked (everything read and checked then), or the host's own
//   check of everything beside the game, given to the library with adoptScenes.
// Whichever way, a scene is played only once it has been checked, and a fault found
// late is said with every other fault of the content, as at the start.
class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path folder);
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Adds the classes the content can name. They are made when the content is
    // first read, on whichever thread reads it, so a start can make them beside
    // its other work. Set up before the first load.
    void registerClasses(std::function<void(ComponentRegistry&)> add);
    // Runs `check` on every load from now on, over the load's one build of each
    // scene. Set up before the first load.
    void addCheck(ContentCheck check);

    const std::filesystem::path& folder() const { return m_folder; }
    const ComponentRegistry& registry() const;

    // `alsoThese` look at the same builds as the game's checks, after them.
    CheckedContent checkEverything(std::span<const ContentCheck> alsoThese = {}) const;
    // game.json, feel.json, the templates and the first scene (and `alsoNeeded`, a
    // scene a picture shows) are read and checked. When they hold a fault,
    // everything is checked, so that every error of the content is named.
    CheckedContent loadFirstScene(std::string_view alsoNeeded = {}) const;

    // `started` (a loadFirstScene that found nothing) reads each further scene the
    // first time it is asked for and checks it; a fault ends the run through `end`.
    // The loader must outlive the library.
    void readEachSceneWhenAsked(ContentLibrary& started, EndOnInvalidContent end) const;
    // `started` reads and checks everything the first time it is asked for a scene
    // it does not hold, and takes it; a fault ends the run through `end`.
    void readRestWhenAsked(ContentLibrary& started, EndOnInvalidContent end) const;

    // When a fault was found: before the first frame, or once the game played.
    enum class Found { AtTheStart, WhilePlaying };
    // Says every error, each with its file, object and field, then what they mean
    // for the run, on standard error.
    void report(const ContentErrors& errors, Found when = Found::AtTheStart) const;

private:
    std::filesystem::path m_folder;
    std::vector<std::function<void(ComponentRegistry&)>> m_classes;
    std::vector<ContentCheck> m_checks;
    mutable std::once_flag m_registered;
    mutable ComponentRegistry m_registry;
};

}
