#include "hosts/desktop/emoji/crisp_emoji.h"
#include "hosts/desktop/emoji/emoji_cache.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

namespace fs = std::filesystem;

const EmojiSize kSmallStar { "⭐", 8, 8 };

SurfacePtr plainPicture(const EmojiSize& size)
{
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (picture)
        SDL_FillRect(picture.get(), nullptr, 0xFF336699);
    return picture;
}

using test::namesIn;

// Links planted in the cache under every name a picture's temporary file could
// be guessed to take lead nowhere: the picture is kept, and the file they point
// to, outside the cache, is untouched.
TEST(EmojiCacheFiles, APictureIsNeverWrittenThroughALinkPlantedInTheCache)
{
    test::TempFolder outside;
    outside.write("precious.txt", "not the game's");
    test::TempFolder folder;
    const EmojiCache cache(folder.path());
    const fs::path file = cache.fileOf(kSmallStar);
    for (int write = 0; write < 256; ++write)
        fs::create_symlink(outside.path() / "precious.txt", file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(write));
    const SurfacePtr picture = plainPicture(kSmallStar);
    ASSERT_TRUE(picture);

    const Result<void> kept = cache.keep(kSmallStar, "<svg/>", picture.get());

    EXPECT_TRUE(kept) << kept.error().message;
    EXPECT_EQ(test::readFile(outside.path() / "precious.txt"), "not the game's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_TRUE(cache.find(kSmallStar, "<svg/>"));
    EXPECT_EQ(namesIn(folder.path()).size(), 257u) << "a temporary file left behind";
}

// A game killed while it wrote a picture leaves its temporary file; the next start
// removes every such file (a link among them as a link, never what it points to)
// and nothing else.
TEST(EmojiCacheFiles, TemporaryFilesLeftByAKilledGameAreRemovedAtTheStart)
{
    test::TempFolder outside;
    outside.write("precious.txt", "not the game's");
    test::TempFolder folder;
    const EmojiCache cache(folder.path());
    const SurfacePtr picture = plainPicture(kSmallStar);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(cache.keep(kSmallStar, "<svg/>", picture.get()));
    const std::string kept = cache.fileOf(kSmallStar).filename().string();
    for (int crash = 0; crash < 10; ++crash)
        folder.write(kept + ".tmp-" + std::to_string(1000 + crash) + "-0", "half a picture");
    folder.write(kept + ".tmp-0123456789abcdef", "");
    fs::create_symlink(outside.path() / "precious.txt", folder.path() / (kept + ".tmp-4242-7"));
    folder.write("notes.txt", "the player's own");

    {
        // The drawer's thread removes them as it starts, before any picture is asked for.
        CrispEmoji crisp(EmojiArt(outside.path()), folder.path());
        crisp.ask(kSmallStar);
        crisp.waitUntilDrawn();
    }

    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string> { kept, "notes.txt" }));
    EXPECT_EQ(test::readFile(outside.path() / "precious.txt"), "not the game's");
}

}
