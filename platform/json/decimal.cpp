#include "platform/json/decimal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace sidethink {

namespace {

// A decimal number as a list of digits, 0.d1d2d3... times ten to `point`, which is
// multiplied and divided by powers of two in place until its binary digits can be
// taken off whole. Digits beyond the list's room only matter as being there, which
// `cut` keeps (it decides a tie).
class Digits {
public:
    static constexpr int kRoom = 800;
    // The largest power of two shifted at once: a digit times 2^60 plus a carry fits 64 bits.
    static constexpr int kLargestShift = 60;

    int count = 0;
    int point = 0;
    bool cut = false;
    std::array<std::uint8_t, kRoom> digit {};

    void shift(int bits)
    {
        for (; bits > kLargestShift; bits -= kLargestShift)
            shiftLeft(kLargestShift);
        for (; bits < -kLargestShift; bits += kLargestShift)
            shiftRight(kLargestShift);
        if (bits > 0)
            shiftLeft(bits);
        else if (bits < 0)
            shiftRight(-bits);
    }

    // The whole part, rounded half to even by the digits after it.
    std::uint64_t roundedWhole() const
    {
        if (point > 20)
            return ~std::uint64_t { 0 };
        std::uint64_t whole = 0;
        int i = 0;
        for (; i < point && i < count; ++i)
            whole = whole * 10 + digit[static_cast<std::size_t>(i)];
        for (; i < point; ++i)
            whole *= 10;
        if (roundsUp(point))
            ++whole;
        return whole;
    }

private:
    bool roundsUp(int at) const
    {
        if (at < 0 || at >= count)
            return false;
        const std::uint8_t next = digit[static_cast<std::size_t>(at)];
        if (next == 5 && at + 1 == count) {
            // Exactly half, unless digits were cut: to even.
            if (cut)
                return true;
            return at > 0 && digit[static_cast<std::size_t>(at - 1)] % 2 == 1;
        }
        return next >= 5;
    }

    void trim()
    {
        while (count > 0 && digit[static_cast<std::size_t>(count - 1)] == 0)
            --count;
        if (count == 0)
            point = 0;
    }

    // Times 2^bits, from the last digit to the first.
    void shiftLeft(int bits)
    {
        // Room for the digits and the up to 19 a shift adds before them.
        std::array<std::uint8_t, kRoom + 20> made {};
        std::size_t write = made.size();
        std::uint64_t carry = 0;
        for (int read = count - 1; read >= 0; --read) {
            carry += std::uint64_t { digit[static_cast<std::size_t>(read)] } << bits;
            made[--write] = static_cast<std::uint8_t>(carry % 10);
            carry /= 10;
        }
        while (carry > 0) {
            made[--write] = static_cast<std::uint8_t>(carry % 10);
            carry /= 10;
        }
        const int length = static_cast<int>(made.size() - write);
        point += length - count;
        count = length < kRoom ? length : kRoom;
        for (int i = count; i < length; ++i)
            if (made[write + static_cast<std::size_t>(i)] != 0)
                cut = true;
        std::memcpy(digit.data(), made.data() + write, static_cast<std::size_t>(count));
        trim();
    }

    // Divided by 2^bits, from the first digit on.
    void shiftRight(int bits)
    {
        const std::uint64_t mask = (std::uint64_t { 1 } << bits) - 1;
        int read = 0;
        std::uint64_t remainder = 0;
        // The first digit of the quotient comes once the remainder reaches 2^bits.
        for (; (remainder >> bits) == 0; ++read) {
            if (read >= count) {
                if (remainder == 0) {
                    count = 0;
                    return;
                }
                while ((remainder >> bits) == 0) {
                    remainder *= 10;
                    ++read;
                }
                break;
            }
            remainder = remainder * 10 + digit[static_cast<std::size_t>(read)];
        }
        point -= read - 1;
        int write = 0;
        for (; read < count; ++read) {
            const std::uint64_t quotient = remainder >> bits;
            remainder &= mask;
            digit[static_cast<std::size_t>(write++)] = static_cast<std::uint8_t>(quotient);
            remainder = remainder * 10 + digit[static_cast<std::size_t>(read)];
        }
        while (remainder > 0) {
            const std::uint64_t quotient = remainder >> bits;
            remainder &= mask;
            if (write < kRoom)
                digit[static_cast<std::size_t>(write++)] = static_cast<std::uint8_t>(quotient);
            else if (quotient > 0)
                cut = true;
            remainder *= 10;
        }
        count = write;
        trim();
    }
};

// The bits of the nearest binary floating-point number with `mantissaBits` stored
// bits of fraction and `exponentBits` of exponent: Nigel Tao's and Go's simple
// decimal conversion, which scales by powers of two until the number lies in
// [1/2, 1), then takes its bits off whole. False when it is too large.
bool nearestBits(Digits& number, int mantissaBits, int exponentBits, std::uint64_t& bits)
{
    const int bias = -(1 << (exponentBits - 1)) + 1;
    const int largestBiased = (1 << exponentBits) - 1;
    bits = 0;
    if (number.count == 0)
        return true;
    if (number.point > 310)
        return false;
    if (number.point < -330)
        return true;
    // How far one step may shift for a given power of ten still to cancel.
    constexpr std::array<int, 9> kPowers { 1, 3, 6, 9, 13, 16, 19, 23, 26 };
    const auto step = [&](int power) { return power < static_cast<int>(kPowers.size()) ? kPowers[static_cast<std::size_t>(power)] : 27; };
    int exponent = 0;
    while (number.point > 0) {
        const int by = step(number.point);
        number.shift(-by);
        exponent += by;
    }
    while (number.point < 0 || (number.point == 0 && number.digit[0] < 5)) {
        const int by = step(-number.point);
        number.shift(by);
        exponent -= by;
    }
    // [1/2, 1) is [1, 2) an exponent lower.
    --exponent;
    if (exponent < bias + 1) {
        const int by = bias + 1 - exponent;
        number.shift(-by);
        exponent += by;
    }
    if (exponent - bias >= largestBiased)
        return false;
    number.shift(1 + mantissaBits);
    std::uint64_t mantissa = number.roundedWhole();
    if (mantissa == (std::uint64_t { 2 } << mantissaBits)) {
        // Rounding carried into a new bit.
        mantissa >>= 1;
        ++exponent;
        if (exponent - bias >= largestBiased)
            return false;
    }
    if ((mantissa & (std::uint64_t { 1 } << mantissaBits)) == 0)
        exponent = bias; // below the smallest normal number
    bits = (mantissa & ((std::uint64_t { 1 } << mantissaBits) - 1))
        | (static_cast<std::uint64_t>((exponent - bias) & largestBiased) << mantissaBits);
    return true;
}

template <typename Number>
std::from_chars_result read(const char* first, const char* last, Number& value)
{
    const char* at = first;
    const bool negative = at < last && *at == '-';
    if (negative)
        ++at;
    Digits number;
    bool anyDigit = false;
    bool pointSeen = false;
    for (; at < last; ++at) {
        if (*at == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (*at < '0' || *at > '9')
            break;
        anyDigit = true;
        const auto figure = static_cast<std::uint8_t>(*at - '0');
        if (figure == 0 && number.count == 0) {
            // Zeros before the first figure that counts only move the point.
            if (pointSeen)
                --number.point;
            continue;
        }
        if (!pointSeen)
            ++number.point;
        if (number.count < Digits::kRoom)
            number.digit[static_cast<std::size_t>(number.count++)] = figure;
        else if (figure != 0)
            number.cut = true;
    }
    if (!anyDigit)
        return { first, std::errc::invalid_argument };
    if (at < last && (*at == 'e' || *at == 'E')) {
        const char* exponentAt = at + 1;
        const bool down = exponentAt < last && *exponentAt == '-';
        if (exponentAt < last && (*exponentAt == '-' || *exponentAt == '+'))
            ++exponentAt;
        if (exponentAt < last && *exponentAt >= '0' && *exponentAt <= '9') {
            int exponent = 0;
            for (; exponentAt < last && *exponentAt >= '0' && *exponentAt <= '9'; ++exponentAt)
                if (exponent < 100000)
                    exponent = exponent * 10 + (*exponentAt - '0');
            number.point += down ? -exponent : exponent;
            at = exponentAt;
        }
    }
    while (number.count > 0 && number.digit[static_cast<std::size_t>(number.count - 1)] == 0)
        --number.count;
    if (number.count == 0)
        number.point = 0;

    constexpr bool isDouble = std::is_same_v<Number, double>;
    std::uint64_t bits = 0;
    if (!nearestBits(number, isDouble ? 52 : 23, isDouble ? 11 : 8, bits))
        return { at, std::errc::result_out_of_range };
    if constexpr (isDouble)
        value = std::bit_cast<Number>(bits | (std::uint64_t { negative } << 63));
    else
        value = std::bit_cast<Number>(static_cast<std::uint32_t>(bits | (std::uint64_t { negative } << 31)));
    return { at, std::errc() };
}

}

std::from_chars_result readDecimal(const char* first, const char* last, double& value) { return read(first, last, value); }
std::from_chars_result readDecimal(const char* first, const char* last, float& value) { return read(first, last, value); }

}
