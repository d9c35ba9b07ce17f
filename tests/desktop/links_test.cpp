#include "hosts/desktop/window/desktop_links.h"
#include "hosts/headless/recorded_links.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

struct FakeDesktop {
    std::vector<std::vector<std::string>> ran;
    std::vector<std::string> clipboard;
    std::vector<std::string> notices;
    bool clipboardWorks = true;

    DesktopLinks::Hooks hooks()
    {
        return {
            [this](const std::vector<std::string>& arguments) {
                ran.push_back(arguments);
                return Result<void>();
            },
            [this](std::string_view text) {
                clipboard.emplace_back(text);
                return clipboardWorks;
            },
            [this](std::string_view notice) { notices.emplace_back(notice); },
        };
    }
};

TEST(Links, OpensHttpsThroughXdgOpenAsItsOwnArgument)
{
    Log log(LogEcho::Off);
    FakeDesktop desktop;
    DesktopLinks links(log, desktop.hooks());
    EXPECT_TRUE(links.openLink("https://example.com/a;b$(c)"));
    ASSERT_EQ(desktop.ran.size(), 1u);
    EXPECT_EQ(desktop.ran[0], (std::vector<std::string> { "xdg-open", "https://example.com/a;b$(c)" }));
}

TEST(Links, RefusesOtherLinksWithALogLineAndRunsNothing)
{
    Log log(LogEcho::Off);
    FakeDesktop desktop;
    DesktopLinks links(log, desktop.hooks());
    EXPECT_FALSE(links.openLink("file:///etc/passwd"));
    EXPECT_FALSE(links.openLink("http://example.com/"));
    EXPECT_TRUE(desktop.ran.empty());
    ASSERT_EQ(log.lineCount(), 2u);
    EXPECT_NE(log.line(0)->find("refused"), std::string::npos);
    EXPECT_NE(log.line(0)->find("file:///etc/passwd"), std::string::npos);
}

TEST(Links, SharingCopiesToTheClipboardAndSaysSo)
{
    Log log(LogEcho::Off);
    FakeDesktop desktop;
    DesktopLinks links(log, desktop.hooks());
    links.shareText("I solved level 7 of sidethink!");
    EXPECT_EQ(desktop.clipboard, (std::vector<std::string> { "I solved level 7 of sidethink!" }));
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_NE(desktop.notices[0].find("Copied"), std::string::npos);

    desktop.clipboardWorks = false;
    links.shareText("again");
    ASSERT_EQ(desktop.notices.size(), 2u);
    EXPECT_EQ(desktop.notices[1].find("Copied"), std::string::npos) << "a failed copy does not claim success";
}

TEST(Links, TheLauncherStartsProgramsWithoutAShellAndCollectsThem)
{
    ProgramLauncher launcher;
    const Result<void> started = launcher.start({ "true" });
    EXPECT_TRUE(started) << started.error().message;
    const Result<void> missing = launcher.start({ "/nonexistent/sidethink-opener" });
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.error().message.empty());
    // A shell would run this as two commands; as one argument it names no program.
    EXPECT_FALSE(launcher.start({ "true; false" }));
    for (int i = 0; i < 50; ++i) {
        launcher.collectFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(Links, TheEngineDefaultAndTheHeadlessHostLogWhatWasAsked)
{
    Log log(LogEcho::Off);
    headless::RecordedLinks recorded(log);
    EXPECT_TRUE(recorded.openLink("https://example.com/more"));
    recorded.shareText("try this");
    EXPECT_EQ(recorded.opened(), (std::vector<std::string> { "https://example.com/more" }));
    EXPECT_EQ(recorded.shared(), (std::vector<std::string> { "try this" }));
    ASSERT_EQ(log.lineCount(), 2u);
    EXPECT_EQ(*log.line(0), "link: open https://example.com/more");
    EXPECT_EQ(*log.line(1), "link: share \"try this\"");

    LoggedLinks plain(log);
    EXPECT_FALSE(plain.openLink("https://example.com/")) << "nothing opens it";
}

TEST(Links, TheEngineDefaultAndTheHeadlessHostRefuseWhatTheDesktopRefuses)
{
    Log log(LogEcho::Off);
    headless::RecordedLinks recorded(log);
    LoggedLinks plain(log);
    EXPECT_FALSE(recorded.openLink("http://example.com/"));
    EXPECT_FALSE(plain.openLink("javascript:alert(1)"));
    EXPECT_TRUE(recorded.opened().empty()) << "a refused link is never recorded as opened";
    ASSERT_EQ(log.lineCount(), 2u);
    EXPECT_EQ(*log.line(0), "link refused: only https:// links open, not \"http://example.com/\"");
    EXPECT_EQ(*log.line(1), "link refused: only https:// links open, not \"javascript:alert(1)\"");
}

}
