#include "prefs/store_on_disk.h"

#include "support/temp_folder.h"

#include "platform/json/json_read.h"

#include <gtest/gtest.h>

namespace sidethink::test {

PreferenceValues valuesOnDisk(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    const JsonRead read = readJson(bytes);
    const Json* values = read.value ? read.value->find("values") : nullptr;
    if (!values || !values->isObject() || (*read.value)["format"] != 1 || !read.repeated.empty()) {
        ADD_FAILURE() << file << " is no store (" << (read.fault ? read.fault->describe() : "not of format 1 with values") << "): " << bytes;
        return {};
    }
    PreferenceValues found;
    for (const auto& [key, value] : values->members()) {
        EXPECT_TRUE(value.isInteger()) << key << " in " << bytes;
        found.emplace(key, value.get<std::int32_t>());
    }
    return found;
}

}
