#include "platform/json/json.h"
#include "platform/json/json_text.h"
#include "platform/json/decimal.h"

#include <charconv>
#include <cmath>

namespace sidethink {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// A large whole number may come from to_chars laid out in full, every digit exact
// ("18446744073709551616"): cut to the fewest digits that still read back as
// `number`, `n` being where the decimal point falls after the first digit.
void fewestDigits(std::string& digits, int& n, double number)
{
    for (std::size_t precision = 1; precision < digits.size(); ++precision) {
        std::string kept = digits.substr(0, precision);
        int keptN = n;
        if (digits[precision] >= '5') {
            std::size_t at = kept.size();
            while (at > 0 && kept[at - 1] == '9')
                kept[--at] = '0';
            if (at == 0) {
                kept.insert(kept.begin(), '1');
                ++keptN;
            } else {
                ++kept[at - 1];
            }
        }
        const std::string text = "0." + kept + "e" + std::to_string(keptN);
        double back = 0;
        readDecimal(text.data(), text.data() + text.size(), back);
        if (back == number) {
            while (kept.size() > 1 && kept.back() == '0')
                kept.pop_back();
            digits = kept;
            n = keptN;
            return;
        }
    }
}

void appendNumber(std::string& out, double number)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    if (number == 0) {
        out += std::signbit(number) ? "-0.0" : "0.0";
        return;
    }
    char written[64];
    const auto end = std::to_chars(written, written + sizeof written, number).ptr;
    // The fewest digits that read back, however to_chars laid them out; laid out
    // again below: in full from 1e-4 to below 1e15, a whole one with ".0", else
    // with an exponent of at least two digits.
    std::string digits;
    int point = 0; // where the decimal point falls after the first digit of `digits`
    bool pointSeen = false;
    int exponent = 0;
    const char* at = written;
    if (*at == '-') {
        out += '-';
        ++at;
    }
    for (; at < end && *at != 'e'; ++at) {
        if (*at == '.') {
            pointSeen = true;
            continue;
        }
        if (digits.empty() && *at == '0') {
            if (pointSeen)
                --point;
            continue;
        }
        digits += *at;
        if (!pointSeen)
            ++point;
    }
    if (at < end)
        std::from_chars(at[1] == '+' ? at + 2 : at + 1, end, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int n = point + exponent;
    if (digits.size() > 17)
        fewestDigits(digits, n, number < 0 ? -number : number);
    const int count = static_cast<int>(digits.size());
    if (count <= n && n <= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(n - count), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        const int power = n - 1;
        out += power < 0 ? "e-" : "e+";
        const int magnitude = power < 0 ? -power : power;
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    }
}

template <typename Whole>
void appendWhole(std::string& out, Whole number)
{
    char written[24];
    out.append(written, std::to_chars(written, written + sizeof written, number).ptr);
}

void newLine(std::string& out, int indent, int depth)
{
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// Each step writes one value whole or one part of a list or object, kept on a
// stack of our own so that no depth of nesting can run out the call stack.
struct Step {
    const Json* value;
    std::size_t next; // the item or member to write next, for lists and objects
};

}

std::size_t utf8Sequence(std::string_view text, std::size_t at, std::size_t& valid)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    valid = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else {
        valid = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || byte(at + i) < low || byte(at + i) > high) {
            valid = i;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

void appendJsonText(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            std::size_t valid = 0;
            const std::size_t length = utf8Sequence(text, i, valid);
            if (length == 0) {
                out += kReplacement;
                i += valid;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    out += '"';
}

std::string Json::dump(int indent) const
{
    std::string out;
    std::vector<Step> stack { { this, 0 } };
    while (!stack.empty()) {
        Step& step = stack.back();
        const Json& value = *step.value;
        const int depth = static_cast<int>(stack.size());
        if (value.isArray() || value.isObject()) {
            const bool isArray = value.isArray();
            const std::size_t count = value.size();
            if (step.next == 0)
                out += isArray ? '[' : '{';
            if (step.next == count) {
                if (count > 0 && indent >= 0)
                    newLine(out, indent, depth - 1);
                out += isArray ? ']' : '}';
                stack.pop_back();
                continue;
            }
            if (step.next > 0)
                out += ',';
            if (indent >= 0)
                newLine(out, indent, depth);
            const Json* inner = nullptr;
            if (isArray) {
                inner = &value[step.next];
            } else {
                const JsonMember& member = value.members()[step.next];
                appendJsonText(out, member.key);
                out += indent >= 0 ? ": " : ":";
                inner = &member.value;
            }
            ++step.next;
            stack.push_back({ inner, 0 });
            continue;
        }
        switch (value.kind()) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::Bool:
            out += value.m_bool ? "true" : "false";
            break;
        case Kind::Integer:
            appendWhole(out, value.m_integer);
            break;
        case Kind::Unsigned:
            appendWhole(out, value.m_unsigned);
            break;
        case Kind::Float:
            appendNumber(out, value.m_float);
            break;
        default:
            appendJsonText(out, *value.m_text);
            break;
        }
        stack.pop_back();
    }
    return out;
}

}
