#include "platform/core/thread_beside.h"

#include <future>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace sidethink {

#if defined(__linux__)

std::thread startThreadBeside(std::function<void()> work)
{
    cpu_set_t allowed;
    const bool known = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    // The new thread waits until it has been moved off this core, so that it
    // takes back the other cores only once it runs elsewhere.
    std::promise<void> placed;
    std::thread thread([work = std::move(work), allowed, known, whenPlaced = placed.get_future()] {
        whenPlaced.wait();
        if (known)
            sched_setaffinity(0, sizeof allowed, &allowed);
        work();
    });
    const int here = sched_getcpu();
    if (known && here >= 0 && CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
        cpu_set_t others = allowed;
        CPU_CLR(here, &others);
        pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    }
    placed.set_value();
    return thread;
}

#else

std::thread startThreadBeside(std::function<void()> work) { return std::thread(std::move(work)); }

#endif

}
