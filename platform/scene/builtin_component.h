#pragma once

#include "platform/scene/component.h"

#include <memory>
#include <string_view>

namespace sidethink {

// The engine's own components copy as plain data; T names itself with kTypeName.
template<typename T>
class BuiltinComponent : public Component {
public:
    std::string_view typeName() const override { return T::kTypeName; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}
