#pragma once

#include <stdexcept>
#include <string>

namespace sidethink::desktop {

// Something the desktop host cannot start without (a font file, the video system,
// a sprite the content names but nothing can draw). The message says what and where.
class DesktopError : public std::runtime_error {
public:
    enum class Kind { MissingFile, InvalidContent, NoDisplay, Failed };

    DesktopError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// SDL's own word on its last failure, for messages.
std::string sdlError();

}
