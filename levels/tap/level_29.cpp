#include "levels/tap/level_29.h"

#include "progress/progress.h"

namespace sidethink {

void level29::correct() { progress::completeLevel(engine(), 30); }

}
