#include "platform/core/fast_json.h"

#include "platform/core/hex_digit.h"
#include "platform/core/parse_json.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace sidethink {

namespace {

using nlohmann::json;

// Deeper documents are left to the careful reader, which refuses them with a message.
constexpr int kDeepestNesting = kDeepestJsonNesting;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_at(text.data())
        , m_end(text.data() + text.size())
    {
    }

    std::optional<json> document()
    {
        json value;
        skipWhitespace();
        if (!readValue(value, 0))
            return std::nullopt;
        skipWhitespace();
        if (m_at != m_end)
            return std::nullopt;
        return value;
    }

private:
    const char* m_at;
    const char* m_end;

    void skipWhitespace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool take(char expected)
    {
        if (m_at == m_end || *m_at != expected)
            return false;
        ++m_at;
        return true;
    }

    bool atDigit() const
    {
        return m_at != m_end && isDigit(*m_at);
    }

    bool readValue(json& out, int depth)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!readString(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return readWord("true", true, out);
        case 'f':
            return readWord("false", false, out);
        case 'n':
            return readWord("null", nullptr, out);
        default:
            return readNumber(out);
        }
    }

    bool readWord(std::string_view word, json value, json& out)
    {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        out = std::move(value);
        return true;
    }

    bool readObject(json& out, int depth)
    {
        if (depth > kDeepestNesting)
            return false;
        ++m_at;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skipWhitespace();
        if (take('}'))
            return true;
        for (;;) {
            std::string key;
            if (m_at == m_end || *m_at != '"' || !readString(key))
                return false;
            skipWhitespace();
            if (!take(':'))
                return false;
            skipWhitespace();
            // nlohmann keeps the last of two equal keys; a content file with one
            // is better left to it than silently guessed at here.
            auto [member, added] = members.try_emplace(std::move(key));
            if (!added || !readValue(member->second, depth))
                return false;
            skipWhitespace();
            if (take('}'))
                return true;
            if (!take(','))
                return false;
            skipWhitespace();
        }
    }

    bool readArray(json& out, int depth)
    {
        if (depth > kDeepestNesting)
            return false;
        ++m_at;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        skipWhitespace();
        if (take(']'))
            return true;
        for (;;) {
            if (!readValue(items.emplace_back(), depth))
                return false;
            skipWhitespace();
            if (take(']'))
                return true;
            if (!take(','))
                return false;
            skipWhitespace();
        }
    }

    // The decoded text is never longer than what is written between the quotes,
    // so that length is all the string ever needs.
    std::size_t writtenLength() const
    {
        const char* at = m_at;
        while (at != m_end && *at != '"')
            at += (*at == '\\' && at + 1 != m_end) ? 2 : 1;
        return static_cast<std::size_t>(at - m_at);
    }

    bool readString(std::string& out)
    {
        ++m_at;
        out.reserve(writtenLength());
        for (;;) {
            const char* run = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\' && static_cast<unsigned char>(*m_at) >= 0x20
                && static_cast<unsigned char>(*m_at) < 0x80)
                ++m_at;
            out.append(run, m_at);
            if (m_at == m_end)
                return false;
            if (*m_at == '"') {
                ++m_at;
                return true;
            }
            if (*m_at == '\\') {
                if (!readEscape(out))
                    return false;
            } else if (static_cast<unsigned char>(*m_at) < 0x20 || !copyUtf8Sequence(out)) {
                return false;
            }
        }
    }

    bool readEscape(std::string& out)
    {
        ++m_at;
        if (m_at == m_end)
            return false;
        switch (*m_at++) {
        case '"': out.push_back('"'); return true;
        case '\\': out.push_back('\\'); return true;
        case '/': out.push_back('/'); return true;
        case 'b': out.push_back('\b'); return true;
        case 'f': out.push_back('\f'); return true;
        case 'n': out.push_back('\n'); return true;
        case 'r': out.push_back('\r'); return true;
        case 't': out.push_back('\t'); return true;
        case 'u': return readUnicodeEscape(out);
        default: return false;
        }
    }

    bool readHex4(std::uint32_t& code)
    {
        if (m_end - m_at < 4)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(*m_at++);
            if (digit < 0)
                return false;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // Characters beyond the first plane come as a high and a low surrogate; either
    // one alone is no character at all.
    bool readUnicodeEscape(std::string& out)
    {
        std::uint32_t code = 0;
        if (!readHex4(code) || (code >= 0xDC00 && code <= 0xDFFF))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !readHex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Only well-formed UTF-8 passes, as in nlohmann: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    bool copyUtf8Sequence(std::string& out)
    {
        const auto lead = static_cast<unsigned char>(*m_at);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (m_end - m_at < length)
            return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(m_at[i]);
            if (next < low || next > high)
                return false;
            low = 0x80;
            high = 0xBF;
        }
        out.append(m_at, static_cast<std::size_t>(length));
        m_at += length;
        return true;
    }

    void skipDigits()
    {
        while (atDigit())
            ++m_at;
    }

    // Whole numbers keep nlohmann's kinds: unsigned when not negative, signed when
    // negative, and a double once they outgrow 64 bits.
    bool readNumber(json& out)
    {
        const char* start = m_at;
        take('-');
        if (take('0')) {
        } else if (atDigit()) {
            skipDigits();
        } else {
            return false;
        }
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!atDigit())
                return false;
            skipDigits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            whole = false;
            ++m_at;
            if (!take('+'))
                take('-');
            if (!atDigit())
                return false;
            skipDigits();
        }
        if (whole) {
            if (*start == '-') {
                std::int64_t value = 0;
                if (std::from_chars(start, m_at, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, m_at, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            }
        }
        // Out of range covers overflow, which nlohmann refuses with its own
        // message, and underflow, whose rounding is left to it as well.
        double value = 0;
        const auto [end, failed] = std::from_chars(start, m_at, value);
        if (failed != std::errc() || end != m_at)
            return false;
        out = value;
        return true;
    }
};

}

std::optional<nlohmann::json> readJsonFast(std::string_view text)
{
    return Reader(text).document();
}

}
