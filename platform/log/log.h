#pragma once

#include "platform/core/result.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace sidethink {

// Whether a log shows its lines on standard error at all, or keeps them to its
// record (tests); which lines a shown log lets through is its TerminalLines.
enum class LogEcho { StandardError, Off };

// Which lines of the log reach the terminal.
enum class TerminalLines {
    None,
    // Only what the player needs: lines about their own files and device.
    ForThePlayer,
    // Every line, as a developer wants with --verbose.
    All,
};

// The debug log. Every line goes into an in-memory record that test scripts read
// back, and into the debug file when there is one; the terminal gets what its
// setting lets through. The record keeps the most recent lines only, but line
// numbers keep counting, so a reader can tell what it has already seen.
class Log {
public:
    static constexpr std::size_t kRecordCapacity = 10000;

    // Echoing to standard error shows every line there; without it, none.
    explicit Log(LogEcho echo = LogEcho::StandardError);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // A debug line, for developers: the record, the file, and the terminal with --verbose.
    void write(std::string_view line);
    // A line the player needs as well (a file of theirs set aside, no sound): the
    // terminal gets it unless lines are kept off it altogether.
    void tellPlayer(std::string_view line);

    // While one lives, every line written is for the player too. What the
    // preference store and the settings file say as they open concerns the
    // player's own files, so their opening runs inside one.
    class ForThePlayer {
    public:
        explicit ForThePlayer(Log& log);
        ~ForThePlayer();
        ForThePlayer(const ForThePlayer&) = delete;
        ForThePlayer& operator=(const ForThePlayer&) = delete;

    private:
        Log& m_log;
    };

    // Number of lines ever written; the next line gets this number.
    std::size_t lineCount() const { return m_firstKept + m_lines.size(); }

    // The line with this number, or nullptr when it fell out of the record.
    const std::string* line(std::size_t number) const;

    TerminalLines terminalLines() const { return m_terminal; }
    void setTerminalLines(TerminalLines lines) { m_terminal = lines; }

    // Writes every line from now on to `file` too, replacing what it held; its
    // folder is made when missing. An error, with the reason, when it cannot be opened.
    // The lines go to a new file beside it ("debug.log.next"), which takes the
    // file's name at settleFile or when the log goes: replacing a file that holds
    // lines frees its blocks, which some file systems (ext4) take half a
    // millisecond over, and a start need not wait for that.
    Result<void> writeToFile(const std::filesystem::path& file);
    // Gives the file being written its name, replacing the old one (a link there
    // is replaced, never followed). Nothing when there is no file or it has its name.
    void settleFile();

private:
    enum class Audience { Developer, Player };

    void add(std::string_view line, Audience audience);

    std::deque<std::string> m_lines;
    std::size_t m_firstKept = 0;
    TerminalLines m_terminal;
    int m_playerScopes = 0;
    int m_file = -1;
    // The file's name, and the name it is written under until it is settled.
    std::filesystem::path m_fileName;
    std::filesystem::path m_unsettledName;
};

// One line on standard error, as a shown log writes it: for what must be said even
// where no log is kept, such as content that stops the game.
void writeStandardErrorLine(std::string_view line);

// $XDG_STATE_HOME/sidethink/debug.log when XDG_STATE_HOME is an absolute path,
// otherwise ~/.local/state/sidethink/debug.log: where the desktop game keeps the
// debug log of its latest run.
std::filesystem::path defaultDebugLogFile();

}
