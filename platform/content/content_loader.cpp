#include "platform/content/content_loader.h"

#include "platform/log/log.h"

#include <string>
#include <utility>

namespace sidethink {

ContentLoader::ContentLoader(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

void ContentLoader::registerClasses(std::function<void(ComponentRegistry&)> add)
{
    m_classes.push_back(std::move(add));
}

void ContentLoader::addCheck(ContentCheck check)
{
    m_checks.push_back(std::move(check));
}

const ComponentRegistry& ContentLoader::registry() const
{
    std::call_once(m_registered, [this] {
        for (const auto& add : m_classes)
            add(m_registry);
    });
    return m_registry;
}

CheckedContent ContentLoader::checkEverything(std::span<const ContentCheck> alsoThese) const
{
    CheckedContent checked { {}, {} };
    std::vector<ContentCheck> every = m_checks;
    every.insert(every.end(), alsoThese.begin(), alsoThese.end());
    SceneChecks checks(every);
    checked.content = ContentLibrary::load(m_folder, registry(), checked.errors, &checks);
    checks.say(checked.content, checked.errors);
    checked.content.packDocuments();
    return checked;
}

CheckedContent ContentLoader::loadFirstScene(std::string_view alsoNeeded) const
{
    CheckedContent loaded { {}, {} };
    SceneChecks checks(m_checks);
    loaded.content = ContentLibrary::loadStart(m_folder, registry(), loaded.errors, alsoNeeded, &checks);
    checks.say(loaded.content, loaded.errors);
    loaded.content.packDocuments();
    if (!loaded.errors.empty())
        // Every error is named, not only those of the first scene.
        loaded.errors = checkEverything().errors;
    return loaded;
}

void ContentLoader::readEachSceneWhenAsked(ContentLibrary& started, EndOnInvalidContent end) const
{
    started.readLaterScenesWith([this, end = std::move(end)](const ContentLibrary& asking, std::string_view scene) {
        ContentErrors errors;
        SceneChecks checks(m_checks);
        ContentLibrary more = ContentLibrary::readLaterScene(asking, scene, errors, &checks);
        if (!more.m_scenes.empty())
            checks.say(more, errors);
        more.packDocuments();
        if (errors.empty())
            return more;
        const ContentErrors all = checkEverything().errors;
        end(all.empty() ? errors : all);
        return ContentLibrary();
    });
}

void ContentLoader::readRestWhenAsked(ContentLibrary& started, EndOnInvalidContent end) const
{
    started.readLaterScenesWith([this, end = std::move(end)](const ContentLibrary&, std::string_view) {
        CheckedContent rest = checkEverything();
        if (rest.errors.empty())
            return std::move(rest.content);
        end(rest.errors);
        return ContentLibrary();
    });
}

void ContentLoader::report(const ContentErrors& errors, Found when) const
{
    for (const ContentError& error : errors)
        writeStandardErrorLine(error.describe());
    writeStandardErrorLine("sidethink: the content in \"" + m_folder.string() + "\" has " + std::to_string(errors.size()) + " error(s); "
        + (when == Found::AtTheStart ? "not starting" : "the game stops"));
}

}
