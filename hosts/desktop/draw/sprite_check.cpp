#include "hosts/desktop/draw/sprite_check.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/emoji/emoji_textures.h"
#include "hosts/desktop/text/font_library.h"
#include "platform/ui/sprite_name.h"
#include "platform/content/content_library.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <set>

namespace sidethink::desktop {

namespace {

void collect(const GameObject& object, const std::string& parentPath, const std::string& place, std::set<std::string, std::less<>>& seen, std::vector<SpriteUse>& uses)
{
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    if (const Image* image = object.ui().image)
        if (!image->sprite.empty() && seen.insert(image->sprite).second)
            uses.push_back({ image->sprite, place + ", " + path });
    for (const GameObject* child : object.children())
        collect(*child, path, place, seen, uses);
}

}

ContentCheck SpritesOfALoad::check()
{
    ContentCheck check;
    check.eachScene = [this](const BuiltScene& scene, ContentErrors&) {
        std::set<std::string, std::less<>> seen;
        std::vector<SpriteUse>& uses = m_byScene[scene.name];
        for (const GameObject* root : scene.roots)
            collect(*root, {}, "scene \"" + scene.name + "\"", seen, uses);
    };
    check.afterScenes = [this](World& templates, ContentErrors&) {
        std::set<std::string, std::less<>> seen;
        m_uses.clear();
        for (const GameObject* root : templates.templateRoots())
            collect(*root, {}, "template \"" + root->name() + "\"", seen, m_uses);
        for (const auto& [scene, uses] : m_byScene)
            for (const SpriteUse& use : uses)
                if (seen.insert(use.sprite).second)
                    m_uses.push_back(use);
        m_byScene.clear();
    };
    return check;
}

std::vector<SpriteUse> spritesInContent(const ContentLibrary& content, SpriteScenes scenes)
{
    SpritesOfALoad sprites;
    const ContentCheck check = sprites.check();
    ContentErrors none;
    World scratch(nullptr);
    content.buildTemplates(scratch);
    for (const std::string& scene : content.sceneNames()) {
        if (scenes == SpriteScenes::FirstOnly && scene != content.firstScene())
            continue;
        const std::string file = content.sceneFile(scene);
        check.eachScene({ scene, file, content.buildScene(scene, scratch) }, none);
        scratch.removeSceneObjects();
    }
    check.afterScenes(scratch, none);
    return sprites.take();
}

std::vector<std::string> undrawableSprites(const std::vector<SpriteUse>& uses, FT_Face emojiFont)
{
    std::vector<std::string> problems;
    for (const SpriteUse& use : uses) {
        // The content check refuses unknown names; this stays for content built
        // some other way.
        const SpriteName name = parseSpriteName(use.sprite);
        std::string why = spriteNameProblem(use.sprite);
        if (why.empty() && name.kind == SpriteKind::Emoji)
            why = emojiProblem(emojiFont, name.emoji).value_or("");
        if (!why.empty())
            problems.push_back("the sprite \"" + use.sprite + "\" (" + use.where + ") cannot be drawn: " + why);
    }
    return problems;
}

// Shared by every mode: a missing font and a sprite that cannot be drawn stop
// the game before it starts.
Result<void, DesktopError> checkSprites(const ContentLibrary& content, const FontLibrary& fonts)
{
    return checkSprites(spritesInContent(content), fonts.emoji());
}

Result<void, DesktopError> checkSprites(const std::vector<SpriteUse>& uses, FT_Face emojiFont)
{
    const std::vector<std::string> problems = undrawableSprites(uses, emojiFont);
    if (problems.empty())
        return {};
    std::string message;
    for (const std::string& problem : problems)
        message += (message.empty() ? "" : "\nsidethink: ") + problem;
    return DesktopError(DesktopError::Kind::InvalidContent, message);
}

}
