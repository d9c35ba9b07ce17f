/*
 * Ties content's names to the label's members, with alignment going through a setter that
 * translates a word into the enum.
 */
#include "platform/ui/text.h"

namespace sidethink {

void Text::describe(ClassBuilder<Text>& d)
{
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .above(0)
        .field("color", &Text::color)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("raycastTarget", &Text::raycastTarget);
    // Words match exactly, in lower case. An unknown one returns the error text before anything is
    // assigned, so the label keeps its alignment.
    d.field<std::string>("alignment", [](Text& label, std::string name) {
        if (name == "left")
            label.alignment = Alignment::Left;
        else if (name == "centre")
            label.alignment = Alignment::Centre;
        else if (name == "right")
            label.alignment = Alignment::Right;
        else
            return "unknown alignment \"" + name + "\" (left, centre or right)";
        return std::string();
    });
}

}
