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

FieldInfo& ComponentClass::addField(std::string_view name, FieldKind kind, const FieldAccess& access)
{
    FieldInfo& field = m_fields.emplace_back();
    field.name = std::string(name);
    field.kind = kind;
    field.access = &access;
    return field;
}

void ComponentClass::addOperation(std::string_view name, ArgumentKind argument, OperationCall call, StoredCall method)
{
    m_operations.push_back({ std::string(name), argument, call, method });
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
