#include "levels/wrong_answer_check.h"

#include "levels/shared/wrong_answer.h"
#include "platform/content/content_library.h"
#include "platform/scene/world.h"
#include "progress/progress.h"

#include <optional>
#include <string>

namespace sidethink {

namespace {

void checkTree(const GameObject& object, const std::string& path, const std::string& file, ContentErrors& errors)
{
    if (object.component<WrongAnswer>())
        if (const std::optional<std::string> fault = WrongAnswer::misplaced(object))
            errors.push_back({ file, path, "WrongAnswer", *fault });
    for (const GameObject* child : object.children())
        checkTree(*child, path + "/" + child->name(), file, errors);
}

}

void checkWrongAnswers(const ContentLibrary& content, ContentErrors& errors)
{
    World scratch(nullptr);
    for (std::int32_t level = 1; level <= progress::kLevelCount; ++level) {
        const std::string name = progress::levelScene(level);
        if (!content.hasScene(name))
            continue;
        const std::string file = content.sceneFile(name);
        for (const GameObject* root : content.buildScene(name, scratch))
            checkTree(*root, root->name(), file, errors);
    }
}

}
