#pragma once

#include "hosts/desktop/system/desktop_error.h"
#include "platform/content/content_check.h"
#include "platform/core/result.h"

#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sidethink {
class ContentLibrary;
}

namespace sidethink::desktop {

// A sprite name that content gives a picture, and where it first appears
// ("scene \"Menu\", Canvas/Logo").
struct SpriteUse {
    std::string sprite;
    std::string where;
};

// Which scenes' sprites are collected: all, or only those the first frame needs.
enum class SpriteScenes { All, FirstOnly };

// Every distinct sprite name of every scene (or the first) and template, found by
// building each into a scratch world, so what is checked is exactly what a load
// makes. Only reads the content and uses no font, so it may run on any thread.
std::vector<SpriteUse> spritesInContent(const ContentLibrary& content, SpriteScenes scenes = SpriteScenes::All);

// The same, collected from a load's own build of each scene: a check given to the
// load that finds no fault and keeps the sprites, the templates' first, then each
// scene's by name.
class SpritesOfALoad {
public:
    // Looks at every scene; it must outlive the load.
    ContentCheck check();
    std::vector<SpriteUse> take() { return std::move(m_uses); }

private:
    std::map<std::string, std::vector<SpriteUse>, std::less<>> m_byScene;
    std::vector<SpriteUse> m_uses;
};

// One message for each sprite that the desktop host cannot draw; none when all are fine.
std::vector<std::string> undrawableSprites(const std::vector<SpriteUse>& uses, FT_Face emojiFont);

class FontLibrary;

// An invalid-content error listing every sprite of the content that cannot be drawn.
Result<void, DesktopError> checkSprites(const ContentLibrary& content, const FontLibrary& fonts);
// The same for sprites already collected, with an emoji face of the calling thread.
Result<void, DesktopError> checkSprites(const std::vector<SpriteUse>& uses, FT_Face emojiFont);

}
