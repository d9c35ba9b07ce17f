/*
 * Files each class twice: under its name, where the map owns it, and under its C++ type, which
 * only points at it.
 */
#include "platform/behaviour/component_registry.h"

#include <cassert>

namespace sidethink {

ComponentClass& ComponentRegistry::insert(std::unique_ptr<ComponentClass> described)
{
    assert(!m_classes.contains(described->name()) && "two component classes under one name");
    // Taken before the move: the class stays put on the heap while its ownership passes to the
    // map.
    ComponentClass& inserted = *described;
    m_byType.emplace(inserted.type(), &inserted);
    m_classes.emplace(inserted.name(), std::move(described));
    return inserted;
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const
{
    auto found = m_classes.find(name);
    return found == m_classes.end() ? nullptr : found->second.get();
}

const ComponentClass* ComponentRegistry::find(std::type_index type) const
{
    auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

}
