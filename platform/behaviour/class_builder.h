#pragma once

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/field_access.h"
#include "platform/behaviour/field_traits.h"
#include "platform/scene/builtin_component.h"

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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
    ClassBuilder& field(std::string_view name, T C::*member)
    {
        FieldInfo& info = describedField<T>(name, MemberFieldAccess<T>::steps);
        info.classPart = &classPartOf<C>;
        info.offset = memberOffset(member);
        return *this;
    }

    // A field set through the class's own setter, which may refuse a value with a
    // reason: a member function, or a function (a lambda that captures nothing) of
    // the component and the value. Only the engine's own components may leave out the
    // getter, as they are copied whole; a behaviour is copied field by field, through
    // the getter.
    template<typename T, typename Setter>
        requires std::is_invocable_r_v<std::string, Setter, C&, T>
    ClassBuilder& field(std::string_view name, Setter setter)
    {
        static_assert(std::derived_from<C, BuiltinComponent<C>>, "a behaviour's setter field needs a getter too, or its copies lose the value");
        using Set = decltype(plainPointer(setter));
        describedField<T>(name, kSetterSteps<T, Set>).setter = StoredCall::of(plainPointer(setter));
        return *this;
    }

    template<typename T, typename Getter, typename Setter>
        requires std::is_invocable_r_v<T, Getter, const C&> && std::is_invocable_r_v<std::string, Setter, C&, T>
    ClassBuilder& field(std::string_view name, Getter getter, Setter setter)
    {
        using Get = decltype(plainPointer(getter));
        using Set = decltype(plainPointer(setter));
        FieldInfo& info = describedField<T>(name, kGetterSetterSteps<T, Get, Set>);
        info.getter = StoredCall::of(plainPointer(getter));
        info.setter = StoredCall::of(plainPointer(setter));
        return *this;
    }

    // The field just named must be set, and not to null or an empty text or list.
    ClassBuilder& required()
    {
        m_class.lastField().required = true;
        return *this;
    }

    // The field just named refuses values for which `problem` answers a text: a
    // function (or a lambda that captures nothing) of a T, or for a text field of any text.
    template<typename T, typename Problem>
    ClassBuilder& check(Problem problem)
    {
        FieldInfo& field = m_class.lastField();
        assert(field.kind == FieldTraits<T>::kind);
        if constexpr (std::same_as<T, std::string> && std::is_convertible_v<Problem, std::string (*)(std::string_view)>)
            field.check = FieldCheck::ofText(problem);
        else
            field.check = FieldCheck::of<T>(+problem);
        return *this;
    }

    // The number field just named takes values from `lowest` to `highest` only.
    ClassBuilder& within(double lowest, double highest)
    {
        assert(isNumberField());
        m_class.lastField().check = FieldCheck::within(lowest, highest);
        return *this;
    }

    // The number field just named takes values above `lowest` only.
    ClassBuilder& above(double lowest)
    {
        assert(isNumberField());
        m_class.lastField().check = FieldCheck::above(lowest);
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

    ClassBuilder& operation(std::string_view name, void (C::*method)())
    {
        m_class.addOperation(name, ArgumentKind::None, &callWithout, StoredCall::of(method));
        return *this;
    }
    ClassBuilder& operation(std::string_view name, void (C::*method)(std::int32_t))
    {
        m_class.addOperation(name, ArgumentKind::Int, &callWith<std::int32_t>, StoredCall::of(method));
        return *this;
    }
    ClassBuilder& operation(std::string_view name, void (C::*method)(const std::string&))
    {
        m_class.addOperation(name, ArgumentKind::Text, &callWith<const std::string&>, StoredCall::of(method));
        return *this;
    }

    // Runs once the content file the component is in has set every reference.
    ClassBuilder& afterLoad(std::optional<LoadProblem> (C::*step)(const ComponentRegistry&))
    {
        m_class.setAfterLoad(AfterLoad(&takeStep, StoredCall::of(step)));
        return *this;
    }

    template<typename Arg>
    ClassBuilder& message(std::string name, void (C::*handler)(Arg&))
    {
        m_class.addMessage({ std::move(name), std::type_index(typeid(Arg)), &handOver<Arg>, StoredCall::of(handler) });
        return *this;
    }

private:
    bool isNumberField() { return m_class.lastField().kind == FieldKind::Int || m_class.lastField().kind == FieldKind::Float; }

    // The class's new field, as the description goes on to fill it in.
    template<typename T>
    FieldInfo& describedField(std::string_view name, const FieldAccess& access)
    {
        FieldInfo& info = m_class.addField(name, FieldTraits<T>::kind, access);
        if constexpr (FieldTraits<T>::kind == FieldKind::Component) {
            using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
            info.componentType = std::string(Target::kTypeName);
            info.acceptsComponent = &isComponentOf<Target>;
        }
        return info;
    }

    // A member function pointer as it is; a function, or a lambda that captures
    // nothing, as a pointer to a plain function.
    template<typename Call>
    static auto plainPointer(Call call)
    {
        if constexpr (std::is_member_function_pointer_v<Call>)
            return call;
        else
            return +call;
    }

    template<typename T, typename Set>
    static std::string setThrough(const FieldInfo& field, Component& target, FieldValue&& value)
    {
        T read {};
        FieldTraits<T>::assign(read, std::move(value));
        return std::invoke(field.setter.as<Set>(), static_cast<C&>(target), std::move(read));
    }

    // The original's value passed the setter once, so the copy's passes too.
    template<typename T, typename Get, typename Set>
    static void copyThrough(const FieldInfo& field, const Component& from, Component& to)
    {
        std::invoke(field.setter.as<Set>(), static_cast<C&>(to), std::invoke(field.getter.as<Get>(), static_cast<const C&>(from)));
    }

    template<typename T, typename Get, typename Set>
    static void remapThrough(const FieldInfo& field, Component& target, const ReferenceRemap& remap)
    {
        T value = std::invoke(field.getter.as<Get>(), static_cast<const C&>(target));
        FieldTraits<T>::remap(value, remap);
        std::invoke(field.setter.as<Set>(), static_cast<C&>(target), std::move(value));
    }

    template<typename T, typename Set>
    static constexpr FieldAccess kSetterSteps { &setThrough<T, Set> };
    template<typename T, typename Get, typename Set>
    static constexpr FieldAccess kGetterSetterSteps { &setThrough<T, Set>, &copyThrough<T, Get, Set>,
        refersToObjects(FieldTraits<T>::kind) ? &remapThrough<T, Get, Set> : nullptr };

    static void callWithout(StoredCall method, Component& target, const ButtonArgument&) { (static_cast<C&>(target).*method.as<void (C::*)()>())(); }
    template<typename Arg>
    static void callWith(StoredCall method, Component& target, const ButtonArgument& argument)
    {
        using Value = std::remove_cvref_t<Arg>;
        (static_cast<C&>(target).*method.as<void (C::*)(Arg)>())(std::get<Value>(argument));
    }
    static std::optional<LoadProblem> takeStep(StoredCall step, Component& target, const ComponentRegistry& registry)
    {
        return (static_cast<C&>(target).*step.as<std::optional<LoadProblem> (C::*)(const ComponentRegistry&)>())(registry);
    }
    template<typename Arg>
    static void handOver(StoredCall handler, Component& target, void* argument)
    {
        (static_cast<C&>(target).*handler.as<void (C::*)(Arg&)>())(*static_cast<Arg*>(argument));
    }

    ComponentClass& m_class;
};

}
