#pragma once

namespace sidethink::desktop {

// While SDL looks for a display or a sound device, the system libraries it tries
// (Wayland, ALSA, PulseAudio) print their own complaints to standard error. The
// game says in one line what came of it instead, so this keeps standard error
// quiet for as long as it lives. Only for the main thread, while nothing else writes.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved;
};

}
