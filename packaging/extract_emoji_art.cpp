// Takes the drawings of the emoji the content uses out of the vector emoji sheet,
// one SVG file each ("<key>.svg", see hosts/desktop/emoji/emoji_art.h), into a folder
// that is installed beside the content. Emoji it finds no drawing for are named;
// the game draws those from the font.
//   extract_emoji_art CONTENT_DIR SHEET.svg OUT_DIR
#include "hosts/desktop/emoji/emoji_art.h"
#include "packaging/emoji_sheet.h"
#include "platform/core/exit_status.h"
#include "platform/core/parse_json.h"
#include "platform/core/small_file.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <system_error>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

void collectEmoji(const Json& value, std::set<std::string>& emoji)
{
    if (value.isString()) {
        const std::string& text = value.text();
        if (text.starts_with(kEmojiPrefix) && text.size() > kEmojiPrefix.size())
            emoji.insert(text.substr(kEmojiPrefix.size()));
    } else {
        for (const Json& part : value)
            collectEmoji(part, emoji);
        for (const JsonMember& member : value.members())
            collectEmoji(member.value, emoji);
    }
}

// Every emoji a sprite name of the content's JSON files names ("emoji:🍎").
std::set<std::string> emojiInContent(const std::filesystem::path& content)
{
    std::set<std::string> emoji;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        Result<std::string> text = readSmallFile(entry.path());
        Result<Json> parsed = text ? parseJson(text.value(), entry.path().string()) : Result<Json>(text.error());
        if (!parsed) {
            // The content check says what is wrong with it; its emoji fall to the font.
            std::cerr << "extract_emoji_art: " << parsed.error().describe() << "\n";
            continue;
        }
        collectEmoji(parsed.value(), emoji);
    }
    return emoji;
}

std::string readWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return text.str();
}

void writeWhole(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: extract_emoji_art CONTENT_DIR SHEET.svg OUT_DIR\n";
        return exitCode(ExitStatus::BadUsage);
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = argv[3];
    try {
        const EmojiSheet sheet(readWhole(argv[2]));
        std::filesystem::create_directories(out);
        std::set<std::string> written;
        std::string index;
        std::string missing;
        for (const std::string& emoji : emojiInContent(content)) {
            const std::optional<std::string> key = emojiArtKey(emoji);
            Result<std::string> drawing = key ? sheet.drawing(*key) : Result<std::string>(Error { Error::Kind::Malformed, emoji, "", "it is not UTF-8" });
            if (!drawing) {
                missing += "\n  " + emoji + " (" + drawing.error().describe() + ")";
                continue;
            }
            writeWhole(out / (*key + ".svg"), drawing.value());
            written.insert(*key + ".svg");
            index += *key + " " + emoji + "\n";
        }
        // Drawings of emoji the content no longer uses go.
        for (const auto& entry : std::filesystem::directory_iterator(out))
            if (entry.path().extension() == ".svg" && !written.contains(entry.path().filename().string()))
                std::filesystem::remove(entry.path());
        writeWhole(out / "drawings.txt", index);
        std::cout << "emoji art: " << written.size() << " drawings for the content's emoji, from " << sheet.size() << " in the sheet\n";
        if (!missing.empty())
            std::cout << "emoji art: the font draws these, which have no drawing of their own:" << missing << "\n";
    } catch (const std::exception& failure) {
        std::cerr << "extract_emoji_art: " << failure.what() << "\n";
        return exitCode(ExitStatus::Failed);
    }
    return exitCode(ExitStatus::Ok);
}
