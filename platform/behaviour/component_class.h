#pragma once

#include "platform/behaviour/field_value.h"
#include "platform/scene/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sidethink {

class Component;
class ComponentRegistry;
class ReferenceRemap;

// A field that content may set. `set` answers an empty text, or what is wrong with the value.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // For component references: the component type content must point at.
    std::string componentType;
    std::function<bool(const Component&)> acceptsComponent;
    std::function<std::string(Component&, FieldValue&&)> set;
    // Content that leaves a required field out, null or empty is refused: the
    // component cannot do its job without it.
    bool required = false;
    // What is wrong with a value before it is set (out of range, an unknown name),
    // or an empty text; refused values are reported, never clamped or ignored.
    std::function<std::string(const FieldValue&)> check;
    // Behaviours are copied field by field, so only what content can set is copied.
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const ReferenceRemap&)> remap;
};

// A public operation that a button can be bound to.
struct OperationInfo {
    std::string name;
    ArgumentKind argument;
    std::function<void(Component&, const ButtonArgument&)> invoke;
};

// A handler for a message sent up the hierarchy.
struct MessageInfo {
    std::string name;
    std::type_index argumentType;
    std::function<void(Component&, void*)> deliver;
};

// What a component finds wrong with itself once its whole file is loaded: the
// field at fault and what is wrong.
struct LoadProblem {
    std::string field;
    std::string message;
};

// A step some classes take once every reference of their file is set, such as a
// button finding the operation it calls.
using AfterLoad = std::function<std::optional<LoadProblem>(Component&, const ComponentRegistry&)>;

// What the engine knows of one kind of component: how to make it, the fields
// content may set, the operations buttons may call and the messages it handles.
class ComponentClass {
public:
    ComponentClass(std::string name, std::string_view sourceFile, std::type_index type, std::function<std::unique_ptr<Component>()> factory, bool isBehaviour)
        : m_name(std::move(name))
        , m_sourceFile(sourceFile)
        , m_type(type)
        , m_factory(std::move(factory))
        , m_isBehaviour(isBehaviour)
    {
    }

    const std::string& name() const { return m_name; }
    // The file the class names itself in, as the compiler was given it; empty for
    // the engine's own components.
    std::string_view sourceFile() const { return m_sourceFile; }
    std::type_index type() const { return m_type; }
    bool isBehaviour() const { return m_isBehaviour; }

    std::unique_ptr<Component> create() const;

    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const std::vector<OperationInfo>& operations() const { return m_operations; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const MessageInfo* message(std::string_view name) const;
    // Objects the component finds by name once alive; its file must hold each one.
    const std::vector<std::string>& lookups() const { return m_lookups; }
    // Objects it finds by name that the game's first scene keeps across scene
    // loads; its file or the first scene must hold each one.
    const std::vector<std::string>& keptLookups() const { return m_keptLookups; }

    void addField(FieldInfo field) { m_fields.push_back(std::move(field)); }
    // The field added last, for the builder's modifiers.
    FieldInfo& lastField() { return m_fields.back(); }
    void addLookup(std::string name) { m_lookups.push_back(std::move(name)); }
    void addKeptLookup(std::string name) { m_keptLookups.push_back(std::move(name)); }
    void addOperation(OperationInfo operation) { m_operations.push_back(std::move(operation)); }
    void addMessage(MessageInfo message) { m_messages.push_back(std::move(message)); }

    const AfterLoad& afterLoad() const { return m_afterLoad; }
    void setAfterLoad(AfterLoad step) { m_afterLoad = std::move(step); }

private:
    std::string m_name;
    std::string_view m_sourceFile;
    std::type_index m_type;
    std::function<std::unique_ptr<Component>()> m_factory;
    bool m_isBehaviour;
    std::vector<FieldInfo> m_fields;
    std::vector<OperationInfo> m_operations;
    std::vector<MessageInfo> m_messages;
    std::vector<std::string> m_lookups;
    std::vector<std::string> m_keptLookups;
    AfterLoad m_afterLoad;
};

}
