#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <cstdint>

namespace sidethink {

// Level 16: seven objects tapped in their order. Each right tap hides its object and
// the question; a tap out of turn brings everything back and starts again at 1.
class level16 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level16";

    static void describe(ClassBuilder<level16>& d)
    {
        d.field("obj1", &level16::obj1).required()
            .field("obj2", &level16::obj2).required()
            .field("obj3", &level16::obj3).required()
            .field("obj4", &level16::obj4).required()
            .field("obj5", &level16::obj5).required()
            .field("obj6", &level16::obj6).required()
            .field("obj7", &level16::obj7).required()
            .field("question", &level16::question).required();
        d.operation("click", &level16::click).operation("correct", &level16::correct).operation("incorrect", &level16::incorrect).operation("finish", &level16::finish);
    }

    ObjectRef obj1;
    ObjectRef obj2;
    ObjectRef obj3;
    ObjectRef obj4;
    ObjectRef obj5;
    ObjectRef obj6;
    ObjectRef obj7;
    ObjectRef question;

    void click(std::int32_t id);
    void correct();
    void incorrect();
    void finish();

private:
    static constexpr std::int32_t kObjectCount = 7;
    ObjectRef& object(std::int32_t number);

    // The number of the object that must be tapped next.
    std::int32_t m_turn = 1;
};

}
