#pragma once

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/field_traits.h"
#include "platform/scene/builtin_component.h"

#include <concepts>
#include <cstdint>
#include <functional>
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
        FieldInfo info = describedField<T>(std::move(name));
        info.set = [member](Component& target, FieldValue&& value) {
            Traits::assign(static_cast<C&>(target).*member, std::move(value));
            return std::string();
        };
        info.copy = [member](const Component& from, Component& to) { static_cast<C&>(to).*member = static_cast<const C&>(from).*member; };
        info.remap = [member](Component& target, const ReferenceRemap& remap) { Traits::remap(static_cast<C&>(target).*member, remap); };
        m_class.addField(std::move(info));
        return *this;
    }

    // A field set through the class's own setter, which may refuse a value with a
    // reason. Only the engine's own components may leave out the getter, as they are
    // copied whole; a behaviour is copied field by field, through the getter.
    template<typename T>
    ClassBuilder& field(std::string name, std::function<std::string(C&, T)> setter)
    {
        static_assert(std::derived_from<C, BuiltinComponent<C>>, "a behaviour's setter field needs a getter too, or its copies lose the value");
        m_class.addField(setterField<T>(std::move(name), std::move(setter)));
        return *this;
    }

    template<typename T>
    ClassBuilder& field(std::string name, std::function<T(const C&)> getter, std::function<std::string(C&, T)> setter)
    {
        FieldInfo info = setterField<T>(std::move(name), setter);
        // The original's value passed the setter once, so the copy's passes too.
        info.copy = [getter, setter](const Component& from, Component& to) { setter(static_cast<C&>(to), getter(static_cast<const C&>(from))); };
        if constexpr (refersToObjects(FieldTraits<T>::kind))
            info.remap = [getter, setter](Component& target, const ReferenceRemap& remap) {
                T value = getter(static_cast<const C&>(target));
                FieldTraits<T>::remap(value, remap);
                setter(static_cast<C&>(target), std::move(value));
            };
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

    template<typename Arg>
    ClassBuilder& message(std::string name, void (C::*handler)(Arg&))
    {
        m_class.addMessage({ std::move(name), std::type_index(typeid(Arg)), [handler](Component& target, void* argument) {
                                (static_cast<C&>(target).*handler)(*static_cast<Arg*>(argument));
                            } });
        return *this;
    }

private:
    static constexpr bool refersToObjects(FieldKind kind)
    {
        return kind == FieldKind::Object || kind == FieldKind::ObjectList || kind == FieldKind::Component;
    }

    template<typename T>
    static FieldInfo describedField(std::string name)
    {
        FieldInfo info { std::move(name), FieldTraits<T>::kind, {}, {}, {}, {}, {} };
        if constexpr (FieldTraits<T>::kind == FieldKind::Component) {
            using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
            info.componentType = std::string(Target::kTypeName);
            info.acceptsComponent = [](const Component& candidate) { return dynamic_cast<const Target*>(&candidate) != nullptr; };
        }
        return info;
    }

    template<typename T>
    static FieldInfo setterField(std::string name, std::function<std::string(C&, T)> setter)
    {
        FieldInfo info = describedField<T>(std::move(name));
        info.set = [setter](Component& target, FieldValue&& value) {
            T read {};
            FieldTraits<T>::assign(read, std::move(value));
            return setter(static_cast<C&>(target), std::move(read));
        };
        return info;
    }

    ComponentClass& m_class;
};

}
