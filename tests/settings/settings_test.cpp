#include "platform/log/log.h"
#include "ads/settings.h"
#include "platform/core/small_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>

#include <sys/stat.h>

using namespace sidethink;

namespace {

std::vector<std::string> linesOf(const Log& log)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < log.lineCount(); ++i)
        lines.push_back(*log.line(i));
    return lines;
}

bool sameSettings(const Settings& a, const Settings& b)
{
    return a.adUnits.banner == b.adUnits.banner && a.adUnits.interstitials == b.adUnits.interstitials && a.adUnits.rewarded == b.adUnits.rewarded
        && a.instagramLink == b.instagramLink && a.facebookLink == b.facebookLink && a.storeLink == b.storeLink && a.shareInvitation == b.shareInvitation
        && a.testAds.fillRate == b.testAds.fillRate && a.testAds.loadLatencySeconds == b.testAds.loadLatencySeconds
        && a.testAds.rewardAfterSeconds == b.testAds.rewardAfterSeconds;
}

TEST(DefaultSettings, HaveEightDifferentAdUnitsOfOnePublisher)
{
    const Settings settings;
    EXPECT_EQ(adUnitProblem(settings.adUnits), "");
    std::set<std::string> units(settings.adUnits.interstitials.begin(), settings.adUnits.interstitials.end());
    units.insert(settings.adUnits.banner);
    units.insert(settings.adUnits.rewarded);
    EXPECT_EQ(units.size(), 8u);
}

TEST(DefaultSettings, ShareOneLineOfAnInvitationAndTheStoreLink)
{
    const Settings settings;
    EXPECT_EQ(settings.shareText(), settings.shareInvitation + " " + settings.storeLink);
    EXPECT_EQ(settings.shareInvitation.back(), '!');
    EXPECT_EQ(settings.shareText().find('\n'), std::string::npos);
    EXPECT_NE(settings.instagramLink.find("hl=en"), std::string::npos);
}

class SettingsFile : public ::testing::Test {
protected:
    Settings load(const std::string& text)
    {
        folder.write("settings.json", text);
        return loadSettings(folder.path() / "settings.json", log);
    }

    test::TempFolder folder;
    Log log { LogEcho::Off };
};

TEST_F(SettingsFile, MissingIsNoFaultAndGivesTheDefaults)
{
    const Settings settings = loadSettings(folder.path() / "nowhere.json", log);
    EXPECT_TRUE(sameSettings(settings, Settings()));
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(SettingsFile, ReplacesWhatItSetsAndKeepsTheRest)
{
    const Settings settings = load(R"({
        "adUnits": {"interstitial3": "sim-app-pub-4082619375120468/1111111111"},
        "storeLink": "https://example.invalid/sidethink",
        "testAds": {"fill": 0.25, "rewardAfterSeconds": 2}
    })");
    EXPECT_EQ(log.lineCount(), 0u) << linesOf(log).front();
    EXPECT_EQ(settings.adUnits.interstitials[2], "sim-app-pub-4082619375120468/1111111111");
    EXPECT_EQ(settings.adUnits.interstitials[1], Settings().adUnits.interstitials[1]);
    EXPECT_EQ(settings.storeLink, "https://example.invalid/sidethink");
    EXPECT_EQ(settings.shareText(), Settings().shareInvitation + " https://example.invalid/sidethink");
    EXPECT_EQ(settings.testAds.fillRate, 0.25);
    EXPECT_EQ(settings.testAds.rewardAfterSeconds, 2);
    EXPECT_EQ(settings.testAds.loadLatencySeconds, Settings().testAds.loadLatencySeconds);
}

TEST_F(SettingsFile, FillMayBeAlwaysOrNever)
{
    EXPECT_EQ(load(R"({"testAds": {"fill": "never"}})").testAds.fillRate, 0);
    EXPECT_EQ(load(R"({"testAds": {"fill": "always"}})").testAds.fillRate, 1);
}

struct MalformedCase {
    std::string text;
    const char* reason; // what the one log line must say
};

class MalformedSettingsFile : public SettingsFile, public ::testing::WithParamInterface<MalformedCase> { };

TEST_P(MalformedSettingsFile, IsReportedInOneLineAndTheDefaultsAreUsedWhole)
{
    const Settings settings = load(GetParam().text);
    EXPECT_TRUE(sameSettings(settings, Settings()));
    ASSERT_EQ(log.lineCount(), 1u);
    const std::string& line = *log.line(0);
    EXPECT_NE(line.find((folder.path() / "settings.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_NE(line.find("using the default settings"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedSettingsFile,
    ::testing::Values(
        MalformedCase { "", "not valid JSON" },
        MalformedCase { "{\"storeLink\": ", "not valid JSON" },
        MalformedCase { "[1, 2]", "one JSON object" },
        MalformedCase { R"({"storeLink": "https://example.invalid/a", "storeLink": "https://example.invalid/b"})", "duplicate key \"storeLink\"" },
        MalformedCase { R"({"adUnits": {"banner": "x", "banner": "y"}})", "adUnits: duplicate key \"banner\"" },
        MalformedCase { std::string(300, '[') + std::string(300, ']'), "nest more than 256 deep" },
        MalformedCase { R"({"storeLink": 1e400})", "not valid JSON" },
        MalformedCase { R"({"storelink": "https://example.invalid"})", "unknown key \"storelink\"" },
        MalformedCase { R"({"storeLink": 7})", "\"storeLink\" must be a text" },
        MalformedCase { R"({"facebookLink": ""})", "\"facebookLink\" must be a text" },
        MalformedCase { R"({"shareInvitation": "Play!\nNow"})", "one line" },
        MalformedCase { R"({"adUnits": []})", "\"adUnits\" must be an object" },
        MalformedCase { R"({"adUnits": {"interstitial7": "sim-app-pub-4082619375120468/1111111111"}})", "unknown key \"interstitial7\"" },
        MalformedCase { R"({"adUnits": {"banner": "ca-4082619375120468/1111111111"}})", "ad unit \"banner\"" },
        MalformedCase { R"({"adUnits": {"rewarded": "sim-app-pub-4082619375120468/123"}})", "ad unit \"rewarded\"" },
        MalformedCase { R"({"adUnits": {"interstitial2": "sim-app-pub-9999999999999999/1111111111"}})", "publisher 9999999999999999" },
        MalformedCase { R"({"adUnits": {"rewarded": "sim-app-pub-4082619375120468/3601928475"}})", "which another ad unit uses too" },
        MalformedCase { R"({"testAds": {"fill": "sometimes"}})", "\"fill\"" },
        MalformedCase { R"({"testAds": {"fill": 1.5}})", "\"fill\"" },
        MalformedCase { R"({"testAds": {"loadLatencySeconds": -1}})", "\"loadLatencySeconds\"" },
        MalformedCase { R"({"testAds": {"loadLatencySeconds": 600.5}})", "\"loadLatencySeconds\" must be a number of seconds from 0 to 600" },
        MalformedCase { R"({"testAds": {"rewardAfterSeconds": 1e300}})", "\"rewardAfterSeconds\" must be a number of seconds from 0 to 600" },
        MalformedCase { R"({"testAds": {"rewardAfterSeconds": 18446744073709551615}})", "\"rewardAfterSeconds\" must be a number of seconds from 0 to 600" },
        MalformedCase { R"({"testAds": {"rewardAfterSeconds": "5"}})", "\"rewardAfterSeconds\" must be a number of seconds" },
        MalformedCase { R"({"testAds": {"speed": 1}})", "unknown key \"speed\"" },
        MalformedCase { R"({"storeLink": "http://example.invalid/sidethink"})", "\"storeLink\" is \"http://example.invalid/sidethink\", not an https:// link" },
        MalformedCase { R"({"storeLink": "file:///etc/passwd"})", "\"storeLink\" is \"file:///etc/passwd\"" },
        MalformedCase { R"x({"instagramLink": "javascript:alert(1)"})x", "\"instagramLink\" is \"javascript:alert(1)\"" },
        MalformedCase { R"({"facebookLink": "https:///sidethink"})", "\"facebookLink\" is \"https:///sidethink\"" },
        MalformedCase { R"({"facebookLink": "https://example.invalid/a b"})", "\"facebookLink\" is" }));

TEST_F(SettingsFile, SecondsMayRunFromNoneToTenMinutes)
{
    const Settings settings = load(R"({"testAds": {"loadLatencySeconds": 0, "rewardAfterSeconds": 600}})");
    EXPECT_EQ(log.lineCount(), 0u) << linesOf(log).front();
    EXPECT_EQ(settings.testAds.loadLatencySeconds, 0);
    EXPECT_EQ(settings.testAds.rewardAfterSeconds, 600);
}

// The page's test switch hands over a "testAds" object alone, read by the file's rules.
TEST(TestAdSettings, SetWhatTheyNameOverTheDefaultsOrSayWhatIsWrong)
{
    const Result<SimulatedAdConfig> read = readTestAdSettings(R"({"fill": "always", "loadLatencySeconds": 0})", "the page's testAds");
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(read->fillRate, 1);
    EXPECT_EQ(read->loadLatencySeconds, 0);
    EXPECT_EQ(read->rewardAfterSeconds, SimulatedAdConfig().rewardAfterSeconds);

    for (const auto& [text, reason] : std::initializer_list<std::pair<const char*, const char*>> {
             { "", "invalid JSON" },
             { R"({"fill": "often"})", "\"fill\" must be" },
             { R"({"rewardAfterSeconds": 601})", "from 0 to 600" },
             { R"({"storeLink": "https://example.invalid"})", "unknown key \"storeLink\"" },
             { R"([{"fill": 1}])", "\"testAds\" must be an object" },
         }) {
        const Result<SimulatedAdConfig> refused = readTestAdSettings(text, "the page's testAds");
        ASSERT_FALSE(refused) << text;
        EXPECT_TRUE(refused.error().describe().starts_with("the page's testAds: ")) << refused.error().describe();
        EXPECT_NE(refused.error().describe().find(reason), std::string::npos) << refused.error().describe();
    }
}

// A settings file of exactly `size` bytes that sets the store link.
std::string paddedTo(std::size_t size)
{
    std::string text = R"({"storeLink": "https://example.invalid/big"})";
    text.resize(size, ' ');
    return text;
}

TEST_F(SettingsFile, MayBeAsLargeAsTheLimit)
{
    EXPECT_EQ(load(paddedTo(kSmallFileLimit)).storeLink, "https://example.invalid/big");
    EXPECT_EQ(log.lineCount(), 0u) << linesOf(log).front();
}

// Something in the settings file's place that is not read: it must not hold up the
// start (a named pipe no one writes to), nor be read whole (a huge file).
struct UnusableCase {
    const char* what;
    void (*make)(const test::TempFolder& folder, const std::filesystem::path& file);
    const char* reason;
};

void PrintTo(const UnusableCase& unusable, std::ostream* out)
{
    *out << unusable.what;
}

class UnusableSettingsFile : public SettingsFile, public ::testing::WithParamInterface<UnusableCase> { };

TEST_P(UnusableSettingsFile, IsReportedInOneLineAndTheDefaultsAreUsedWhole)
{
    const std::filesystem::path file = folder.path() / "settings.json";
    GetParam().make(folder, file);
    const Settings settings = loadSettings(file, log);
    EXPECT_TRUE(sameSettings(settings, Settings()));
    ASSERT_EQ(log.lineCount(), 1u);
    const std::string& line = *log.line(0);
    EXPECT_NE(line.find("Settings file " + file.string() + " cannot be used: "), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_NE(line.find("using the default settings"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableSettingsFile,
    ::testing::Values(
        UnusableCase { "folder",
            [](const test::TempFolder&, const std::filesystem::path& file) { std::filesystem::create_directory(file); },
            "the path names a folder, not a file" },
        UnusableCase { "named pipe",
            [](const test::TempFolder&, const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "the path names a named pipe, not a file" },
        UnusableCase { "one byte over the limit",
            [](const test::TempFolder& folder, const std::filesystem::path& file) { folder.write(file.filename(), paddedTo(kSmallFileLimit + 1)); },
            "the file is 1048577 bytes, more than the 1048576 allowed" }),
    [](const ::testing::TestParamInfo<UnusableCase>& testCase) {
        std::string name;
        for (const char* c = testCase.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Restores an environment variable when the test ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsFileLocation, FollowsXdgConfigHomeWhenItIsAbsolute)
{
    ScopedVariable home("HOME", "/home/player");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(defaultSettingsFile(), std::filesystem::path("/srv/config/sidethink/settings.json"));
    }
    {
        ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(defaultSettingsFile(), std::filesystem::path("/home/player/.config/sidethink/settings.json"));
    }
    {
        ScopedVariable config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(defaultSettingsFile(), std::filesystem::path("/home/player/.config/sidethink/settings.json"));
    }
}

}
