#pragma once

#include <string>
#include <string_view>

namespace sidethink {

// `text` as a JSON text, in double quotes, appended to `out`: quotes, backslashes
// and control characters escaped, any byte that is no part of UTF-8 written as
// U+FFFD, so that whatever a text holds, what is written is JSON.
void appendJsonText(std::string& out, std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when it is
// broken or cut short; `valid` is then how many of its bytes could still begin one
// (what U+FFFD stands for before the next byte is read afresh).
std::size_t utf8Sequence(std::string_view text, std::size_t at, std::size_t& valid);

}
