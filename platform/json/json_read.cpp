#include "platform/json/json_read.h"

#include "platform/json/decimal.h"
#include "platform/json/json_text.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sidethink {

std::string JsonFault::describe() const
{
    if (kind == Kind::Overflow)
        return what;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

namespace {

// A fault found: reading stops at it.
struct Stop {
    std::size_t at;
    std::string what;
    JsonFault::Kind kind = JsonFault::Kind::Syntax;
};

// A list or an object being read, with what is known so far.
struct Open {
    Json value;
    // An object's members as given, in order, with where each key was given; put
    // in key order when the object closes.
    std::vector<JsonMember> members;
    std::vector<std::size_t> keyAt;
    std::string key; // the key whose value is being read
};

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_at = 3;
    }

    JsonRead read()
    {
        JsonRead result;
        std::optional<Stop> stop = readAll(result);
        if (stop) {
            // Keys given twice before the fault are still told, as far as read.
            for (std::size_t i = m_open.size(); i-- > 0;)
                if (m_open[i].value.isObject())
                    noteRepeated(i, m_open[i]);
            result.fault = fault(*stop);
            result.value.reset();
        }
        // In the order of their second appearances, whichever object closed first
        // (no two are at the same byte).
        std::sort(m_repeated.begin(), m_repeated.end(), [](const RepeatedKey& a, const RepeatedKey& b) { return a.byte < b.byte; });
        if (stop)
            std::erase_if(m_repeated, [&](const RepeatedKey& repeated) { return repeated.byte >= result.fault->byte; });
        result.repeated = std::move(m_repeated);
        return result;
    }

private:
    std::optional<Stop> readAll(JsonRead& result)
    {
        for (;;) {
            // A value starts here.
            skipSpace();
            if (m_at >= m_text.size())
                return Stop { m_at, "expected a value, found the end of the text" };
            const char c = m_text[m_at];
            Json value;
            if (c == '[' || c == '{') {
                ++m_at;
                m_open.push_back({ c == '[' ? Json::array() : Json::object(), {}, {}, {} });
                skipSpace();
                const char closing = c == '[' ? ']' : '}';
                if (m_at < m_text.size() && m_text[m_at] == closing) {
                    ++m_at;
                    value = close();
                } else {
                    if (c == '{')
                        if (auto stop = readKey())
                            return stop;
                    continue;
                }
            } else if (auto stop = readScalar(value)) {
                return stop;
            }
            // The value is whole: it goes into what holds it, which may close in turn.
            for (;;) {
                if (m_open.empty()) {
                    skipSpace();
                    if (m_at < m_text.size())
                        return Stop { m_at, "expected the end of the text after the value, found " + found() };
                    result.value = std::move(value);
                    return std::nullopt;
                }
                Open& open = m_open.back();
                const bool isArray = open.value.isArray();
                if (isArray)
                    open.value.push_back(std::move(value));
                else
                    open.members.push_back({ std::move(open.key), std::move(value) });
                skipSpace();
                const char closing = isArray ? ']' : '}';
                if (m_at < m_text.size() && m_text[m_at] == ',') {
                    ++m_at;
                    if (!isArray)
                        if (auto stop = readKey())
                            return stop;
                    break;
                }
                if (m_at < m_text.size() && m_text[m_at] == closing) {
                    ++m_at;
                    value = close();
                    continue;
                }
                return Stop { m_at, std::string("expected ',' or '") + closing + "' after " + (isArray ? "an item of a list" : "a member of an object") + ", found " + found() };
            }
        }
    }

    // The innermost list or object, finished: an object's members in key order,
    // the last of a key given twice standing.
    Json close()
    {
        Open open = std::move(m_open.back());
        m_open.pop_back();
        if (!open.value.isObject())
            return std::move(open.value);
        const std::vector<std::size_t> order = noteRepeated(m_open.size(), open);
        Json object = Json::object();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i + 1 < order.size() && open.members[order[i]].key == open.members[order[i + 1]].key)
                continue;
            JsonMember& member = open.members[order[i]];
            object[member.key] = std::move(member.value);
        }
        return object;
    }

    // Notes each key that the object open at `depth` gives twice or more, once,
    // the key whose value is being read among them; answers the order of its keys
    // (the first given first among equal ones).
    std::vector<std::size_t> noteRepeated(std::size_t depth, const Open& open)
    {
        std::vector<std::string_view> keys;
        for (const JsonMember& member : open.members)
            keys.push_back(member.key);
        if (open.keyAt.size() > keys.size())
            keys.push_back(open.key);
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); });
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            const std::string_view key = keys[order[i]];
            if (key != keys[order[i + 1]] || (i > 0 && key == keys[order[i - 1]]))
                continue;
            m_repeated.push_back({ placeOf(depth), std::string(key), open.keyAt[order[i + 1]] + 1 });
        }
        return order;
    }

    // The place of the list or object open at `depth`, from the top: "objects[0].children[2]".
    std::string placeOf(std::size_t depth) const
    {
        std::string place;
        for (std::size_t i = 0; i < depth; ++i) {
            if (m_open[i].value.isArray())
                place += "[" + std::to_string(m_open[i].value.size()) + "]";
            else
                place += (place.empty() ? "" : ".") + m_open[i].key;
        }
        return place;
    }

    std::optional<Stop> readKey()
    {
        skipSpace();
        Open& open = m_open.back();
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return Stop { m_at, "expected a key in double quotes, found " + found() };
        const std::size_t keyAt = m_at;
        if (auto stop = readText(open.key))
            return stop;
        open.keyAt.push_back(keyAt);
        skipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != ':')
            return Stop { m_at, "expected ':' after a key, found " + found() };
        ++m_at;
        return std::nullopt;
    }

    std::optional<Stop> readScalar(Json& value)
    {
        const char c = m_text[m_at];
        if (c == '"') {
            std::string text;
            if (auto stop = readText(text))
                return stop;
            value = Json(std::move(text));
            return std::nullopt;
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return readNumber(value);
        for (auto [word, meant] : { std::pair<std::string_view, Json> { "true", true }, { "false", false }, { "null", nullptr } }) {
            if (m_text.substr(m_at, word.size()) == word) {
                m_at += word.size();
                value = std::move(meant);
                return std::nullopt;
            }
        }
        return Stop { m_at, "expected a value, found " + found() };
    }

    std::optional<Stop> readNumber(Json& value)
    {
        const std::size_t start = m_at;
        const auto digits = [&] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        const bool negative = m_text[m_at] == '-';
        if (negative)
            ++m_at;
        const std::size_t wholeStart = m_at;
        const std::size_t whole = digits();
        if (whole == 0)
            return Stop { m_at, "expected a digit in a number, found " + found() };
        if (whole > 1 && m_text[wholeStart] == '0')
            return Stop { wholeStart + 1, "a number does not start with 0 unless it is 0" };
        bool integral = true;
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            integral = false;
            if (digits() == 0)
                return Stop { m_at, "expected a digit after the decimal point, found " + found() };
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            integral = false;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return Stop { m_at, "expected a digit in the exponent, found " + found() };
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        if (integral) {
            // Whole numbers too large for 64 bits are read as doubles.
            if (negative) {
                std::int64_t number = 0;
                if (std::from_chars(first, last, number).ec == std::errc()) {
                    value = Json(number);
                    return std::nullopt;
                }
            } else {
                std::uint64_t number = 0;
                if (std::from_chars(first, last, number).ec == std::errc()) {
                    value = Json(number);
                    return std::nullopt;
                }
            }
        }
        // Any other is the nearest double; one too small for a double is zero.
        double number = 0;
        const auto [end, error] = readDecimal(first, last, number);
        if (error == std::errc::result_out_of_range)
            return Stop { start, "number overflow parsing '" + std::string(first, last) + "'", JsonFault::Kind::Overflow };
        if (error != std::errc() || end != last)
            return Stop { start, "the number cannot be read" };
        value = Json(number);
        return std::nullopt;
    }

    std::optional<Stop> readText(std::string& text)
    {
        const std::size_t start = m_at;
        ++m_at; // the opening quote
        text.clear();
        for (;;) {
            if (m_at >= m_text.size())
                return Stop { m_at, "the text that starts at column " + std::to_string(columnOf(start)) + " has no closing quote" };
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return std::nullopt;
            }
            if (c < 0x20)
                return Stop { m_at, "a control character inside a text (written \\u00" + hex2(c) + " in JSON)" };
            if (c == '\\') {
                if (auto stop = readEscape(text))
                    return stop;
                continue;
            }
            if (c < 0x80) {
                text += static_cast<char>(c);
                ++m_at;
                continue;
            }
            std::size_t valid = 0;
            const std::size_t length = utf8Sequence(m_text, m_at, valid);
            if (length == 0)
                return Stop { m_at, "bytes that are no UTF-8 inside a text" };
            text.append(m_text, m_at, length);
            m_at += length;
        }
    }

    std::optional<Stop> readEscape(std::string& text)
    {
        const std::size_t start = m_at;
        ++m_at;
        if (m_at >= m_text.size())
            return Stop { m_at, "expected an escape after '\\', found the end of the text" };
        const char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text += c;
            return std::nullopt;
        case 'b':
            text += '\b';
            return std::nullopt;
        case 'f':
            text += '\f';
            return std::nullopt;
        case 'n':
            text += '\n';
            return std::nullopt;
        case 'r':
            text += '\r';
            return std::nullopt;
        case 't':
            text += '\t';
            return std::nullopt;
        case 'u':
            break;
        default:
            return Stop { start, "'\\" + std::string(1, c) + "' is no escape of JSON's" };
        }
        std::optional<unsigned> unit = hex4();
        if (!unit)
            return Stop { start, "expected four hexadecimal digits after '\\u'" };
        unsigned codePoint = *unit;
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            return Stop { start, "a second half of a surrogate pair with no first half" };
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            std::optional<unsigned> second;
            if (m_text.substr(m_at, 2) == "\\u") {
                m_at += 2;
                second = hex4();
            }
            if (!second || *second < 0xDC00 || *second > 0xDFFF)
                return Stop { start, "a first half of a surrogate pair with no second half" };
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*second - 0xDC00);
        }
        appendUtf8(text, codePoint);
        return std::nullopt;
    }

    std::optional<unsigned> hex4()
    {
        if (m_text.size() - m_at < 4)
            return std::nullopt;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, value, 16);
        if (error != std::errc() || end != m_text.data() + m_at + 4 || m_text[m_at] == '-' || m_text[m_at] == '+')
            return std::nullopt;
        m_at += 4;
        return value;
    }

    static void appendUtf8(std::string& text, unsigned codePoint)
    {
        if (codePoint < 0x80) {
            text += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            text += static_cast<char>(0xC0 | (codePoint >> 6));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            text += static_cast<char>(0xE0 | (codePoint >> 12));
            text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (codePoint >> 18));
            text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    static std::string hex2(unsigned byte)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        return { kHex[(byte >> 4) & 0xF], kHex[byte & 0xF] };
    }

    // What stands at the reading point, for a message.
    std::string found() const
    {
        if (m_at >= m_text.size())
            return "the end of the text";
        const auto c = static_cast<unsigned char>(m_text[m_at]);
        if (c > 0x20 && c < 0x7F)
            return std::string("'") + static_cast<char>(c) + "'";
        return "the byte 0x" + hex2(c);
    }

    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }

    std::size_t columnOf(std::size_t at) const
    {
        const std::size_t lineStart = m_text.rfind('\n', at == 0 ? 0 : at - 1);
        return lineStart == std::string_view::npos || at == 0 ? at + 1 : at - lineStart;
    }

    JsonFault fault(const Stop& stop) const
    {
        JsonFault fault;
        fault.kind = stop.kind;
        fault.byte = stop.at + 1;
        fault.line = 1 + static_cast<std::size_t>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(std::min(stop.at, m_text.size())), '\n'));
        fault.column = columnOf(stop.at);
        fault.what = stop.what;
        return fault;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<Open> m_open;
    std::vector<RepeatedKey> m_repeated;
};

}

JsonRead readJson(std::string_view text)
{
    return Reader(text).read();
}

}
