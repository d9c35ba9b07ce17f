#include "hosts/headless/script.h"

#include <sstream>

namespace sidethink::headless {

static std::optional<ScriptLine> splitLine(const std::string& text, int number, std::vector<ScriptSyntaxError>& errors)
{
    ScriptLine line;
    line.number = number;
    line.text = text;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    word += text[i + 1];
                    i += 2;
                    continue;
                }
                if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word += text[i++];
            }
            if (!closed) {
                errors.push_back({ number, "a quoted text is not closed" });
                return std::nullopt;
            }
            line.words.push_back(word);
            line.quoted.push_back(true);
            continue;
        }
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '"')
            word += text[i++];
        line.words.push_back(word);
        line.quoted.push_back(false);
    }
    if (line.words.empty())
        return std::nullopt;
    return line;
}

std::vector<ScriptLine> splitScript(const std::string& source, std::vector<ScriptSyntaxError>& errors)
{
    std::vector<ScriptLine> lines;
    std::istringstream stream(source);
    std::string text;
    int number = 0;
    while (std::getline(stream, text)) {
        ++number;
        if (auto line = splitLine(text, number, errors))
            lines.push_back(std::move(*line));
    }
    return lines;
}

}
