/*
 * Turns the command line into a RandomRun, plays it, and exits with 0 when every check held, 1
 * when the run failed and 2 when the arguments cannot be used.
 */
#include "random_player.h"

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: sidethink_random_player --content DIR [--seed N] [--events N]\n";

bool parseCount(const std::string& text, std::uint64_t& value)
{
    // The parse must use up the whole text: "12x" stops at the x and is refused, as are an empty
    // text and "-1", since the value is unsigned.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}

int main(int argc, char** argv)
{
    sidethink::randomplayer::RandomRun run;
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool hasValue = i + 1 < words.size();
        std::uint64_t number = 0;
        if (words[i] == "--content" && hasValue) {
            run.content = words[++i];
        } else if (words[i] == "--seed" && hasValue && parseCount(words[i + 1], number)) {
            run.seed = number;
            ++i;
        } else if (words[i] == "--events" && hasValue && parseCount(words[i + 1], number) && number <= 100000000) {
            run.events = static_cast<int>(number);
            ++i;
        } else {
            std::cerr << "sidethink_random_player: cannot use \"" << words[i] << "\"\n" << kUsage;
            return 2;
        }
    }
    if (run.content.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const auto failure = sidethink::randomplayer::playRandomly(run);
    if (failure) {
        std::cerr << *failure << "\n";
        return 1;
    }
    std::cout << "random player: seed " << run.seed << ", " << run.events << " events, every check held\n";
    return 0;
}
