#include "platform/behaviour/component_class.h"

#include "platform/behaviour/behaviour.h"

#include <algorithm>

namespace sidethink {

std::unique_ptr<Component> ComponentClass::create() const
{
    auto made = m_factory();
    if (m_isBehaviour)
        static_cast<Behaviour&>(*made).m_class = this;
    return made;
}

template<typename T>
static const T* findNamed(const std::vector<T>& entries, std::string_view name)
{
    auto found = std::find_if(entries.begin(), entries.end(), [&](const T& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

const FieldInfo* ComponentClass::field(std::string_view name) const { return findNamed(m_fields, name); }
const OperationInfo* ComponentClass::operation(std::string_view name) const { return findNamed(m_operations, name); }
const MessageInfo* ComponentClass::message(std::string_view name) const { return findNamed(m_messages, name); }

}
