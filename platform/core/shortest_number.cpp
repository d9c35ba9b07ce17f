#include "platform/core/shortest_number.h"

#include "platform/json/decimal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sidethink {

namespace {

// Builds the text in a buffer of its own, so a short destination is told, not overrun.
class Text {
public:
    void put(char c) { m_text[m_length++] = c; }
    void put(std::string_view part)
    {
        std::memcpy(m_text.data() + m_length, part.data(), part.size());
        m_length += part.size();
    }
    void putWhole(long long number) { m_length = static_cast<std::size_t>(std::to_chars(m_text.data() + m_length, m_text.data() + m_text.size(), number).ptr - m_text.data()); }
    std::string_view view() const { return { m_text.data(), m_length }; }
    std::to_chars_result copyTo(char* first, char* last) const
    {
        if (static_cast<std::size_t>(last - first) < m_length)
            return { last, std::errc::value_too_large };
        std::memcpy(first, m_text.data(), m_length);
        return { first + m_length, std::errc() };
    }

private:
    // Sign, 17 digits, a point, up to four zeros after it and an exponent fit easily.
    std::array<char, 48> m_text {};
    std::size_t m_length = 0;
};

// A positive finite number's exact decimal expansion: `digits` (no leading zeros)
// times ten to the `exponent`. Every binary fraction has one, up to 767 digits long.
struct ExactDecimal {
    std::string digits;
    int exponent = 0;
};

// A whole number of any size, in base 2^32, least significant part first.
class BigWhole {
public:
    explicit BigWhole(std::uint64_t value)
        : m_parts { static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32) }
    {
    }
    void multiply(std::uint32_t by)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& part : m_parts) {
            carry += std::uint64_t { part } * by;
            part = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry)
            m_parts.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t by)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = m_parts.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | m_parts[i];
            m_parts[i] = static_cast<std::uint32_t>(current / by);
            remainder = current % by;
        }
        while (!m_parts.empty() && m_parts.back() == 0)
            m_parts.pop_back();
        return static_cast<std::uint32_t>(remainder);
    }
    bool zero() const { return m_parts.empty(); }

private:
    std::vector<std::uint32_t> m_parts;
};

ExactDecimal exactDecimal(double value)
{
    int power = 0;
    const double fraction = std::frexp(value, &power);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    power -= 53;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++power;
    }
    BigWhole whole(mantissa);
    ExactDecimal exact;
    if (power >= 0) {
        for (; power >= 31; power -= 31)
            whole.multiply(1u << 31);
        whole.multiply(1u << power);
    } else {
        // m / 2^k is m * 5^k tenths to the k.
        exact.exponent = power;
        for (; power <= -13; power += 13)
            whole.multiply(1220703125); // 5^13
        for (; power < 0; ++power)
            whole.multiply(5);
    }
    std::string reversed;
    while (!whole.zero()) {
        std::uint32_t group = whole.divide(1000000000);
        for (int digit = 0; digit < 9; ++digit, group /= 10)
            reversed.push_back(static_cast<char>('0' + group % 10));
    }
    while (reversed.size() > 1 && reversed.back() == '0')
        reversed.pop_back();
    exact.digits.assign(reversed.rbegin(), reversed.rend());
    return exact;
}

// The exact digits rounded to `precision` significant ones, half to even as printf
// rounds, trailing zeros dropped; `leading` becomes the first digit's power of ten.
std::string rounded(const ExactDecimal& exact, std::size_t precision, int& leading)
{
    leading = static_cast<int>(exact.digits.size()) - 1 + exact.exponent;
    std::string kept = exact.digits.substr(0, precision);
    if (exact.digits.size() > precision) {
        const char next = exact.digits[precision];
        const bool beyondHalf = exact.digits.find_first_not_of('0', precision + 1) != std::string::npos;
        const bool up = next > '5' || (next == '5' && (beyondHalf || (kept.back() - '0') % 2 == 1));
        if (up) {
            std::size_t at = kept.size();
            while (at > 0 && kept[at - 1] == '9')
                kept[--at] = '0';
            if (at == 0) {
                kept.insert(kept.begin(), '1');
                kept.pop_back();
                ++leading;
            } else {
                ++kept[at - 1];
            }
        }
    }
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    return kept;
}

// `digits` with the first at ten to the `leading`, as "%g" at `precision` writes
// it: in full when `leading` lies from -4 to below the precision.
void layOut(Text& text, std::string_view digits, int leading, int precision)
{
    if (leading >= -4 && leading < precision) {
        if (leading < 0) {
            text.put("0.");
            for (int zero = leading + 1; zero < 0; ++zero)
                text.put('0');
            text.put(digits);
            return;
        }
        const std::size_t whole = static_cast<std::size_t>(leading) + 1;
        text.put(digits.substr(0, whole));
        for (std::size_t zero = digits.size(); zero < whole; ++zero)
            text.put('0');
        if (whole < digits.size()) {
            text.put('.');
            text.put(digits.substr(whole));
        }
        return;
    }
    text.put(digits[0]);
    if (digits.size() > 1) {
        text.put('.');
        text.put(digits.substr(1));
    }
    text.put(leading < 0 ? "e-" : "e+");
    const int power = leading < 0 ? -leading : leading;
    if (power < 10)
        text.put('0');
    text.putWhole(power);
}

template <typename Number>
Number readBack(std::string_view text)
{
    Number back = 0;
    readDecimal(text.data(), text.data() + text.size(), back);
    return back;
}

// The fewest digits that read back as `value` (positive and finite).
template <typename Number>
void putFewestDigits(Text& text, Number value)
{
    const ExactDecimal exact = exactDecimal(static_cast<double>(value));
    for (int precision = 1;; ++precision) {
        int leading = 0;
        const std::string digits = rounded(exact, static_cast<std::size_t>(precision), leading);
        Text tried;
        layOut(tried, digits, leading, precision);
        if (readBack<Number>(tried.view()) == value || precision >= 17) {
            text.put(tried.view());
            return;
        }
    }
}

template <typename Number>
std::to_chars_result shortest(char* first, char* last, Number value)
{
    Text text;
    if (std::isnan(value)) {
        text.put("nan");
    } else if (std::isinf(value)) {
        text.put(value < 0 ? "-inf" : "inf");
    } else if (value == std::trunc(value) && std::fabs(value) < Number(1e15)) {
        if (std::signbit(value))
            text.put('-');
        text.putWhole(static_cast<long long>(std::fabs(value)));
    } else {
        if (std::signbit(value))
            text.put('-');
        putFewestDigits(text, std::fabs(value));
    }
    return text.copyTo(first, last);
}

}

std::to_chars_result writeShortest(char* first, char* last, double value) { return shortest(first, last, value); }
std::to_chars_result writeShortest(char* first, char* last, float value) { return shortest(first, last, value); }

}
