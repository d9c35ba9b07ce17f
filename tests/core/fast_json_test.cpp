#include "platform/core/fast_json.h"
#include "platform/core/parse_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {
namespace {

using nlohmann::json;
using namespace std::string_literals;
using namespace std::string_view_literals;

// json's == calls 1 and 1.0 equal and 0.0 and -0.0 too; the game reads kinds and
// signs, so every node is compared by kind and floats bit for bit.
testing::AssertionResult sameDocument(const json& fast, const json& reference, const std::string& where = "top")
{
    if (fast.type() != reference.type())
        return testing::AssertionFailure() << where << ": " << fast.type_name() << " instead of " << reference.type_name();
    if (fast.is_object()) {
        if (fast.size() != reference.size())
            return testing::AssertionFailure() << where << ": " << fast.size() << " keys instead of " << reference.size();
        for (const auto& [key, value] : reference.items()) {
            const auto found = fast.find(key);
            if (found == fast.end())
                return testing::AssertionFailure() << where << ": key \"" << key << "\" missing";
            if (auto same = sameDocument(*found, value, where + "." + key); !same)
                return same;
        }
        return testing::AssertionSuccess();
    }
    if (fast.is_array()) {
        if (fast.size() != reference.size())
            return testing::AssertionFailure() << where << ": " << fast.size() << " items instead of " << reference.size();
        for (std::size_t i = 0; i < reference.size(); ++i)
            if (auto same = sameDocument(fast[i], reference[i], where + "[" + std::to_string(i) + "]"); !same)
                return same;
        return testing::AssertionSuccess();
    }
    if (fast.is_number_float()) {
        if (std::bit_cast<std::uint64_t>(fast.get<double>()) != std::bit_cast<std::uint64_t>(reference.get<double>()))
            return testing::AssertionFailure() << where << ": " << fast.dump() << " instead of " << reference.dump();
        return testing::AssertionSuccess();
    }
    if (fast != reference)
        return testing::AssertionFailure() << where << ": " << fast.dump() << " instead of " << reference.dump();
    return testing::AssertionSuccess();
}

void expectSameAsNlohmann(std::string_view text)
{
    const auto fast = readJsonFast(text);
    ASSERT_TRUE(fast.has_value()) << "the fast reader gave up on a valid document";
    EXPECT_TRUE(sameDocument(*fast, json::parse(text)));
}

std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(FastJson, ReadsEveryContentFileAsNlohmannDoes)
{
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SIDETHINK_SOURCE_DIR) / "content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        expectSameAsNlohmann(text.str());
        ++files;
    }
    EXPECT_GT(files, 0) << "no content files found";
}

TEST(FastJson, ReadsTrickyValidDocumentsAsNlohmannDoes)
{
    const std::vector<std::string> documents {
        "0", "-0", "7", "-7", "0.0", "-0.0", "1E-3", "1e+2", "2.5e-3", "123.456e7",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "-18446744073709551616",
        "123456789012345678901234567890", "0.1", "0.30000000000000004", "1.7976931348623157e308",
        "2.2250738585072014e-308", "4.9e-324", "1.00000000000000011102230246251565404236316680908203125",
        "true", "false", "null", "\"\"", "[]", "{}", "[[], {}, [{}]]", " \t\r\n[ 1 , 2 ]\n\t ",
        R"("\" \\ \/ \b \f \n \r \t")", R"("\u0041\u00e9\u20AC\uffff")", R"("a\u0000b")",
        R"("\ud83d\ude00 \uD834\uDD1E")", "\"😀 café ✓ \x7f\"", R"({"ключ": 1, "😀": [true, null], "": ""})",
        R"({"b": 1, "a": 2, "c": {"z": -1.5, "y": [1, -1, 1.0]}})", nested(kDeepestJsonNesting),
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text.substr(0, 80));
        expectSameAsNlohmann(text);
    }
}

struct DoubtfulCase {
    std::string text;
    bool nlohmannAccepts; // the fast reader leaves it to nlohmann all the same
};

TEST(FastJson, LeavesInvalidOrDoubtfulDocumentsToNlohmann)
{
    const std::vector<DoubtfulCase> cases {
        { "", false }, { "   ", false }, { "[1, 2,]", false }, { R"({"a": 1,})", false }, { "[1 2]", false },
        { R"({"a" 1})", false }, { R"({a: 1})", false }, { "[1", false }, { R"({"a": 1)", false },
        { "01", false }, { "-01", false }, { "1.", false }, { ".5", false }, { "1e", false }, { "+1", false },
        { "-", false }, { "0x10", false }, { "NaN", false }, { "tru", false }, { "nulls", false },
        { R"("\x")", false }, { R"("\u12")", false }, { R"("\u12G4")", false }, { R"("\ud83d")", false },
        { R"("\ud83d\u0041")", false }, { R"("\ude00")", false }, { R"("abc)", false },
        { "\"a\tb\"", false }, { "\"a\nb\"", false }, { "\"a\0b\""s, false }, { "\"\x1f\"", false },
        { "\"\x80\"", false }, { "\"\xC0\xAF\"", false }, { "\"\xC1\xBF\"", false }, { "\"\xE0\x9F\xBF\"", false },
        { "\"\xED\xA0\x80\"", false }, { "\"\xF0\x8F\xBF\xBF\"", false }, { "\"\xF4\x90\x80\x80\"", false },
        { "\"\xF5\x80\x80\x80\"", false }, { "\"\xE2\x82\"", false }, { "\"\xFF\"", false }, { "\"\xF0\x9F\x98\"", false },
        { "{} x", false }, { "[] []", false }, { "1 2", false }, { "{}\v", false },
        { "1e400", false }, { "-1e400", false }, { std::string(400, '9'), false },
        { R"({"a": 1, "a": 2})", true }, { nested(kDeepestJsonNesting + 1), true }, { "\xEF\xBB\xBF{}", true }, { "1e-400", true },
        { "{}\0 nlohmann stops reading at a zero byte"s, true },
    };
    for (const DoubtfulCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 80)));
        EXPECT_FALSE(readJsonFast(c.text).has_value());
        EXPECT_EQ(json::accept(c.text), c.nlohmannAccepts);
    }
}

}
}
