#include "fuzz/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every input a fault was once found with, read again by each build and under each
// sanitizer, so that a mended fault never comes back unseen. (The seed corpora are
// the fuzzers' own, replayed by scripts/fuzz on every CI run.)
TEST(FuzzInputs, EveryInputAFaultWasFoundWithIsReadWithoutOne)
{
    const fs::path kept = fs::path(SIDETHINK_SOURCE_DIR) / "tests" / "fuzz" / "crashes";
    for (const sidethink::fuzz::Target& target : sidethink::fuzz::kTargets) {
        const fs::path folder = kept / target.name;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(target.run(input));
        }
    }
}

}
