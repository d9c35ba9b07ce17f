#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace sidethink {

// Whether the log's lines also go to standard error, or only into its record.
enum class LogEcho { StandardError, Off };

// The debug log: every line goes to standard error and into an in-memory record
// that test scripts read back. The record keeps the most recent lines only, but
// line numbers keep counting, so a reader can tell what it has already seen.
class Log {
public:
    static constexpr std::size_t kRecordCapacity = 10000;

    explicit Log(LogEcho echo = LogEcho::StandardError);

    void write(std::string_view line);

    // Number of lines ever written; the next line gets this number.
    std::size_t lineCount() const { return m_firstKept + m_lines.size(); }

    // The line with this number, or nullptr when it fell out of the record.
    const std::string* line(std::size_t number) const;

    bool echoesToStandardError() const { return m_echo; }
    void setEchoToStandardError(bool echo) { m_echo = echo; }

private:
    std::deque<std::string> m_lines;
    std::size_t m_firstKept = 0;
    bool m_echo;
};

}
