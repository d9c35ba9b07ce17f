#include "platform/content/value_parser.h"

#include <gtest/gtest.h>
#include "platform/core/parse_json.h"

#include <concepts>
#include <string>
#include <variant>
#include <vector>

namespace sidethink {
namespace {


// What a read refused with; empty when it read a value.
template<typename T>
std::string refusal(const Result<T>& read)
{
    return read ? std::string() : read.error().message;
}

bool sameValue(const FieldValue& a, const FieldValue& b)
{
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::equality_comparable<T>)
                return value == std::get<T>(b);
            else
                return false;
        },
        a);
}

struct ReadCase {
    const char* written;
    FieldKind kind;
    FieldValue expected;
};

TEST(ValueParser, ReadsEveryPlainKind)
{
    const std::vector<ReadCase> cases {
        { "7", FieldKind::Int, std::int32_t(7) },
        { "-2147483648", FieldKind::Int, std::int32_t(-2147483647 - 1) },
        { "2147483647", FieldKind::Int, std::int32_t(2147483647) },
        { "3.0", FieldKind::Int, std::int32_t(3) },
        { "1.5", FieldKind::Float, 1.5f },
        { "2", FieldKind::Float, 2.0f },
        { "false", FieldKind::Bool, false },
        { "\"Best\"", FieldKind::Text, std::string("Best") },
        { "[\"a\", \"b\"]", FieldKind::TextList, std::vector<std::string> { "a", "b" } },
        { "[]", FieldKind::TextList, std::vector<std::string> {} },
        { "\"#ff0000\"", FieldKind::Color, Color { 1, 0, 0, 1 } },
        { "\"#00FF0080\"", FieldKind::Color, Color { 0, 1, 0, 128.0f / 255 } },
        { "[1, 2.5]", FieldKind::Vec2, Vec2 { 1, 2.5f } },
        { "[1, 2, -3]", FieldKind::Vec3, Vec3 { 1, 2, -3 } },
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.written);
        const Result<FieldValue> value = parsePlainValue(parseKnownJson(c.written), c.kind);
        ASSERT_TRUE(value) << refusal(value);
        EXPECT_TRUE(sameValue(*value, c.expected));
    }
}

struct RefusalCase {
    const char* written;
    FieldKind kind;
    const char* problem;
};

TEST(ValueParser, SaysWhatWasExpectedAndWhatCame)
{
    const std::vector<RefusalCase> cases {
        { "\"seven\"", FieldKind::Int, "expected an integer, got \"seven\"" },
        { "1.5", FieldKind::Int, "expected an integer, got 1.5" },
        { "2147483648", FieldKind::Int, "expected an integer, got 2147483648 (out of the 32-bit range)" },
        { "-2147483649", FieldKind::Int, "expected an integer, got -2147483649 (out of the 32-bit range)" },
        { "1e10", FieldKind::Int, "expected an integer, got 10000000000.0 (out of the 32-bit range)" },
        { "true", FieldKind::Int, "expected an integer, got true" },
        { "\"1.5\"", FieldKind::Float, "expected a number, got \"1.5\"" },
        { "1e300", FieldKind::Float, "expected a number, got 1e+300 (out of range)" },
        { "1", FieldKind::Bool, "expected true or false, got 1" },
        { "null", FieldKind::Text, "expected a text, got null" },
        { "\"a\"", FieldKind::TextList, "expected a list of texts, got \"a\"" },
        { "[\"a\", 2]", FieldKind::TextList, "expected a list of texts, got [\"a\",2] (item [1] is not a text)" },
        { "\"red\"", FieldKind::Color, "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), got \"red\"" },
        { "\"#ff00\"", FieldKind::Color, "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), got \"#ff00\"" },
        { "\"#gg0000\"", FieldKind::Color, "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), got \"#gg0000\"" },
        { "[1]", FieldKind::Vec2, "expected a vector [x, y], got [1]" },
        { "[1, \"2\"]", FieldKind::Vec2, "expected a vector [x, y], got [1,\"2\"]" },
        { "[1, 2]", FieldKind::Vec3, "expected a vector [x, y, z], got [1,2]" },
        { "{\"x\": 1, \"y\": 2, \"z\": 3}", FieldKind::Vec3, "expected a vector [x, y, z], got {\"x\":1,\"y\":2,\"z\":3}" },
        { "\"a long text that goes on and on and on and on\"", FieldKind::Int, "expected an integer, got \"a long text that goes on and on and ..." },
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(refusal(parsePlainValue(parseKnownJson(c.written), c.kind)), c.problem);
    }
}

// A value is described from its start only: one nested far deeper than any file
// may hold is cut short long before its depth is walked.
TEST(ValueParser, DescribesAValueNestedTooDeepForRecursion)
{
    Json deep = Json::array();
    Json* innermost = &deep;
    for (int i = 0; i < 100000; ++i)
        innermost = &innermost->push_back(Json({ { "a", Json::array() } }))["a"];
    EXPECT_EQ(refusal(parsePlainValue(deep, FieldKind::Int)), R"(expected an integer, got [{"a":[{"a":[{"a":[{"a":[{"a":[{"a":[...)");
}

TEST(ValueParser, ButtonArgumentIsNothingAnIntegerOrAText)
{
    const struct {
        Json written;
        ButtonArgument read;
    } arguments[] = { { Json(nullptr), ButtonArgument {} }, { Json(7), ButtonArgument(std::int32_t(7)) }, { Json("Menu"), ButtonArgument(std::string("Menu")) } };
    for (const auto& c : arguments) {
        const Result<ButtonArgument> read = parseButtonArgument(c.written);
        ASSERT_TRUE(read) << refusal(read);
        EXPECT_EQ(*read, c.read);
    }

    EXPECT_EQ(refusal(parseButtonArgument(Json(true))), "expected an integer or a text, got true");
    EXPECT_EQ(refusal(parseButtonArgument(Json(2.5))), "expected an integer, got 2.5");
}

TEST(ValueParser, ReferencesAreReadAsTargetsToLookUpLater)
{
    const Result<std::vector<ReferenceTarget>> single = parseReferenceTargets(parseKnownJson(R"({"template": "HintBox"})"), FieldKind::Object);
    ASSERT_TRUE(single) << refusal(single);
    ASSERT_EQ(single->size(), 1u);
    EXPECT_EQ(single->front().kind, ReferenceTarget::Kind::Template);
    EXPECT_EQ(single->front().name, "HintBox");

    const Result<std::vector<ReferenceTarget>> list = parseReferenceTargets(parseKnownJson(R"(["Canvas/Key 7", null])"), FieldKind::ObjectList);
    ASSERT_TRUE(list) << refusal(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].kind, ReferenceTarget::Kind::Path);
    EXPECT_EQ((*list)[0].name, "Canvas/Key 7");
    EXPECT_EQ((*list)[1].kind, ReferenceTarget::Kind::None);

    EXPECT_EQ(refusal(parseReferenceTargets(Json(5), FieldKind::Component)), "expected an object path to a component, {\"template\": \"Name\"} or null, got 5");
    EXPECT_EQ(refusal(parseReferenceTargets(parseKnownJson(R"({"template": "A", "extra": 1})"), FieldKind::Object)), "expected an object path, {\"template\": \"Name\"} or null, got {\"extra\":1,\"template\":\"A\"}");
    EXPECT_EQ(refusal(parseReferenceTargets(Json("Canvas"), FieldKind::ObjectList)), "expected a list of object paths, {\"template\": \"Name\"} or null, got \"Canvas\"");
    EXPECT_EQ(refusal(parseReferenceTargets(parseKnownJson(R"(["Canvas", 3])"), FieldKind::ObjectList)), "expected a list of object paths, {\"template\": \"Name\"} or null, got [\"Canvas\",3] (item [1] is none of these)");
}

}
}
