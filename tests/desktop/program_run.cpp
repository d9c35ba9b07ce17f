#include "program_run.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sidethink::desktoptest {

pid_t startGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& errors)
{
    auto replaced = [&](const std::string& variable) {
        for (const std::string& added : environment)
            if (variable.starts_with(added.substr(0, added.find('=') + 1)))
                return true;
        return false;
    };
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") && !variable.starts_with("SDL_") && !replaced(variable))
            variables.push_back(variable);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::vector<std::string> words { SIDETHINK_BINARY };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

ProgramResult runGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& scratch)
{
    const std::filesystem::path errors = scratch / "stderr.txt";
    ProgramResult result;
    const pid_t child = startGame(arguments, environment, errors);
    if (child < 0)
        return result;
    int status = 0;
    waitpid(child, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    result.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

}
