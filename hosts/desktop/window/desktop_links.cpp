/*
 * Starts outside programs without waiting for them, and answers the game's requests to open a link
 * or share text. A link is checked, then handed to the run hook as an xdg-open command, while
 * shared text goes to the clipboard hook. The launcher keeps a child's process id from a
 * successful start until a collection finds it finished.
 */
#include "hosts/desktop/window/desktop_links.h"

#include "platform/log/log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sidethink::desktop {

ProgramLauncher::~ProgramLauncher()
{
    // The programs carry on (the browser stays open); only their exit goes unheard.
    collectFinished();
}

Result<void> ProgramLauncher::start(const std::vector<std::string>& arguments)
{
    const auto notStarted = [](std::string why) { return Error { Error::Kind::Refused, {}, {}, std::move(why) }; };
    if (arguments.empty())
        return notStarted("no program named");
    std::vector<char*> argv;
    // The pointers borrow the argument strings, which outlive the call; no text is copied.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (failed != 0)
        return notStarted(std::strerror(failed));
    m_running.push_back(child);
    return {};
}

void ProgramLauncher::collectFinished()
{
    // WNOHANG keeps this from blocking: waitpid gives 0 for a child still running, which stays in
    // the list. ECHILD means there is no such child left to wait for, so its id is dropped too.
    std::erase_if(m_running, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

bool DesktopLinks::openLink(std::string_view url)
{
    // The settings file's links were checked as it was read; links from elsewhere
    // meet the same check here.
    if (refuseUnopenable(url, m_log))
        return false;
    const Result<void> opened = m_hooks.run ? m_hooks.run({ "xdg-open", std::string(url) }) : Result<void>(Error { Error::Kind::Missing, {}, {}, "no launcher" });
    if (!opened) {
        m_log.tellPlayer("link: cannot open " + std::string(url) + " with xdg-open: " + opened.error().message);
        return false;
    }
    m_log.write("link: open " + std::string(url));
    return true;
}

void DesktopLinks::shareText(std::string_view text)
{
    const bool copied = m_hooks.copyToClipboard && m_hooks.copyToClipboard(text);
    m_log.write(std::string(copied ? "link: share (copied to the clipboard) \"" : "link: share (the clipboard refused it) \"") + std::string(text) + "\"");
    if (m_hooks.notify)
        m_hooks.notify(copied ? "Copied to the clipboard" : "Could not copy to the clipboard");
}

}
