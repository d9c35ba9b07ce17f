#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sidethink {

// The between-levels screen's caption, drawn at random from the scene's list, but
// never one of the last few shown this run: with thirty levels, a short memory keeps
// a caption from coming back within a handful of screens. After a skip the scene's
// `skipped` line shows instead, when it has one: the captions praise a solve.
class textchangeReal final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "textchangeReal";

    static void describe(ClassBuilder<textchangeReal>& d)
    {
        d.field("texts", &textchangeReal::texts).required().field("text", &textchangeReal::text).required().field("skipped", &textchangeReal::skipped);
    }

    // How many of the latest captions a draw leaves out, while the list has more.
    static constexpr std::size_t kRecentLeftOut = 6;
    // The object that remembers them for the rest of the run.
    static constexpr std::string_view kMemoryObject = "Recent captions";

    std::vector<std::string> texts;
    ComponentRef<Text> text;
    std::string skipped;

    void onSceneStart() override;

private:
    std::vector<std::string>& recentCaptions();
};

}
