#pragma once

namespace sidethink {

class Access;
struct AccessView;

// The frame's screen in words, as a host reads it: a pointer to the engine's view
// that is only made when a host reads it. The first read asks for it (see
// Access::view), and from then on each frame's draw step makes it, so a host that
// never reads it costs no frame anything. Null when the frame came from no engine.
class AccessReader {
public:
    AccessReader() = default;
    explicit AccessReader(Access& access)
        : m_access(&access)
    {
    }

    operator const AccessView*() const { return read(); }
    const AccessView* operator->() const { return read(); }

private:
    const AccessView* read() const;

    Access* m_access = nullptr;
};

}
