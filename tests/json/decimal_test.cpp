#include "platform/json/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace sidethink {
namespace {

// What this machine's C library reads, which is exact: the number the browser's
// game reads must be the same, bit for bit.
template <typename Number>
void readsAsTheCLibraryDoes(const std::string& text)
{
    errno = 0;
    const Number expected = std::is_same_v<Number, float> ? static_cast<Number>(std::strtof(text.c_str(), nullptr)) : static_cast<Number>(std::strtod(text.c_str(), nullptr));
    const bool overflow = errno == ERANGE && std::isinf(expected);
    Number read = 7;
    const auto [end, error] = readDecimal(text.data(), text.data() + text.size(), read);
    if (overflow) {
        EXPECT_EQ(error, std::errc::result_out_of_range) << text;
        EXPECT_EQ(read, 7) << text;
        return;
    }
    EXPECT_EQ(error, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    using Bits = std::conditional_t<std::is_same_v<Number, float>, std::uint32_t, std::uint64_t>;
    EXPECT_EQ(std::bit_cast<Bits>(read), std::bit_cast<Bits>(expected)) << text << " read as " << read << ", not " << expected;
}

TEST(Decimal, ReadsTheNearestNumberAsTheCLibraryDoes)
{
    const std::string edges[] = {
        "0", "-0", "0.0", "1", "-1", "0.1", "0.3", "1.5", "123456789", "1e22", "1e23", "9007199254740993", "9007199254740992.5",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "1e-324", "1e-400", "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "1e309", "-1e400", "1e99999999", "1e-99999999", "3.4028234663852886e38", "3.4028235677973366e38", "1.4e-45", "7e-46",
        "0.000000000000000000000000000000000000000000001", "00000.5", "5.", ".5", "1E5", "1e+5", "1e-5",
        "89255.0e-22", "4.35679e-10", "7.038531e-26", "9.5e-7",
        // More digits than the reader keeps: the cut ones still decide a tie.
        "9007199254740993" + std::string(900, '0') + "1e-900", "9007199254740993" + std::string(900, '0') + "e-900",
        "0." + std::string(1000, '0') + "1e1000",
    };
    for (const std::string& edge : edges) {
        readsAsTheCLibraryDoes<double>(edge);
        readsAsTheCLibraryDoes<float>(edge);
    }

    std::mt19937_64 random(20270102);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        const int digits = static_cast<int>(random() % 20);
        std::snprintf(text, sizeof text, "%.*e", digits, value);
        readsAsTheCLibraryDoes<double>(text);
        readsAsTheCLibraryDoes<float>(text);
        std::snprintf(text, sizeof text, "%.17g", value);
        readsAsTheCLibraryDoes<double>(text);
    }
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 100000000000ull) + "." + std::to_string(random());
        readsAsTheCLibraryDoes<double>(digits + "e" + std::to_string(static_cast<int>(random() % 700) - 350));
        readsAsTheCLibraryDoes<float>(digits + "e" + std::to_string(static_cast<int>(random() % 90) - 45));
    }
}

TEST(Decimal, ReadsOnlyADecimalNumber)
{
    for (const char* text : { "", "-", ".", "-.", "e5", "+1", " 1", "inf", "nan", "0x10" }) {
        double read = 7;
        const std::string_view view(text);
        const auto [end, error] = readDecimal(view.data(), view.data() + view.size(), read);
        if (view == "+1" || view == " 1" || view.empty() || view == "-" || view == "." || view == "-." || view == "e5" || view == "inf" || view == "nan") {
            EXPECT_EQ(error, std::errc::invalid_argument) << text;
            EXPECT_EQ(read, 7) << text;
        } else {
            EXPECT_EQ(error, std::errc()) << text;
            EXPECT_EQ(end, view.data() + 1) << text; // "0x10" reads as 0, up to the x
        }
    }
    double read = 0;
    const std::string_view stops = "2.5e3x";
    EXPECT_EQ(readDecimal(stops.data(), stops.data() + stops.size(), read).ptr, stops.data() + 5);
    EXPECT_EQ(read, 2500);
    const std::string_view noExponent = "2.5e+";
    EXPECT_EQ(readDecimal(noExponent.data(), noExponent.data() + noExponent.size(), read).ptr, noExponent.data() + 3);
    EXPECT_EQ(read, 2.5);
}

}
}
