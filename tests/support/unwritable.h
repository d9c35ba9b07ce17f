#pragma once

#include <filesystem>
#include <string>

namespace sidethink::test {

// Makes a file or a folder one this process cannot write, for as long as this
// lives: by its permissions, or, for root, whom permissions do not stop, by the
// file system's immutable flag. A folder made so takes no new file and loses none.
class Unwritable {
public:
    explicit Unwritable(std::filesystem::path path);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    // False when neither way works here (root on a file system without the flag);
    // `problem` then says why, for a skipped test.
    bool made() const { return m_how != How::Not; }
    const std::string& problem() const { return m_problem; }

private:
    enum class How { Not, Permissions, Immutable };

    std::filesystem::path m_path;
    How m_how = How::Not;
    std::filesystem::perms m_permissions {};
    std::string m_problem;
};

}
