#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/behaviour/component_class.h"
#include "platform/behaviour/content_name.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace sidethink {

template<typename T>
concept DescribedComponent = requires(ClassBuilder<T>& builder) { T::describe(builder); };

// A class names itself for content with kTypeName: a behaviour with a ContentName,
// which also knows the class's file, an engine component with a plain text.
template<typename T>
concept NamedComponent = std::convertible_to<decltype(T::kTypeName), std::string_view>;

// Every component class that content can name, by the name the class gives itself.
class ComponentRegistry {
public:
    template<NamedComponent T>
    ComponentClass& add()
    {
        static_assert(std::is_default_constructible_v<T>, "content-made components need a default constructor");
        // A plain function: every class shares the one wrapper of its type.
        return insert(describedClass<T>(&madeAfresh<T>));
    }

    // For a class whose objects are made with what the game gives them, such as its
    // settings; copies are made the same way.
    template<NamedComponent T, typename Make>
        requires std::is_invocable_r_v<std::unique_ptr<T>, Make>
    ComponentClass& add(Make make)
    {
        return insert(describedClass<T>([make] { return std::unique_ptr<Component>(make()); }));
    }

    const ComponentClass* find(std::string_view name) const;
    const ComponentClass* find(std::type_index type) const;
    template<typename T>
    const ComponentClass* classOf() const { return find(std::type_index(typeid(T))); }

    const std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>>& classes() const { return m_classes; }

private:
    template<typename T>
    static std::unique_ptr<Component> madeAfresh()
    {
        return std::make_unique<T>();
    }

    template<typename T>
    static std::unique_ptr<ComponentClass> describedClass(std::function<std::unique_ptr<Component>()> factory)
    {
        std::string_view file;
        if constexpr (std::same_as<std::remove_cv_t<decltype(T::kTypeName)>, ContentName>)
            file = T::kTypeName.file;
        auto described = std::make_unique<ComponentClass>(std::string(std::string_view(T::kTypeName)), file, std::type_index(typeid(T)), std::move(factory),
            std::is_base_of_v<Behaviour, T>);
        if constexpr (DescribedComponent<T>) {
            ClassBuilder<T> builder(*described);
            T::describe(builder);
        }
        return described;
    }

    ComponentClass& insert(std::unique_ptr<ComponentClass> described);

    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> m_classes;
    std::map<std::type_index, ComponentClass*> m_byType;
};

}
