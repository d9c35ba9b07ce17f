#include "platform/prefs/preference_store.h"

#include "platform/log/log.h"

#include "prefs/store_on_disk.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sidethink {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Values = std::map<std::string, std::int32_t, std::less<>>;

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

using test::namesIn;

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
    // Opens the store of the test's folder, or of `where`, expecting it to keep its
    // values there.
    PreferenceStore open() { return openIn(folder()); }
    PreferenceStore openIn(const fs::path& where)
    {
        OpenedStore opened = PreferenceStore::open(where, log);
        EXPECT_EQ(opened.outcome, OpenedStore::Outcome::Saved) << opened.problem.message;
        return std::move(opened.store);
    }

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

    std::optional<PreferenceStore> store = open();
    Values expected;
    for (const auto& write : writes) {
        SCOPED_TRACE(std::string(write.key) + " = " + std::to_string(write.value));
        store->set(write.key, write.value);
        expected[write.key] = write.value;

        EXPECT_EQ(store->values(), expected);
        EXPECT_EQ(test::valuesOnDisk(file()), expected);
        EXPECT_EQ(namesIn(folder()), (std::vector<std::string>{"preferences.json", "preferences.lock"})) << "temporary file left behind";
        // The next launch: the folder is locked for as long as a store is open.
        store.reset();
        store = open();
        EXPECT_EQ(store->values(), expected);
    }
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
}

TEST_F(PreferenceStoreTest, KeyNeverWrittenReadsZero)
{
    open().set("points", 5);
    PreferenceStore store = open();
    EXPECT_EQ(store.get("points"), 5);
    EXPECT_EQ(store.get("never.written"), 0);
    EXPECT_EQ(PreferenceStore().get("never.written"), 0);
}

TEST_F(PreferenceStoreTest, MissingFileIsAFreshInstallInANewFolder)
{
    const fs::path nested = folder() / "not" / "there" / "yet";
    PreferenceStore store = openIn(nested);

    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.file(), nested / "preferences.json");
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
    store.set("points", 3);
    EXPECT_EQ(test::valuesOnDisk(nested / "preferences.json"), (Values{{"points", 3}}));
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
    EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"preferences.lock"});
    EXPECT_EQ(store.get("never.written"), 0);

    store.set("points", 76);
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 76}}));
}

// A step's writes reach the disk in one save at the end of the outermost
// SaveTogether, and a step that ends where the file already is saves nothing.
TEST_F(PreferenceStoreTest, WritesSavedTogetherAreOneSaveAndNoneWhenNothingChanged)
{
    PreferenceStore store = open();
    store.set("points", 75);
    ASSERT_EQ(store.savesMade(), 1u);
    {
        const PreferenceStore::SaveTogether step(store);
        store.set("points", 25);
        {
            const PreferenceStore::SaveTogether inner(store);
            store.set("LastLevel", 5);
            store.set("HighestLevel", 5);
        }
        EXPECT_EQ(store.get("LastLevel"), 5) << "read back before the save";
        EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 75}})) << "saved before the step ended";
    }
    EXPECT_EQ(store.savesMade(), 2u);
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"HighestLevel", 5}, {"LastLevel", 5}, {"points", 25}}));

    // A flag set and cleared in one step leaves the file as it was.
    fs::remove(file());
    writeBytes(file(), "stands for the file that no save may replace");
    {
        const PreferenceStore::SaveTogether step(store);
        store.set("cloud1", 1);
        store.set("cloud1", 0);
        store.set("points", 0);
        store.set("points", 25);
    }
    EXPECT_EQ(store.savesMade(), 2u);
    EXPECT_EQ(test::readFile(file()), "stands for the file that no save may replace");
}

// A step broken off by an exception between its writes is undone, in memory and
// on disk, also when only an inner step is broken off and the outer one goes on.
TEST_F(PreferenceStoreTest, AStepBrokenOffByAnExceptionIsUndoneNotSavedHalfDone)
{
    PreferenceStore store = open();
    store.set("points", 75);
    store.set("LastLevel", 4);
    const auto skipBrokenOff = [&] {
        const PreferenceStore::SaveTogether step(store);
        store.set("points", 25);
        throw std::runtime_error("broken off before the level was stored");
    };
    EXPECT_THROW(skipBrokenOff(), std::runtime_error);
    EXPECT_EQ(store.values(), (Values{{"LastLevel", 4}, {"points", 75}}));
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"LastLevel", 4}, {"points", 75}}));

    {
        const PreferenceStore::SaveTogether outer(store);
        store.set("LastLevel", 5);
        EXPECT_THROW(skipBrokenOff(), std::runtime_error);
    }
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"LastLevel", 5}, {"points", 75}}));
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

// Arrays inside arrays, `depth` deep: valid JSON that descends once per level.
std::string nestedArrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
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
    {"NumberBeyondAnyDouble", R"({"format":1,"values":{"points":1e400}})", "1e400"},
    {"DeepArrayAsValue", R"({"format":1,"values":{"points":)" + nestedArrays(100000) + "}}", "an array, not an integer"},
    {"DeepArrayAsFormat", R"({"values":{},"format":)" + nestedArrays(100000) + "}", "\"format\" is an array"},
    {"DeepArrayAtTop", nestedArrays(100000), "top level is not an object"},
    // Which of two the file meant cannot be told, so neither is read.
    {"FormatTwice", R"({"format":1,"values":{"points":75},"format":1})", "\"format\" is given more than once"},
    {"ValuesTwice", R"({"format":1,"values":{"points":75},"values":{"points":5}})", "\"values\" is given more than once"},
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
    EXPECT_EQ(test::readFile(aside[0]), corrupt.bytes);

    ASSERT_EQ(log.lineCount(), 1u);
    const std::string line = logLine(0);
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(corrupt.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    store.set("points", 1);
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 1}}));
    EXPECT_EQ(test::readFile(aside[0]), corrupt.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptPreferenceFileTest, testing::ValuesIn(kCorruptFiles),
    [](const testing::TestParamInfo<CorruptFile>& test) { return std::string(test.param.name); });

// Things that stand where the preference file should, none of which may be read whole,
// waited on or followed.
struct PlantedThing {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* reason; // a piece of the log line that says what was wrong
};

const PlantedThing kPlantedThings[] = {
    {"NamedPipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, "pipe"},
    {"LinkToDevZero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "a link to /dev/zero"},
    {"DanglingLink", [](const fs::path& at) { fs::create_symlink(at.parent_path() / "gone.json", at); }, "gone.json, which leads nowhere"},
    // A good store elsewhere is still no file of this folder: read through, it would
    // be replaced at the first save and left behind stale.
    {"LinkToAGoodStore", [](const fs::path& at) {
         writeBytes(at.parent_path() / "elsewhere.json", R"({"format": 1, "values": {"points": 40}})");
         fs::create_symlink(at.parent_path() / "elsewhere.json", at);
     }, "a link to"},
    {"HugeSparseFile", [](const fs::path& at) { writeBytes(at, ""); fs::resize_file(at, 200u << 20); }, "1048576"},
    {"Folder", [](const fs::path& at) { fs::create_directory(at); writeBytes(at / "inside", "x"); }, "folder"},
};

void PrintTo(const PlantedThing& planted, std::ostream* out)
{
    *out << planted.name;
}

class PlantedPreferenceFileTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<PlantedThing> {};

TEST_P(PlantedPreferenceFileTest, IsMovedAsideUnreadAndTheGameStartsFresh)
{
    const PlantedThing& planted = GetParam();
    planted.plant(file());
    const fs::file_status before = fs::symlink_status(file());

    PreferenceStore store = open();

    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::not_found);
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), 1u) << testing::PrintToString(namesIn(folder()));
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), before.type()) << "moved as it was, never followed";

    ASSERT_EQ(log.lineCount(), 1u);
    const std::string line = logLine(0);
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(planted.reason), std::string::npos) << line;

    store.set("points", 1);
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 1}}));
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
    if (fs::exists(folder() / "elsewhere.json")) {
        EXPECT_EQ(test::valuesOnDisk(folder() / "elsewhere.json"), (Values{{"points", 40}})) << "written through the link";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedPreferenceFileTest, testing::ValuesIn(kPlantedThings),
    [](const testing::TestParamInfo<PlantedThing>& test) { return std::string(test.param.name); });

TEST_F(PreferenceStoreTest, ReadableValuesOfAPartlyBadFileAreKept)
{
    const std::string bytes = R"({"format":1,"values":{"LastLevel":"7","points":120,"cloud1":1.5,"insta":1}})";
    writeBytes(file(), bytes);

    PreferenceStore store = open();

    const Values kept{{"insta", 1}, {"points", 120}};
    EXPECT_EQ(store.values(), kept);
    EXPECT_EQ(test::valuesOnDisk(file()), kept) << "the kept values must not wait for the next change";
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), 1u) << testing::PrintToString(namesIn(folder()));
    EXPECT_EQ(test::readFile(aside[0]), bytes);

    ASSERT_EQ(log.lineCount(), 1u);
    const std::string line = logLine(0);
    for (const char* piece : {"\"LastLevel\" is \"7\", not an integer", "dropped the keys \"LastLevel\", \"cloud1\"",
             "kept the other 2 values"})
        EXPECT_NE(line.find(piece), std::string::npos) << piece << " in " << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_EQ(line.find("\"points\""), std::string::npos) << line;
}

// A key given twice is refused as an unreadable value is: the file is set aside in
// one line, and every key given once is kept.
TEST_F(PreferenceStoreTest, AKeyGivenTwiceIsDroppedAndTheRestKept)
{
    const std::string bytes = R"({"format":1,"values":{"points":120,"LastLevel":7,"points":5,"insta":1,"points":9,"cloud1":1,"cloud1":1}})";
    writeBytes(file(), bytes);

    PreferenceStore store = open();

    const Values kept{{"LastLevel", 7}, {"insta", 1}};
    EXPECT_EQ(store.values(), kept);
    EXPECT_EQ(test::valuesOnDisk(file()), kept);
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), 1u) << testing::PrintToString(namesIn(folder()));
    EXPECT_EQ(test::readFile(aside[0]), bytes);
    ASSERT_EQ(log.lineCount(), 1u);
    const std::string line = logLine(0);
    for (const char* piece : {"\"points\" is given more than once", "dropped the keys \"points\", \"cloud1\"", "kept the other 2 values"})
        EXPECT_NE(line.find(piece), std::string::npos) << piece << " in " << line;
}

TEST_F(PreferenceStoreTest, SavesNeverWriteThroughLinksPlantedAtTemporaryNames)
{
    test::TempFolder outside;
    const fs::path victim = outside.path() / "victim";
    writeBytes(victim, "not the game's");
    // The fixed name older saves used, one a killed save left, and a link at a name
    // of the kind saves use now.
    fs::create_symlink(victim, folder() / "preferences.json.tmp");
    writeBytes(folder() / "preferences.json.tmp-00000000deadbeef", "left by a killed save");
    fs::create_symlink(victim, folder() / "preferences.json.tmp-0123456789abcdef");
    // Not temporary files of the store: left alone.
    writeBytes(folder() / "notes.txt", "mine");
    writeBytes(folder() / "preferences.json.corrupt-20260101-000000", "kept for a bug report");

    PreferenceStore store = open();
    const std::vector<std::string> others{"notes.txt", "preferences.json.corrupt-20260101-000000", "preferences.lock"};
    EXPECT_EQ(namesIn(folder()), others) << "stale temporary files are removed at start";

    store.set("points", 9);
    store.set("points", 10);

    EXPECT_EQ(test::readFile(victim), "not the game's");
    EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"victim"});
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 10}}));
    EXPECT_EQ(namesIn(folder()), (std::vector<std::string>{"notes.txt", "preferences.json",
        "preferences.json.corrupt-20260101-000000", "preferences.lock"}));
    EXPECT_EQ(log.lineCount(), 0u) << logLine(0);
}

TEST_F(PreferenceStoreTest, SecondStoreOnAFolderInUseIsTurnedAway)
{
    PreferenceStore first = open();
    first.set("points", 10);
    // A moved store still holds the folder.
    PreferenceStore running = std::move(first);

    OpenedStore second = PreferenceStore::open(folder(), log);

    EXPECT_EQ(second.outcome, OpenedStore::Outcome::FolderInUse);
    EXPECT_NE(second.problem.message.find("already running"), std::string::npos) << second.problem.message;
    EXPECT_NE(second.problem.message.find(folder().string()), std::string::npos) << second.problem.message;
    EXPECT_TRUE(second.store.values().empty());
    EXPECT_FALSE(second.store.file().has_value());
    second.store.set("points", 99);
    running.set("points", 11);
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 11}}));

    // Closing the running store frees the folder for the next launch.
    running = PreferenceStore();
    EXPECT_EQ(open().get("points"), 11);
}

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
        EXPECT_EQ(test::readFile(path), "earlier " + path.string());
    const auto aside = setAsideFiles(folder());
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    const auto newest = std::find_if(aside.begin(), aside.end(),
        [](const fs::path& path) { return test::readFile(path) == "{bad"; });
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
    EXPECT_EQ(test::readFile(aside[0]), R"({"format":1,"values":{"points":75}})");
}

TEST_F(PreferenceStoreTest, ReadOnlyFolderKeepsItsFileAndNothingIsSaved)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    struct Case {
        const char* name;
        std::string bytes;
        bool lockFileThere; // left by a launch before the folder became read-only
        const char* reason;
        Values readable;
    };
    const Case cases[] = {
        {"bad file, locked before", "{bad", true, "cannot save in", {}},
        {"bad file, never locked", "{bad", false, "cannot lock", {}},
        {"sound file, never locked", R"({"format":1,"values":{"points":30}})", false, "cannot lock", {{"points", 30}}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = folder() / std::to_string(++number);
        fs::create_directories(data);
        writeBytes(data / "preferences.json", c.bytes);
        if (c.lockFileThere)
            writeBytes(data / "preferences.lock", "");
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        const std::vector<std::string> before = namesIn(data);

        OpenedStore opened = PreferenceStore::open(data, log);
        EXPECT_EQ(opened.outcome, OpenedStore::Outcome::MemoryOnly);
        EXPECT_NE(opened.problem.message.find(c.reason), std::string::npos) << opened.problem.message;
        EXPECT_EQ(opened.store.values(), c.readable);
        opened.store.set("points", 4);

        EXPECT_EQ(opened.store.get("points"), 4);
        EXPECT_FALSE(opened.store.file().has_value());
        EXPECT_EQ(test::readFile(data / "preferences.json"), c.bytes);
        EXPECT_EQ(namesIn(data), before);
        fs::permissions(data, fs::perms::owner_all);
    }
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeCreatedFallsBackToMemory)
{
    writeBytes(folder() / "a-file", "");
    const fs::path impossible = folder() / "a-file" / "sidethink";

    OpenedStore opened = PreferenceStore::open(impossible, log);
    opened.store.set("points", 2);

    EXPECT_EQ(opened.outcome, OpenedStore::Outcome::MemoryOnly);
    EXPECT_NE(opened.problem.message.find(impossible.string()), std::string::npos) << opened.problem.message;
    EXPECT_EQ(opened.store.get("points"), 2);
    EXPECT_FALSE(opened.store.file().has_value());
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
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 5}, {"stars", 3}}));
}

// A failed save may have replaced the file or not, so the store no longer takes
// the file for what it last wrote: a value set back to that is saved all the same.
TEST_F(PreferenceStoreTest, AfterAFailedSaveTheNextChangeIsWritten)
{
    PreferenceStore store = open();
    store.set("points", 75);
    fs::remove_all(folder());
    store.set("points", 25);
    ASSERT_TRUE(store.saveFailure().has_value());

    fs::create_directories(folder());
    store.set("points", 75);

    EXPECT_FALSE(store.saveFailure().has_value());
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(test::valuesOnDisk(file()), (Values{{"points", 75}}));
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
