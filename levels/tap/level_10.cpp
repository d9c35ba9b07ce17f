#include "levels/tap/level_10.h"

#include "progress/progress.h"

namespace sidethink {

void level10::correct() { progress::completeLevel(engine(), 11); }

}
