#pragma once

#include <string_view>

namespace sidethink {

class Log;

// Only web pages open: a link from the settings file, content or the network must
// not reach a file, a script or a program through the system's opener. That is an
// https:// link with a host, without spaces or control characters, which an opener
// might split or misread.
bool isOpenableLink(std::string_view url);

// Every host's browser asks this first: true, after a log line saying why, when the
// link must not be opened.
bool refuseUnopenable(std::string_view url, Log& log);

// The phone's ways out of the game: the browser, for "rate us" and "more games",
// and the share sheet, for telling a friend. Each host brings its own; the game
// reaches them through the engine.
class SystemLinks {
public:
    virtual ~SystemLinks() = default;

    // Opens the page in the system's browser. False when the link was refused or
    // nothing could open it.
    virtual bool openLink(std::string_view url) = 0;
    // Offers a text for the player to send on.
    virtual void shareText(std::string_view text) = 0;
};

// The engine's own, until a host sets one: says in the log what was asked (or
// refuses it as every host does) and does nothing else.
class LoggedLinks : public SystemLinks {
public:
    explicit LoggedLinks(Log& log)
        : m_log(log)
    {
    }

    bool openLink(std::string_view url) override;
    void shareText(std::string_view text) override;

protected:
    Log& log() const { return m_log; }

private:
    Log& m_log;
};

}
