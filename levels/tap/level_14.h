#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// The levels solved by one tap on the right thing. Each scene binds the operation to
// a button on the object the player must find; the script shows the solved picture
// and completes the level in the same tap.
namespace sidethink {

class level_1_Tick final : public Behaviour {
public:
    static void describe(ClassBuilder<level_1_Tick>& d) { d.field("tick", &level_1_Tick::tick).operation("tickFnc", &level_1_Tick::tickFnc); }
    ObjectRef tick;
    void tickFnc();
};

class level10 final : public Behaviour {
public:
    static void describe(ClassBuilder<level10>& d) { d.operation("correct", &level10::correct); }
    void correct();
};

class level11 final : public Behaviour {
public:
    static void describe(ClassBuilder<level11>& d) { d.operation("correct", &level11::correct); }
    void correct();
};

class level14 final : public Behaviour {
public:
    static void describe(ClassBuilder<level14>& d)
    {
        d.field("light1", &level14::light1).field("light2", &level14::light2).field("light3", &level14::light3).field("kettle", &level14::kettle);
        d.operation("correct", &level14::correct);
    }
    ObjectRef light1;
    ObjectRef light2;
    ObjectRef light3;
    ObjectRef kettle;
    void correct();
};

class level22 final : public Behaviour {
public:
    static void describe(ClassBuilder<level22>& d) { d.field("circle", &level22::circle).operation("correct", &level22::correct); }
    ObjectRef circle;
    void correct();
};

class level23 final : public Behaviour {
public:
    static void describe(ClassBuilder<level23>& d)
    {
        d.field("oldCloud", &level23::oldCloud).field("newCloud", &level23::newCloud).field("girlBefore", &level23::girlBefore).field("girlAfter", &level23::girlAfter);
        d.operation("correct", &level23::correct);
    }
    ObjectRef oldCloud;
    ObjectRef newCloud;
    ObjectRef girlBefore;
    ObjectRef girlAfter;
    void correct();
};

class level29 final : public Behaviour {
public:
    static void describe(ClassBuilder<level29>& d) { d.operation("correct", &level29::correct); }
    void correct();
};

}
