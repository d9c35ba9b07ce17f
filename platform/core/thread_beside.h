#pragma once

#include <functional>
#include <thread>

namespace sidethink {

// Starts `work` on a new thread that begins on another core than the caller's.
// Linux puts a new thread on its parent's core and moves it to an idle one only
// at the next balancing of the cores, which can be milliseconds later: work the
// caller will soon wait for would sit that long behind it. The thread begins
// allowed only the other cores and, once it runs there, takes back every core the
// process may use. Elsewhere it is a plain thread. Throws std::system_error when
// no thread can be started. The caller owns the thread and joins it.
std::thread startThreadBeside(std::function<void()> work);

}
