#include "platform/json/json.h"
#include "platform/json/json_read.h"
#include "platform/json/json_text.h"
#include "platform/prefs/store_format.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace sidethink {
namespace {

namespace fs = std::filesystem;

Json readOrFail(std::string_view text)
{
    JsonRead read = readJson(text);
    EXPECT_TRUE(read.value) << text << ": " << (read.fault ? read.fault->describe() : "");
    return read.value ? std::move(*read.value) : Json();
}

// Every JSON file the game ships reads, writes and reads back as the same value, and
// what it writes is written again byte for byte; the store's file likewise.
TEST(Json, TheGamesOwnFilesComeBackAsTheyWent)
{
    const fs::path content = fs::path(SIDETHINK_SOURCE_DIR) / "content";
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        const Json value = readOrFail(test::readFile(entry.path()));
        for (const int indent : { -1, 2 }) {
            const std::string written = value.dump(indent);
            const Json again = readOrFail(written);
            EXPECT_EQ(again, value);
            EXPECT_EQ(again.dump(indent), written);
        }
    }
    EXPECT_GT(files, 30u);

    const PreferenceValues values { { "LastLevel", 5 }, { "points", 75 }, { "min", -2147483647 - 1 }, { "max", 2147483647 }, { "tab\there", 1 } };
    const std::string store = encodeStore(values);
    EXPECT_EQ(store, "{\n  \"format\": 1,\n  \"values\": {\n    \"LastLevel\": 5,\n    \"max\": 2147483647,\n    \"min\": -2147483648,\n"
                     "    \"points\": 75,\n    \"tab\\there\": 1\n  }\n}\n");
    const DecodedStore decoded = decodeStore(store);
    EXPECT_EQ(decoded.soundness, DecodedStore::Soundness::Sound);
    EXPECT_EQ(decoded.values, values);
    EXPECT_EQ(encodeStore(decoded.values), store);
    EXPECT_EQ(encodeStore({}), "{\n  \"format\": 1,\n  \"values\": {}\n}\n");
}

// Numbers are written as the store and the content's messages have always shown
// them: whole ones as integers, any other with the fewest digits that read back,
// in full from 1e-4 to below 1e15 (".0" after a whole one), else with an exponent.
TEST(Json, WritesNumbersAsTheyWereAlwaysWritten)
{
    const struct {
        Json value;
        const char* written;
    } cases[] = {
        { 0, "0" },
        { -5, "-5" },
        { std::numeric_limits<std::uint64_t>::max(), "18446744073709551615" },
        { std::numeric_limits<std::int64_t>::min(), "-9223372036854775808" },
        { 1.0, "1.0" },
        { -0.0, "-0.0" },
        { 0.0, "0.0" },
        { 0.1, "0.1" },
        { 2.5, "2.5" },
        { -1234.5, "-1234.5" },
        { 1e10, "10000000000.0" },
        { 999999999999999.0, "999999999999999.0" },
        { 1e15, "1e+15" },
        { 1234567890123456.0, "1.234567890123456e+15" },
        { 1e20, "1e+20" },
        { 1e300, "1e+300" },
        { 0.0001, "0.0001" },
        { 0.00012, "0.00012" },
        { 1e-5, "1e-05" },
        { 1.5e-7, "1.5e-07" },
        { 5e-324, "5e-324" },
        { 1.7976931348623157e308, "1.7976931348623157e+308" },
        { 0.1f, "0.10000000149011612" },
        { std::nan(""), "null" },
        { HUGE_VAL, "null" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.dump(), c.written);
}

TEST(Json, ReadsWhatTheStandardAllows)
{
    const Json read = readOrFail("\xEF\xBB\xBF { \"b\" : [true, false, null, -0, 7, 18446744073709551615, 18446744073709551616, -9223372036854775809,"
                                 " 1.5e2, 1E-400, \"\\u00e9\\ud83d\\ude00\\/\\\"\\\\\\b\\f\\n\\r\\t\"], \"a\": {} }\r\n\t");
    EXPECT_EQ(read.dump(), "{\"a\":{},\"b\":[true,false,null,0,7,18446744073709551615,1.8446744073709552e+19,-9.223372036854776e+18,150.0,0.0,"
                           "\"\xC3\xA9\xF0\x9F\x98\x80/\\\"\\\\\\b\\f\\n\\r\\t\"]}");
    EXPECT_TRUE(read["b"][4].isUnsigned());
    EXPECT_TRUE(read["b"][3].isInteger());
    EXPECT_TRUE(read["b"][6].isFloat());
    EXPECT_TRUE(read["b"][8].isFloat());
}

// Each fault is told with where it stands: the line and the column of the byte.
TEST(Json, SaysWhereATextStopsBeingJson)
{
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        { "", "line 1, column 1: expected a value, found the end of the text" },
        { "{\"a\": 1,\n  \"b\": }", "line 2, column 8: expected a value, found '}'" },
        { "[1, 2", "line 1, column 6: expected ',' or ']' after an item of a list, found the end of the text" },
        { "[1,]", "line 1, column 4: expected a value, found ']'" },
        { "{\"a\" 1}", "line 1, column 6: expected ':' after a key, found '1'" },
        { "{a: 1}", "line 1, column 2: expected a key in double quotes, found 'a'" },
        { "{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}' after a member of an object, found '\"'" },
        { "[1] 2", "line 1, column 5: expected the end of the text after the value, found '2'" },
        { "tru", "line 1, column 1: expected a value, found 't'" },
        { "01", "line 1, column 2: a number does not start with 0 unless it is 0" },
        { "-", "line 1, column 2: expected a digit in a number, found the end of the text" },
        { "1.", "line 1, column 3: expected a digit after the decimal point, found the end of the text" },
        { "1e+", "line 1, column 4: expected a digit in the exponent, found the end of the text" },
        { "+1", "line 1, column 1: expected a value, found '+'" },
        { "\"abc", "line 1, column 5: the text that starts at column 1 has no closing quote" },
        { "\"a\tb\"", "line 1, column 3: a control character inside a text (written \\u0009 in JSON)" },
        { "\"\\x\"", "line 1, column 2: '\\x' is no escape of JSON's" },
        { "\"\\u12g4\"", "line 1, column 2: expected four hexadecimal digits after '\\u'" },
        { "\"\\ude00\"", "line 1, column 2: a second half of a surrogate pair with no first half" },
        { "\"\\ud83d x\"", "line 1, column 2: a first half of a surrogate pair with no second half" },
        { "\"\xC0\xAF\"", "line 1, column 2: bytes that are no UTF-8 inside a text" },
        { "\"\xED\xA0\x80\"", "line 1, column 2: bytes that are no UTF-8 inside a text" },
        { "\"\xF4\x90\x80\x80\"", "line 1, column 2: bytes that are no UTF-8 inside a text" },
        { "\"\xE2\x82\"", "line 1, column 2: bytes that are no UTF-8 inside a text" },
        { std::string("[\0]", 3), "line 1, column 2: expected a value, found the byte 0x00" },
        { "[1e400]", "number overflow parsing '1e400'" },
        { "-1e400", "number overflow parsing '-1e400'" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonRead read = readJson(c.text);
        EXPECT_FALSE(read.value);
        ASSERT_TRUE(read.fault);
        EXPECT_EQ(read.fault->describe(), c.said);
    }
}

// A key given twice is told with the place of its object; the value given last
// stands, as JSON would have it, for a reader that goes on.
TEST(Json, TellsEveryKeyGivenTwiceInTheOrderTheyCome)
{
    const JsonRead read = readJson(R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"x": 1, "x": 2, "x": 3}], "name": "C"}], "top": 1, "top": 2})");
    ASSERT_TRUE(read.value);
    ASSERT_EQ(read.repeated.size(), 3u);
    EXPECT_EQ(read.repeated[0].where, "objects[1].children[0]");
    EXPECT_EQ(read.repeated[0].key, "x");
    EXPECT_EQ(read.repeated[1].where, "objects[1]");
    EXPECT_EQ(read.repeated[1].key, "name");
    EXPECT_EQ(read.repeated[2].where, "");
    EXPECT_EQ(read.repeated[2].key, "top");
    EXPECT_EQ((*read.value)["top"], 2);
    EXPECT_EQ((*read.value)["objects"][1]["name"], "C");
    EXPECT_EQ((*read.value)["objects"][1]["children"][0].dump(), R"({"x":3})");

    // Only those before a fault: after it, nothing is known.
    const JsonRead broken = readJson(R"({"a": 1, "a": 2, ] "b": 1, "b": 2})");
    ASSERT_TRUE(broken.fault);
    ASSERT_EQ(broken.repeated.size(), 1u);
    EXPECT_EQ(broken.repeated[0].key, "a");
    const JsonRead cut = readJson(R"({"a": 1, "a": )");
    ASSERT_EQ(cut.repeated.size(), 1u);
    EXPECT_EQ(cut.repeated[0].key, "a");
}

// A damaged file may nest as deep as its length: reading it, writing it and letting
// it go never run the stack out.
TEST(Json, NestingAsDeepAsATextCanHoldIsReadWrittenAndLetGo)
{
    constexpr std::size_t kDepth = 100000;
    const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
    const JsonRead read = readJson(text);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->dump(), text);
    Json copy = *read.value;
    EXPECT_EQ(copy.size(), 1u);

    std::string objects;
    for (std::size_t i = 0; i < kDepth / 10; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(kDepth / 10, '}');
    EXPECT_EQ(readOrFail(objects).dump(), objects);
}

// Bytes of a text that are no UTF-8 are each written as U+FFFD, once per broken
// sequence as far as it goes, and the rest of the text as it is.
TEST(Json, WritesAnyTextAsJson)
{
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        { "plain", "\"plain\"" },
        { "\"\\/", "\"\\\"\\\\/\"" },
        { "\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\"" },
        { "caf\xC3\xA9 \xF0\x9F\x8D\x8E", "\"caf\xC3\xA9 \xF0\x9F\x8D\x8E\"" },
        { "a\xFF" "b", "\"a\xEF\xBF\xBD" "b\"" },
        { "\xE0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"" },
        { "\xE2\x82", "\"\xEF\xBF\xBD\"" },
        { "\xE2\x82" "A", "\"\xEF\xBF\xBD" "A\"" },
        { "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string written;
        appendJsonText(written, c.text);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(Json(c.text).dump(), c.written);
        EXPECT_TRUE(readJson(written).value);
    }
}

TEST(Json, ALiteralOfPairsIsAnObjectAndAnyOtherAList)
{
    EXPECT_EQ(Json({ { "b", 1 }, { "a", { 1, "x" } } }).dump(), R"({"a":[1,"x"],"b":1})");
    EXPECT_EQ(Json({ 1, "b" }).dump(), R"([1,"b"])");
    EXPECT_EQ(Json({ { "a", 1 }, { 2, 3 } }).dump(), R"([["a",1],[2,3]])");
    EXPECT_EQ(Json::array({ { "a", 1 } }).dump(), R"([["a",1]])");
    EXPECT_EQ(Json::array({ { { "a", 1 } } }).dump(), R"([{"a":1}])");
    EXPECT_EQ(Json::object().dump(), "{}");
    EXPECT_EQ(Json::array().dump(2), "[]");
    EXPECT_EQ(Json({ { "a", { 1, 2 } } }).dump(2), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(Json(1), Json(1.0));
    EXPECT_EQ(Json(1u), Json(1));
    EXPECT_NE(Json(-1), Json(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_NE(Json("1"), Json(1));
}

}
}
