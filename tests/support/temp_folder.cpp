#include "support/temp_folder.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace sidethink::test {

TempFolder::TempFolder()
{
    static std::atomic<int> counter { 0 };
    m_path = std::filesystem::temp_directory_path() / ("sidethink-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::filesystem::path& relative, const std::string& text) const
{
    std::filesystem::create_directories((m_path / relative).parent_path());
    std::ofstream(m_path / relative, std::ios::binary) << text;
}

}
