#include "levels/tap/level_11.h"

#include "progress/progress.h"

namespace sidethink {

void level11::correct() { progress::completeLevel(engine(), 12); }

}
