#include "prefs/store_on_disk.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sidethink::test {

PreferenceValues valuesOnDisk(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    try {
        const auto document = nlohmann::json::parse(bytes);
        EXPECT_EQ(document.at("format"), 1);
        return document.at("values").get<PreferenceValues>();
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << file << " is no store (" << error.what() << "): " << bytes;
        return {};
    }
}

}
