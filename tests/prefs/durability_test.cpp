#include "desktop/program_run.h"

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/prices.h"

#include "prefs/store_on_disk.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

// A phone stops a game without warning whenever it wants its memory back. These
// launches are killed with SIGKILL at random moments while they save progress, and
// after each kill the store must still be whole, hold a value that was saved, and
// let the next launch start. scripts/durability runs any number of kills.
namespace sidethink {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t, std::less<>>;
using Clock = std::chrono::steady_clock;

// Enough for the kills to land on every step of a save, within seconds. Under the
// sanitizers a launch takes several times as long to start, and a killed process
// has nothing more to report there, so fewer kills serve.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kKillsInTests = 100;
#else
constexpr long kKillsInTests = 300;
#endif
// More values than a launch saves before its kill comes.
constexpr std::int64_t kSavesPerLaunch = 400;
// The longest a kill waits after the launch's first save has landed.
constexpr long kLongestWaitMicroseconds = 30000;
// One kill in this many comes while the launch is still starting, before it saves.
constexpr int kEarlyKillOneIn = 8;
constexpr auto kStartTimeout = std::chrono::seconds(30);

long fromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The moments of the kills come from this seed; a failure names it, so that
// SIDETHINK_DURABILITY_SEED can replay them.
std::uint64_t randomSeed()
{
    return static_cast<std::uint64_t>(fromEnvironment("SIDETHINK_DURABILITY_SEED", static_cast<long>(std::random_device {}() >> 1)));
}

// The game's program, started and then killed or waited for.
class RunningGame {
public:
    RunningGame(const std::vector<std::string>& arguments, const fs::path& errors)
        : m_pid(desktoptest::startGame(arguments, {}, errors))
    {
    }
    ~RunningGame() { kill(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return m_pid > 0; }

    // True once the program has ended on its own.
    bool ended()
    {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        m_status = status;
        m_pid = -1;
        return true;
    }

    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_pid = -1;
    }

    // The exit status, or -1 when it did not exit by itself.
    int wait()
    {
        if (m_pid > 0) {
            ::waitpid(m_pid, &m_status, 0);
            m_pid = -1;
        }
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_status = 0;
};

// Which file a path names at the moment; every save renames a new one into place.
struct FileIdentity {
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    return { info.st_ino, std::int64_t { info.st_mtim.tv_sec } * 1000000000 + info.st_mtim.tv_nsec };
}

// The names in the folder other than the store's own two files.
std::vector<std::string> othersIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string(); name != "preferences.json" && name != "preferences.lock")
            names.push_back(name);
    return names;
}

// Kills for the tests below that play the game's own content, which starts more
// slowly than the empty scene.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kGameKillsInTests = 8;
#else
constexpr long kGameKillsInTests = 20;
#endif
// The longest a kill of a first launch waits after its first save has landed: its
// defaults are saved within a few milliseconds of each other.
constexpr long kLongestFirstLaunchWaitMicroseconds = 3000;

class DurabilityTest : public testing::Test {
protected:
    DurabilityTest()
        : m_data(m_scratch.path() / "data")
    {
        // The killed launches play one empty scene: the store is the same as with
        // the game's own content, and a launch starts in a fraction of the time.
        m_scratch.write("content/game.json", R"({"firstScene": "Menu"})");
        m_scratch.write("content/scenes/menu.json", R"({"scene": "Menu", "objects": []})");
    }

    fs::path file() const { return m_data / "preferences.json"; }
    fs::path errors() const { return m_scratch.path() / "errors.txt"; }

    enum class Content { Empty, Game };

    std::vector<std::string> launch(const std::string& script, Content content = Content::Empty) const
    {
        m_scratch.write("launch.play", script);
        std::vector<std::string> arguments { "--headless", "--script", (m_scratch.path() / "launch.play").string(), "--data-dir", m_data.string(), "--seed", "1" };
        if (content == Content::Empty)
            arguments.insert(arguments.end(), { "--content", (m_scratch.path() / "content").string() });
        return arguments;
    }

    // The script of a launch that saves `first`, first + 1 and so on as the balance.
    static std::string savesFrom(std::int64_t first)
    {
        std::string script;
        for (std::int64_t value = first; value < first + kSavesPerLaunch; ++value)
            script += "set pref points " + std::to_string(value) + "\n";
        return script;
    }

    // Opens the store as the next launch would, and closes it again.
    void expectNextLaunchReads(const Values& values)
    {
        Log log(LogEcho::Off);
        OpenedStore opened = PreferenceStore::open(m_data, log);
        EXPECT_EQ(opened.outcome, OpenedStore::Outcome::Saved) << opened.problem.message;
        EXPECT_EQ(opened.store.values(), values);
        EXPECT_EQ(log.lineCount(), 0u) << *log.line(0);
        EXPECT_TRUE(othersIn(m_data).empty()) << "left after start: " << testing::PrintToString(othersIn(m_data));
    }

    // Waits until the launch has saved, so the kill lands among its saves; false,
    // with a failure, when it ends or never saves.
    bool waitForASave(RunningGame& game, const FileIdentity& before)
    {
        const Clock::time_point launched = Clock::now();
        while (identityOf(file()) == before) {
            if (game.ended()) {
                ADD_FAILURE() << "the launch ended before saving: " << test::readFile(errors());
                return false;
            }
            if (Clock::now() - launched > kStartTimeout) {
                ADD_FAILURE() << "the launch never saved: " << test::readFile(errors());
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return true;
    }

    void seedStore(const Values& values)
    {
        fs::remove_all(m_data);
        Log log(LogEcho::Off);
        OpenedStore seeded = PreferenceStore::open(m_data, log);
        ASSERT_EQ(seeded.outcome, OpenedStore::Outcome::Saved) << seeded.problem.message;
        for (const auto& [key, value] : values)
            seeded.store.set(key, value);
    }

    test::TempFolder m_scratch;
    fs::path m_data;
};

TEST_F(DurabilityTest, KilledWhileSavingTheStoreHoldsASavedValueAndTheNextLaunchStarts)
{
    const long kills = fromEnvironment("SIDETHINK_DURABILITY_KILLS", kKillsInTests);
    const std::uint64_t seed = randomSeed();
    SCOPED_TRACE("SIDETHINK_DURABILITY_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long> waitAfterSave(0, kLongestWaitMicroseconds);
    std::uniform_int_distribution<int> early(1, kEarlyKillOneIn);

    Values held { { "enteredBefore", 1 }, { "LastLevel", 1 }, { "points", 1 } };
    {
        Log log(LogEcho::Off);
        OpenedStore seeded = PreferenceStore::open(m_data, log);
        ASSERT_EQ(seeded.outcome, OpenedStore::Outcome::Saved) << seeded.problem.message;
        for (const auto& [key, value] : held)
            seeded.store.set(key, value);
    }

    Clock::duration startUp = std::chrono::milliseconds(10);
    std::int64_t previous = 1;
    for (long kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::int64_t first = 1 + (kill - 1) * kSavesPerLaunch + 1;
        const FileIdentity before = identityOf(file());
        const bool killEarly = early(random) == 1;
        const Clock::time_point launched = Clock::now();
        RunningGame game(launch(savesFrom(first)), errors());
        ASSERT_TRUE(game.started());

        if (killEarly) {
            std::this_thread::sleep_for(std::uniform_int_distribution<Clock::rep>(0, startUp.count())(random) * Clock::duration(1));
        } else {
            // The launch has started and saved once when the file is another one.
            while (identityOf(file()) == before) {
                ASSERT_FALSE(game.ended()) << "the launch ended before saving: " << test::readFile(errors());
                ASSERT_LT(Clock::now() - launched, kStartTimeout) << "the launch never saved: " << test::readFile(errors());
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            startUp = Clock::now() - launched;
            std::this_thread::sleep_for(std::chrono::microseconds(waitAfterSave(random)));
        }
        game.kill();

        held = test::valuesOnDisk(file());
        ASSERT_FALSE(testing::Test::HasFailure());
        const std::int64_t points = held["points"];
        const bool savedThisLaunch = points >= first && points < first + kSavesPerLaunch;
        EXPECT_TRUE(savedThisLaunch || (killEarly && points == previous))
            << "points " << points << " was never saved; before the kill it was " << previous << ", the launch saved from " << first;
        EXPECT_EQ(held["enteredBefore"], 1);
        EXPECT_EQ(held["LastLevel"], 1);
        const std::vector<std::string> others = othersIn(m_data);
        EXPECT_LE(others.size(), 1u) << testing::PrintToString(others);
        for (const std::string& name : others)
            EXPECT_TRUE(name.starts_with("preferences.json.tmp-")) << name;
        expectNextLaunchReads(held);
        if (testing::Test::HasFailure())
            return;
        previous = points;
    }

    // The game after the last kill starts on its own content and plays a script to its end.
    RunningGame last(launch("expect pref points " + std::to_string(previous) + "\nset pref points 7\ntap Canvas/Play\nframes 1\nexpect scene \"Level 1\"\n", Content::Game), errors());
    ASSERT_TRUE(last.started());
    EXPECT_EQ(last.wait(), 0) << test::readFile(errors());
    held["points"] = 7;
    EXPECT_EQ(test::valuesOnDisk(file()), held);
}

// A first launch writes its defaults in one save: a launch killed after it has saved
// holds all of them, never a level without its points.
TEST_F(DurabilityTest, AFirstLaunchKilledAfterItsFirstSaveHoldsEveryDefault)
{
    const std::uint64_t seed = randomSeed();
    SCOPED_TRACE("SIDETHINK_DURABILITY_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long> waitAfterSave(0, kLongestFirstLaunchWaitMicroseconds);
    const Values defaults { { "HighestLevel", 1 }, { "LastLevel", 1 }, { "enteredBefore", 1 }, { "points", 75 } };

    const long kills = fromEnvironment("SIDETHINK_DURABILITY_GAME_KILLS", kGameKillsInTests);
    for (long kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        fs::remove_all(m_data);
        RunningGame game(launch("wait 60\n", Content::Game), errors());
        ASSERT_TRUE(game.started());
        if (!waitForASave(game, FileIdentity {}))
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(waitAfterSave(random)));
        game.kill();

        EXPECT_EQ(test::valuesOnDisk(file()), defaults);
        expectNextLaunchReads(defaults);
        if (testing::Test::HasFailure())
            return;
    }
}

// A skip pays and moves on in one save. Launches that skip level after level are
// killed while they do, and every balance on disk must match the level it bought:
// a payment kept without its skip is 50 points gone for good.
TEST_F(DurabilityTest, SkipsKilledMidwayKeepEveryPaymentWithTheLevelItBought)
{
    const std::uint64_t seed = randomSeed();
    SCOPED_TRACE("SIDETHINK_DURABILITY_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long> waitAfterSave(0, kLongestWaitMicroseconds);
    constexpr std::int32_t kBalance = 10000;
    std::string skips = "tap Canvas/Play\nframes 1\n";
    for (int level = 1; level < 30; ++level)
        skips += "tap \"Skip Button\"\nframes 1\ntap Canvas/Continue\nframes 1\n";
    skips += "wait 60\n";

    const long kills = fromEnvironment("SIDETHINK_DURABILITY_GAME_KILLS", kGameKillsInTests);
    for (long kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Values start { { "HighestLevel", 1 }, { "LastLevel", 1 }, { "enteredBefore", 1 }, { "points", kBalance } };
        seedStore(start);
        RunningGame game(launch(skips, Content::Game), errors());
        ASSERT_TRUE(game.started());
        if (!waitForASave(game, identityOf(file())))
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(waitAfterSave(random)));
        game.kill();

        Values held = test::valuesOnDisk(file());
        const std::int32_t level = held["LastLevel"];
        EXPECT_GE(level, 2) << "the launch saved, but no skip";
        EXPECT_EQ(held["points"], kBalance - progress::kSkipCost * (level - 1)) << "at level " << level;
        EXPECT_EQ(held["HighestLevel"], level);
        expectNextLaunchReads(held);
        if (testing::Test::HasFailure())
            return;
    }
}

}
}
