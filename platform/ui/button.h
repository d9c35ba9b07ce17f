#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/behaviour/field_value.h"
#include "platform/scene/builtin_component.h"

#include <optional>
#include <string>

namespace sidethink {

class ComponentRegistry;
struct OperationInfo;

// A button: a press and a release on it call one public operation of a behaviour,
// with no argument, one integer or one text set in the scene.
class Button final : public BuiltinComponent<Button> {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void describe(ClassBuilder<Button>& d);

    ObjectRef target;
    std::string behaviour;
    std::string operation;
    ButtonArgument argument;
    bool interactable = true;

    // Why a button cannot call what it names: the field at fault and what is wrong.
    using BindFailure = LoadProblem;
    // Finds the operation the button calls; answers what is wrong when it cannot.
    std::optional<BindFailure> tryBind(const ComponentRegistry& registry);
    std::string bind(const ComponentRegistry& registry)
    {
        auto failure = tryBind(registry);
        return failure ? failure->message : std::string();
    }
    bool isBound() const { return m_operation != nullptr; }

    // What a click does.
    void press() const;

    void remapReferences(const ReferenceRemap& remap) override;

private:
    const OperationInfo* m_operation = nullptr;
    std::uint32_t m_targetIndex = 0;
};

}
