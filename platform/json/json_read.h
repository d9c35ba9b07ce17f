#pragma once

#include "platform/json/json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

// Why a text is no JSON, and where: `byte` counts from 1, as do `line` and `column`
// (a column counts bytes). An overflow is a number that no double holds ("1e400"):
// the text is JSON, but no value of the game's can hold it.
struct JsonFault {
    enum class Kind { Syntax, Overflow };
    Kind kind = Kind::Syntax;
    std::size_t byte = 0;
    std::size_t line = 0;
    std::size_t column = 0;
    std::string what;

    // "line 3, column 14: expected ':' after a key, found '}'"; an overflow says
    // only what: "number overflow parsing '1e400'".
    std::string describe() const;
};

// A key an object gives more than once. `where` is the object's place from the top
// ("objects[0].children[2]", "" for the top level), `byte` where the key is given
// again.
struct RepeatedKey {
    std::string where;
    std::string key;
    std::size_t byte = 0;
};

struct JsonRead {
    // The value, when the whole text is one; of a key given more than once, the
    // last value given stands.
    std::optional<Json> value;
    // Why it is none.
    std::optional<JsonFault> fault;
    // Every key given more than once, in the order of their second appearance, up
    // to the fault if there is one.
    std::vector<RepeatedKey> repeated;
};

// Reads JSON as the standard writes it, a byte order mark before it allowed, its
// texts in UTF-8. Any depth of nesting is read without recursion.
JsonRead readJson(std::string_view text);

}
