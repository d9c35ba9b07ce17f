/*
 * Turns a C++ component type into a class that can be looked up by name or by type. Adding one
 * wraps its maker in a factory, lets the type's own describe fill in the details, and only then
 * stores the finished class. The registry owns the classes and hands out plain pointers to them.
 * Behaviours keep such a pointer, so the registry must outlive them.
 */
#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/behaviour/component_class.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace sidethink {

template<typename T>
concept DescribedComponent = requires(ClassBuilder<T>& builder) { T::describe(builder); };

// Every component class that content can name, by the name content uses.
class ComponentRegistry {
public:
    template<typename T>
    ComponentClass& add(std::string name)
    {
        static_assert(std::is_default_constructible_v<T>, "content-made components need a default constructor");
        return add<T>(std::move(name), [] { return std::make_unique<T>(); });
    }

    // For a class whose objects are made with what the game gives them, such as its
    // settings; copies are made the same way.
    template<typename T, typename Make>
        requires std::is_invocable_r_v<std::unique_ptr<T>, Make>
    ComponentClass& add(std::string name, Make make)
    {
        auto described = std::make_unique<ComponentClass>(
            name, std::type_index(typeid(T)), [make] { return std::unique_ptr<Component>(make()); }, std::is_base_of_v<Behaviour, T>);
        // A type without a fitting static describe is still registered and can be created, but has
        // no fields, operations or messages.
        if constexpr (DescribedComponent<T>) {
            ClassBuilder<T> builder(*described);
            T::describe(builder);
        }
        return insert(std::move(described));
    }

    const ComponentClass* find(std::string_view name) const;
    const ComponentClass* find(std::type_index type) const;
    template<typename T>
    const ComponentClass* classOf() const { return find(std::type_index(typeid(T))); }

    const std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>>& classes() const { return m_classes; }

private:
    ComponentClass& insert(std::unique_ptr<ComponentClass> described);

    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> m_classes;
    std::map<std::type_index, ComponentClass*> m_byType;
};

}
