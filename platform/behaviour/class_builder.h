#pragma once

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/field_traits.h"
#include "platform/scene/builtin_component.h"

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace sidethink {

// Describes a component class to the engine. Each class writes
//     static void describe(ClassBuilder<MyClass>& d)
// and names there the fields content may set, the operations buttons may call and
// the messages it handles, under the names the scenes use. A field may be followed by
// what content must do with it, which loading enforces with file, object and field:
//     d.field("clueBox", &clueHandler::clueBox).required()   // set, and not null or empty
//     d.field("alpha", &CanvasGroup::alpha).within(0, 1)     // refused outside the range
//     d.field("sprite", &Image::sprite).check<std::string>(spriteNameProblem)
// and the class names the objects it finds by name once alive: .looksUp("PointTxt")
// for one of its own file, .looksUpKept("AdManager") for one the first scene keeps.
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

    // The field just named must be set, and not to null or an empty text or list.
    ClassBuilder& required()
    {
        m_class.lastField().required = true;
        return *this;
    }

    // The field just named refuses values for which `problem` answers a text.
    template<typename T>
    ClassBuilder& check(std::function<std::string(const T&)> problem)
    {
        FieldInfo& field = m_class.lastField();
        assert(field.kind == FieldTraits<T>::kind);
        field.check = [problem = std::move(problem)](const FieldValue& value) { return problem(std::get<T>(value)); };
        return *this;
    }

    // The number field just named takes values from `lowest` to `highest` only.
    ClassBuilder& within(double lowest, double highest)
    {
        assert(isNumberField());
        m_class.lastField().check = [lowest, highest](const FieldValue& value) {
            const double number = numberIn(value);
            return number >= lowest && number <= highest ? std::string() : "must lie in " + formatNumber(lowest) + ".." + formatNumber(highest);
        };
        return *this;
    }

    // The number field just named takes values above `lowest` only.
    ClassBuilder& above(double lowest)
    {
        assert(isNumberField());
        m_class.lastField().check = [lowest](const FieldValue& value) {
            return numberIn(value) > lowest ? std::string() : "must be above " + formatNumber(lowest);
        };
        return *this;
    }

    // The component finds an object of this name in its scene once alive, so the
    // content check makes sure its file holds one.
    ClassBuilder& looksUp(std::string objectName)
    {
        m_class.addLookup(std::move(objectName));
        return *this;
    }

    // The component finds an object of this name that the game's first scene makes
    // and keeps across scene loads, so the content check makes sure the first scene
    // (or the component's own file) holds one.
    ClassBuilder& looksUpKept(std::string objectName)
    {
        m_class.addKeptLookup(std::move(objectName));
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
    bool isNumberField() { return m_class.lastField().kind == FieldKind::Int || m_class.lastField().kind == FieldKind::Float; }

    static constexpr bool refersToObjects(FieldKind kind)
    {
        return kind == FieldKind::Object || kind == FieldKind::ObjectList || kind == FieldKind::Component;
    }

    template<typename T>
    static FieldInfo describedField(std::string name)
    {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldTraits<T>::kind;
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
