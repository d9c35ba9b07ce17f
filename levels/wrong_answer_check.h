#pragma once

#include "platform/content/content_check.h"

namespace sidethink {

// Checks, with the rest of the content, that every wrong-answer mark of a level
// scene sits on a picture that catches the tap and that nothing else takes a tap
// from. Each fault names the level's file and the marked object.
void checkWrongAnswers(const BuiltScene& scene, ContentErrors& errors);

}
