#include "program_run.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sidethink::desktoptest {

pid_t startGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& errors,
    const std::vector<std::string>& launcher)
{
    // Each run gets folders of its own beside its error file, so it never touches the player's.
    const std::filesystem::path scratch = errors.parent_path();
    auto replaced = [&](const std::string& variable) {
        for (const char* folder : { "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=", "XDG_CACHE_HOME=" })
            if (variable.starts_with(folder))
                return true;
        for (const std::string& entry : environment)
            if (variable.starts_with(entry.substr(0, entry.find('=') + 1)))
                return true;
        return false;
    };
    std::vector<std::string> added = environment;
    for (const char* folder : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME" }) {
        const std::string variable = std::string(folder) + "=";
        if (std::none_of(environment.begin(), environment.end(), [&](const std::string& entry) { return entry.starts_with(variable); }))
            added.push_back(variable + (scratch / folder).string());
    }
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") && !variable.starts_with("SDL_") && !replaced(variable))
            variables.push_back(variable);
    }
    variables.insert(variables.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::vector<std::string> words = launcher;
    words.push_back(SIDETHINK_BINARY);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::string output = (scratch / "stdout.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

ProgramResult runGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& scratch,
    const std::vector<std::string>& launcher)
{
    const std::filesystem::path errors = scratch / "stderr.txt";
    ProgramResult result;
    const pid_t child = startGame(arguments, environment, errors, launcher);
    if (child < 0)
        return result;
    int status = 0;
    waitpid(child, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    result.output = read(scratch / "stdout.txt");
    result.errorOutput = read(errors);
    return result;
}

}
