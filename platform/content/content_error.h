#pragma once

#include <string>
#include <vector>

namespace sidethink {

// One thing wrong with the content, said with where it is: the file, the path of
// the object from its root ("Canvas/Keypad/Key 7") and the component field
// ("Button.operation"). Either of the last two may be empty.
struct ContentError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    // "scenes/level-01.json: Canvas/Tick: Button.operation: behaviour ... has no operation ..."
    std::string describe() const;
};

using ContentErrors = std::vector<ContentError>;

}
