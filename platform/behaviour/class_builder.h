#pragma once

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/field_traits.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace sidethink {

// Describes a component class to the engine. Each class writes
//     static void describe(ClassBuilder<MyClass>& d)
// and names there the fields content may set, the operations buttons may call and
// the messages it handles, under the names the scenes use.
template<typename C>
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& described)
        : m_class(described)
    {
    }

    template<typename T>
    ClassBuilder& field(std::string name, T C::*member)
    {
        using Traits = FieldTraits<T>;
        FieldInfo info { std::move(name), Traits::kind, {}, {}, {}, {}, {} };
        if constexpr (Traits::kind == FieldKind::Component) {
            using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
            info.componentType = std::string(Target::kTypeName);
            info.acceptsComponent = [](const Component& candidate) { return dynamic_cast<const Target*>(&candidate) != nullptr; };
        }
        info.set = [member](Component& target, FieldValue&& value) {
            Traits::assign(static_cast<C&>(target).*member, std::move(value));
            return std::string();
        };
        info.copy = [member](const Component& from, Component& to) { static_cast<C&>(to).*member = static_cast<const C&>(from).*member; };
        info.remap = [member](Component& target, const ReferenceRemap& remap) { Traits::remap(static_cast<C&>(target).*member, remap); };
        m_class.addField(std::move(info));
        return *this;
    }

    // A field set through the class's own setter, which may refuse a value with a reason.
    template<typename T>
    ClassBuilder& field(std::string name, std::function<std::string(C&, T)> setter)
    {
        using Traits = FieldTraits<T>;
        FieldInfo info { std::move(name), Traits::kind, {}, {}, {}, {}, {} };
        info.set = [setter](Component& target, FieldValue&& value) { return setter(static_cast<C&>(target), std::get<T>(std::move(value))); };
        m_class.addField(std::move(info));
        return *this;
    }

    ClassBuilder& operation(std::string name, void (C::*method)())
    {
        m_class.addOperation({ std::move(name), ArgumentKind::None, [method](Component& target, const ButtonArgument&) { (static_cast<C&>(target).*method)(); } });
        return *this;
    }
    ClassBuilder& operation(std::string name, void (C::*method)(std::int32_t))
    {
        m_class.addOperation({ std::move(name), ArgumentKind::Int, [method](Component& target, const ButtonArgument& argument) {
                                  (static_cast<C&>(target).*method)(std::get<std::int32_t>(argument));
                              } });
        return *this;
    }
    ClassBuilder& operation(std::string name, void (C::*method)(const std::string&))
    {
        m_class.addOperation({ std::move(name), ArgumentKind::Text, [method](Component& target, const ButtonArgument& argument) {
                                  (static_cast<C&>(target).*method)(std::get<std::string>(argument));
                              } });
        return *this;
    }

    // Runs once the content file the component is in has set every reference.
    ClassBuilder& afterLoad(std::optional<LoadProblem> (C::*step)(const ComponentRegistry&))
    {
        m_class.setAfterLoad([step](Component& target, const ComponentRegistry& registry) { return (static_cast<C&>(target).*step)(registry); });
        return *this;
    }

    template<typename Arg>
    ClassBuilder& message(std::string name, void (C::*handler)(Arg&))
    {
        m_class.addMessage({ std::move(name), std::type_index(typeid(Arg)), [handler](Component& target, void* argument) {
                                (static_cast<C&>(target).*handler)(*static_cast<Arg*>(argument));
                            } });
        return *this;
    }

private:
    ComponentClass& m_class;
};

}
