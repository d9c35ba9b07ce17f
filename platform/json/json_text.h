#pragma once

#include <string>
#include <string_view>

namespace sidethink {

// `text` as a JSON text, in double quotes, appended to `out`: quotes, backslashes
// and control characters escaped, any byte that is no part of UTF-8 written as
// U+FFFD, so that whatever a text holds, what is written is JSON.
void appendJsonText(std::string& out, std::string_view text);

}
