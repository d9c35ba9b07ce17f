#pragma once

#include "platform/prefs/store_format.h"

#include <filesystem>

namespace sidethink::test {

// What a fresh process would read: the preference file parsed on its own, not
// through the store. A file that is no store is a test failure, and reads empty.
PreferenceValues valuesOnDisk(const std::filesystem::path& file);

}
