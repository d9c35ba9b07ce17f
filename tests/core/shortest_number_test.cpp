#include "platform/core/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

// The browser build writes floating-point numbers with writeShortest, where its
// standard library has no to_chars for them; it used to search printf's "%g" for
// the fewest digits that read back. The text must be what that search gave.
namespace sidethink {
namespace {

template <typename Number>
std::string shortestOf(Number value)
{
    char text[64];
    const auto written = writeShortest(text, text + sizeof text, value);
    EXPECT_EQ(written.ec, std::errc()) << value;
    return std::string(text, written.ptr);
}

template <typename Number>
Number readBack(const std::string& text)
{
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

// The search printf gave: whole numbers below 1e15 in full, otherwise the fewest
// "%g" digits that read back as the same number.
template <typename Number>
std::string fewestPrintfDigits(Number value)
{
    char text[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (readBack<Number>(text) == value)
            break;
    }
    return text;
}

TEST(ShortestNumber, WritesTheFewestDigitsInPrintfsLayout)
{
    const std::pair<double, const char*> doubles[] = {
        { 0, "0" },
        { -0.0, "-0" },
        { -5, "-5" },
        { 0.1, "0.1" },
        { 1.5, "1.5" },
        { -1234.5, "-1234.5" },
        { 0.00015, "0.00015" },
        { 0.000015, "1.5e-05" },
        { 123456789.25, "123456789.25" },
        { 999999999999999, "999999999999999" },
        { 1e15, "1e+15" },
        { 1.5e15, "1.5e+15" },
        { 1e20, "1e+20" },
        { 1e-300, "1e-300" },
        { 5e-324, "5e-324" },
        { std::numeric_limits<double>::max(), "1.7976931348623157e+308" },
        { std::numeric_limits<double>::infinity(), "inf" },
        { -std::numeric_limits<double>::infinity(), "-inf" },
        { std::numeric_limits<double>::quiet_NaN(), "nan" },
    };
    for (const auto& [value, expected] : doubles)
        EXPECT_EQ(shortestOf(value), expected);
    const std::pair<float, const char*> floats[] = {
        { 0.1f, "0.1" },
        { -2.75f, "-2.75" },
        { 123456.5f, "123456.5" },
        { 1234567.5f, "1234567.5" },
        { 3e-7f, "3e-07" },
        { std::numeric_limits<float>::max(), "3.4028235e+38" },
    };
    for (const auto& [value, expected] : floats)
        EXPECT_EQ(shortestOf(value), expected);
}

TEST(ShortestNumber, MatchesThePrintfSearchAndReadsBackForAnyNumber)
{
    std::mt19937_64 random(26);
    for (int round = 0; round < 10000; ++round) {
        const double anyDouble = std::bit_cast<double>(random());
        const float anyFloat = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Numbers as the game's content writes them: a few digits at some scale.
        const double written = static_cast<double>(static_cast<std::int64_t>(random() % 200001) - 100000) / std::pow(10.0, static_cast<double>(random() % 7));
        for (const double value : { anyDouble, written }) {
            if (std::isnan(value))
                continue;
            const std::string text = shortestOf(value);
            EXPECT_EQ(readBack<double>(text), value) << text;
            EXPECT_EQ(text, fewestPrintfDigits(value));
        }
        if (!std::isnan(anyFloat)) {
            const std::string text = shortestOf(anyFloat);
            EXPECT_EQ(readBack<float>(text), anyFloat) << text;
            EXPECT_EQ(text, fewestPrintfDigits(anyFloat));
        }
    }
}

TEST(ShortestNumber, SaysSoWhenTheTextDoesNotFit)
{
    char text[3];
    const auto written = writeShortest(text, text + sizeof text, 1.25);
    EXPECT_EQ(written.ec, std::errc::value_too_large);
    EXPECT_EQ(written.ptr, text + sizeof text);
    EXPECT_EQ(writeShortest(text, text + sizeof text, 1.5).ec, std::errc());
}

}
}
