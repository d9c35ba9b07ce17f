#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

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
    Log log { false };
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
    const char* text;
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
        MalformedCase { R"({"testAds": {"speed": 1}})", "unknown key \"speed\"" }));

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
