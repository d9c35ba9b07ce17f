#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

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

// Every distinct sprite name of every scene and template, found by building each
// into a scratch world, so what is checked is exactly what a load makes.
std::vector<SpriteUse> spritesInContent(const ContentLibrary& content);

// One message for each sprite that the desktop host cannot draw; none when all are fine.
std::vector<std::string> undrawableSprites(const std::vector<SpriteUse>& uses, TTF_Font* emojiFont);

class FontLibrary;

// Throws DesktopError listing every sprite of the content that cannot be drawn.
void checkSprites(const ContentLibrary& content, const FontLibrary& fonts);

}
