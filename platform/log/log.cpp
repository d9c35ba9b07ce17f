#include "platform/log/log.h"

#include "platform/core/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace sidethink {

namespace {

// Writes the whole line and its newline, going on after interruptions; a file that
// stops taking lines (a full disk) only loses them.
void writeLine(int fd, std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    // One call may take only part of the text: if 6 of 10 bytes go, the next pass offers the other
    // 4 from offset 6.
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

// Opens `file` to be written afresh, only when it is a file of its own: never
// through a link, so a planted one cannot point the log at another file, and
// never a pipe or a device put in its place, which could hold the start up for
// ever (a pipe no one reads) or take the lines elsewhere. Opening does not wait
// on either, and what it opened is looked at before a line goes in; a file is
// emptied only then. Returns the descriptor, or why it cannot be written.
Result<int> openOwnFile(const std::filesystem::path& file)
{
    const auto refusedWith = [&](const char* why) { return Error { Error::Kind::Refused, {}, {}, "cannot write " + file.string() + ": " + why }; };
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return refusedWith(std::strerror(errno));
    struct stat info {};
    const char* refused = nullptr;
    if (::fstat(fd, &info) != 0)
        refused = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        refused = "it is not a file";
    else if (::ftruncate(fd, 0) != 0)
        refused = std::strerror(errno);
    if (refused) {
        Error error = refusedWith(refused);
        ::close(fd);
        return error;
    }
    return fd;
}

}

Log::Log(LogEcho echo)
    : m_terminal(echo == LogEcho::StandardError ? TerminalLines::All : TerminalLines::None)
{
}

Log::~Log()
{
    settleFile();
    if (m_file >= 0)
        ::close(m_file);
}

void Log::write(std::string_view line)
{
    // A count, not a flag, so leaving an inner scope keeps the outer one in force.
    add(line, m_playerScopes > 0 ? Audience::Player : Audience::Developer);
}

void writeStandardErrorLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void Log::tellPlayer(std::string_view line)
{
    add(line, Audience::Player);
}

void Log::add(std::string_view line, Audience audience)
{
    const bool toTerminal = m_terminal == TerminalLines::All || (m_terminal == TerminalLines::ForThePlayer && audience == Audience::Player);
    if (toTerminal)
        writeStandardErrorLine(line);
    if (m_file >= 0)
        writeLine(m_file, line);
    if (m_lines.size() == kRecordCapacity) {
        m_lines.pop_front();
        ++m_firstKept;
    }
    m_lines.emplace_back(line);
}

const std::string* Log::line(std::size_t number) const
{
    if (number < m_firstKept || number >= lineCount())
        return nullptr;
    // The check above keeps this subtraction from wrapping. The pointer holds until its line is
    // dropped, since a deque's end insertions and removals leave other elements in place.
    return &m_lines[number - m_firstKept];
}

Result<void> Log::writeToFile(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Error { Error::Kind::Refused, {}, {}, "cannot make the folder " + file.parent_path().string() + ": " + error.message() };
    std::filesystem::path unsettled = file;
    unsettled += ".next";
    Result<int> opened = openOwnFile(unsettled);
    if (!opened)
        return std::move(opened).error();
    settleFile();
    if (m_file >= 0)
        ::close(m_file);
    m_file = *opened;
    m_fileName = file;
    m_unsettledName = std::move(unsettled);
    return {};
}

void Log::settleFile()
{
    if (m_unsettledName.empty())
        return;
    std::error_code failed;
    std::filesystem::rename(m_unsettledName, m_fileName, failed);
    // Cleared even when the rename failed, so it is not tried again.
    const std::filesystem::path stays = std::exchange(m_unsettledName, {});
    if (failed)
        write("the debug log stays in " + stays.string() + ": " + failed.message());
}

Log::ForThePlayer::ForThePlayer(Log& log)
    : m_log(log)
{
    ++m_log.m_playerScopes;
}

Log::ForThePlayer::~ForThePlayer()
{
    --m_log.m_playerScopes;
}

std::filesystem::path defaultDebugLogFile()
{
    return userFolder("XDG_STATE_HOME", ".local/state") / "sidethink" / "debug.log";
}

}
