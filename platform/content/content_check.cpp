#include "platform/content/content_check.h"

#include "platform/content/content_library.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace sidethink {

bool ContentCheck::looksAt(std::string_view scene) const
{
    return !scenes || std::find(scenes->begin(), scenes->end(), scene) != scenes->end();
}

SceneChecks::SceneChecks(std::span<const ContentCheck> checks)
    : m_checks(checks)
    , m_found(checks.size())
{
}

void SceneChecks::look(const BuiltScene& scene)
{
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        if (m_checks[i].eachScene && m_checks[i].looksAt(scene.name))
            m_checks[i].eachScene(scene, m_found[i][scene.name]);
}

void SceneChecks::forget()
{
    for (auto& found : m_found)
        found.clear();
}

void SceneChecks::say(const ContentLibrary& content, ContentErrors& errors) const
{
    const std::vector<std::string> held = content.sceneNames();
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        const ContentCheck& check = m_checks[i];
        for (const std::string& scene : check.scenes ? *check.scenes : held) {
            if (auto found = m_found[i].find(scene); found != m_found[i].end())
                errors.insert(errors.end(), found->second.begin(), found->second.end());
        }
        if (check.afterScenes) {
            World templates(nullptr);
            content.buildTemplates(templates);
            check.afterScenes(templates, errors);
        }
    }
}

}
