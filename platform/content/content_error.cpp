/*
 * Joins file, object path, field and message with ": ", skipping an empty path or field.
 */
#include "platform/content/content_error.h"

namespace sidethink {

std::string ContentError::describe() const
{
    std::string line = file;
    if (!objectPath.empty())
        line += ": " + objectPath;
    if (!field.empty())
        line += ": " + field;
    line += ": " + message;
    return line;
}

}
