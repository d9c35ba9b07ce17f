#pragma once

#include "platform/core/result.h"
#include "platform/services/system_links.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace sidethink::desktop {

// Starts programs straight from an argument vector (never through a shell) and
// collects them once they finish, so none lingers as a zombie.
class ProgramLauncher {
public:
    ~ProgramLauncher();
    // An error, with the reason, when the program could not be started.
    Result<void> start(const std::vector<std::string>& arguments);
    // Collects programs that have finished; call now and then.
    void collectFinished();

private:
    std::vector<pid_t> m_running;
};

// The desktop's browser and share sheet: https links open through xdg-open, and a
// shared text goes on the clipboard with a short notice on screen.
class DesktopLinks final : public SystemLinks {
public:
    struct Hooks {
        // Runs a program; an error, with the reason, when it could not start.
        std::function<Result<void>(const std::vector<std::string>&)> run;
        std::function<bool(std::string_view)> copyToClipboard;
        std::function<void(std::string_view)> notify;
    };

    DesktopLinks(Log& log, Hooks hooks)
        : m_log(log)
        , m_hooks(std::move(hooks))
    {
    }

    bool openLink(std::string_view url) override;
    void shareText(std::string_view text) override;

private:
    Log& m_log;
    Hooks m_hooks;
};

}
