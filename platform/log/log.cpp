#include "platform/log/log.h"

#include <cstdio>

namespace sidethink {

Log::Log(LogEcho echo)
    : m_echo(echo == LogEcho::StandardError)
{
}

void Log::write(std::string_view line)
{
    if (m_echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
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
    return &m_lines[number - m_firstKept];
}

}
