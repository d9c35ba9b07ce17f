#include "platform/prefs/preference_store.h"

#include "platform/log/log.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace sidethink {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Values = std::map<std::string, std::int32_t, std::less<>>;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a fresh process would read: the file parsed on its own, not through the store.
Values valuesOnDisk(const fs::path& file)
{
    const auto document = nlohmann::json::parse(readBytes(file));
    EXPECT_EQ(document.at("format"), 1);
    return document.at("values").get<Values>();
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> setAsideFiles(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& name : namesIn(folder))
        if (name.starts_with("preferences.json.corrupt-"))
            found.push_back(folder / name);
    return found;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

class PreferenceStoreTest : public testing::Test {
protected:
    const fs::path& folder() const { return m_folder.path(); }
    fs::path file() const { return folder() / "preferences.json"; }
    PreferenceStore open() { return PreferenceStore::open(folder(), log); }

    std::string logLine(std::size_t number) const
    {
        const std::string* line = log.line(number);
        return line ? *line : "<no line " + std::to_string(number) + ">";
    }

    Log log { LogEcho::Off };

private:
    test::TempFolder m_folder;
};

TEST_F(PreferenceStoreTest, EveryWriteIsOnDiskWhenSetReturns)
{
    struct Write { const char* key; std::int32_t value; };
    const Write writes[] = {
        {"points", 75},
        {"level.3.done", 1},
        {"points", 80},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"level.3.done", 0},
        {"key with spaces and \"quotes\"", -7},
        {"", 12},
    };

    PreferenceStore store = open();
    Values expected;
    for (const auto& write : writes) {
        SCOPED_TRACE(std::string(write.key) + " = " + std::to_string(write.value));
        store.set(write.key, write.value);
        expected[write.key] = write.value;

        EXPECT_EQ(store.values(), expected);
        EXPECT_EQ(valuesOnDisk(file()), expected);
        EXPECT_EQ(PreferenceStore::open(folder(), log).values(), expected);
        EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"preferences.json"}) << "temporary file left behind";
    }
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
}

TEST_F(PreferenceStoreTest, KeyNeverWrittenReadsZero)
{
    PreferenceStore store = open();
    store.set("points", 5);
    EXPECT_EQ(store.get("never.written"), 0);
    EXPECT_EQ(PreferenceStore::open(folder(), log).get("never.written"), 0);
    EXPECT_EQ(PreferenceStore().get("never.written"), 0);
}

TEST_F(PreferenceStoreTest, MissingFileIsAFreshInstallInANewFolder)
{
    const fs::path nested = folder() / "not" / "there" / "yet";
    PreferenceStore store = PreferenceStore::open(nested, log);

    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.file(), nested / "preferences.json");
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
    store.set("points", 3);
    EXPECT_EQ(valuesOnDisk(nested / "preferences.json"), (Values{{"points", 3}}));
}

TEST_F(PreferenceStoreTest, WritingTheHeldValueDoesNotTouchDisk)
{
    PreferenceStore store = open();
    store.set("points", 75);
    // With the file gone, any rewrite would bring it back.
    fs::remove(file());

    store.set("points", 75);
    store.set("never.written", 0);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(namesIn(folder()).empty());
    EXPECT_EQ(store.get("never.written"), 0);

    store.set("points", 76);
    EXPECT_EQ(valuesOnDisk(file()), (Values{{"points", 76}}));
}

TEST_F(PreferenceStoreTest, ReadsAHandWrittenFile)
{
    writeBytes(file(), R"({"values": {"max": 2147483647, "min": -2147483648, "zero": 0}, "format": 1, "note": "hi"})");
    PreferenceStore store = open();

    EXPECT_EQ(store.values(), (Values{{"max", 2147483647}, {"min", -2147483647 - 1}, {"zero", 0}}));
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
}

TEST(InMemoryPreferenceStore, KeepsValuesWithoutAFile)
{
    PreferenceStore store;
    store.set("points", 9);
    EXPECT_EQ(store.get("points"), 9);
    EXPECT_FALSE(store.file().has_value());
}

struct CorruptFile {
    const char* name;
    std::string bytes;
    const char* reason;  // a piece of the log line that says what was wrong
};

const CorruptFile kCorruptFiles[] = {
    {"Empty", "", "empty"},
    {"TruncatedJson", R"({"format":1,"values":{"points":7)", "not valid JSON"},
    {"GarbageBytes", "\x00\xff\x13\x89PNG\r\n\x1a"s, "not valid JSON"},
    {"TrailingGarbage", R"({"format":1,"values":{}} trailing)", "not valid JSON"},
    {"StringValue", R"({"format":1,"values":{"points":"75"}})", "not an integer"},
    {"FractionValue", R"({"format":1,"values":{"points":7.5}})", "not an integer"},
    {"BooleanValue", R"({"format":1,"values":{"points":true}})", "not an integer"},
    {"NullValue", R"({"format":1,"values":{"points":null}})", "not an integer"},
    {"JustAboveInt32", R"({"format":1,"values":{"points":2147483648}})", "outside the 32-bit range"},
    {"JustBelowInt32", R"({"format":1,"values":{"points":-2147483649}})", "outside the 32-bit range"},
    {"LargestUnsigned", R"({"format":1,"values":{"points":18446744073709551615}})", "outside the 32-bit range"},
    {"BeyondUnsigned", R"({"format":1,"values":{"points":1e30}})", "not an integer"},
    {"TopLevelArray", R"([{"format":1,"values":{}}])", "top level is not an object"},
    {"BareValues", R"({"points":75})", "\"format\" is missing"},
    {"ValuesMissing", R"({"format":1})", "\"values\" is missing"},
    {"ValuesNotObject", R"({"format":1,"values":[75]})", "\"values\" is not an object"},
    {"UnknownFormat", R"({"format":2,"values":{"points":75}})", "\"format\" is 2"},
    {"FormatAsString", R"({"format":"1","values":{}})", "\"format\" is \"1\""},
};

void PrintTo(const CorruptFile& corrupt, std::ostream* out)
{
    *out << corrupt.name;
}

class CorruptPreferenceFileTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<CorruptFile> {};

TEST_P(CorruptPreferenceFileTest, IsMovedAsideAndTheGameStartsFresh)
{
    const CorruptFile& corrupt = GetParam();
    writeBytes(file(), corrupt.bytes);

    PreferenceStore store = open();

    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.file(), file());
    EXPECT_FALSE(fs::exists(file()));
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), 1u) << testing::PrintToString(namesIn(folder()));
    EXPECT_EQ(readBytes(aside[0]), corrupt.bytes);

    ASSERT_EQ(log.lineCount(), 1u);
    const std::string line = logLine(0);
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(corrupt.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    store.set("points", 1);
    EXPECT_EQ(valuesOnDisk(file()), (Values{{"points", 1}}));
    EXPECT_EQ(readBytes(aside[0]), corrupt.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptPreferenceFileTest, testing::ValuesIn(kCorruptFiles),
    [](const testing::TestParamInfo<CorruptFile>& test) { return std::string(test.param.name); });

std::string utcStamp(std::time_t when)
{
    std::tm parts{};
    ::gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

TEST_F(PreferenceStoreTest, SettingAsideNeverReplacesAnEarlierCopy)
{
    // Earlier set-aside copies under every name the next minute could produce.
    std::vector<fs::path> earlier;
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now - 1; second <= now + 60; ++second) {
        const std::string stem = file().string() + ".corrupt-" + utcStamp(second);
        for (const std::string& name : {stem, stem + "-2"}) {
            earlier.emplace_back(name);
            writeBytes(name, "earlier " + name);
        }
    }
    writeBytes(file(), "{bad");

    open();

    for (const auto& path : earlier)
        EXPECT_EQ(readBytes(path), "earlier " + path.string());
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    const auto newest = std::find_if(aside.begin(), aside.end(),
        [](const fs::path& path) { return readBytes(path) == "{bad"; });
    ASSERT_NE(newest, aside.end());
    EXPECT_NE(logLine(0).find(newest->string()), std::string::npos) << logLine(0);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root reads any file";
    writeBytes(file(), R"({"format":1,"values":{"points":75}})");
    fs::permissions(file(), fs::perms::none);

    PreferenceStore store = open();

    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(file()));
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(log.lineCount(), 1u);
    EXPECT_NE(logLine(0).find("Permission denied"), std::string::npos) << logLine(0);
    EXPECT_NE(logLine(0).find(aside[0].string()), std::string::npos) << logLine(0);
    fs::permissions(aside[0], fs::perms::owner_read);
    EXPECT_EQ(readBytes(aside[0]), R"({"format":1,"values":{"points":75}})");
}

TEST_F(PreferenceStoreTest, BadFileThatCannotBeMovedIsLeftAloneAndNeverSaved)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    writeBytes(file(), "{bad");
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);

    PreferenceStore store = open();
    store.set("points", 4);

    EXPECT_EQ(store.get("points"), 4);
    EXPECT_FALSE(store.file().has_value());
    EXPECT_EQ(readBytes(file()), "{bad");
    EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"preferences.json"});
    ASSERT_EQ(log.lineCount(), 1u);
    EXPECT_NE(logLine(0).find("cannot move it aside"), std::string::npos) << logLine(0);
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeCreatedFallsBackToMemory)
{
    writeBytes(folder() / "a-file", "");
    const fs::path impossible = folder() / "a-file" / "sidethink";

    PreferenceStore store = PreferenceStore::open(impossible, log);
    store.set("points", 2);

    EXPECT_EQ(store.get("points"), 2);
    EXPECT_FALSE(store.file().has_value());
    ASSERT_EQ(log.lineCount(), 1u);
    EXPECT_NE(logLine(0).find(impossible.string()), std::string::npos) << logLine(0);
}

TEST_F(PreferenceStoreTest, FailedWriteIsLoggedOnceAndPlayGoesOn)
{
    PreferenceStore store = open();
    store.set("points", 1);
    fs::remove_all(folder());

    store.set("points", 2);
    store.set("stars", 3);

    EXPECT_EQ(store.get("points"), 2);
    EXPECT_EQ(store.get("stars"), 3);
    ASSERT_EQ(log.lineCount(), 1u);
    EXPECT_NE(logLine(0).find(folder().string()), std::string::npos) << logLine(0);
    EXPECT_NE(logLine(0).find("No such file or directory"), std::string::npos) << logLine(0);

    fs::create_directories(folder());
    store.set("points", 5);

    ASSERT_EQ(log.lineCount(), 2u);
    EXPECT_NE(logLine(1).find("works again"), std::string::npos) << logLine(1);
    EXPECT_EQ(valuesOnDisk(file()), (Values{{"points", 5}, {"stars", 3}}));
}

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        apply(value);
    }
    ~ScopedEnvironment() { apply(m_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(m_name, value->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DefaultDataFolder, FollowsXdgDataHomeOnlyWhenAbsolute)
{
    struct Case { std::optional<std::string> dataHome; fs::path expected; };
    const Case cases[] = {
        {std::nullopt, "/home/player/.local/share/sidethink"},
        {"/data/games", "/data/games/sidethink"},
        {"/data/games/", "/data/games/sidethink"},
        {"", "/home/player/.local/share/sidethink"},
        {"relative/data", "/home/player/.local/share/sidethink"},
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("<unset>"));
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultDataFolder().lexically_normal(), c.expected);
    }
}

}
}
