#include "levels/wrong_answer_check.h"

#include "levels/shared/wrong_answer.h"
#include "platform/scene/game_object.h"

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

void checkWrongAnswers(const BuiltScene& scene, ContentErrors& errors)
{
    for (const GameObject* root : scene.roots)
        checkTree(*root, root->name(), scene.file, errors);
}

}
