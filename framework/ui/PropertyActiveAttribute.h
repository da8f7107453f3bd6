#pragma once
// Marks a configuration field as shown only when another field compares as stated. It is data
// for a configuration editor; the running game never evaluates it.

#include <string>
#include <utility>

#include "engine/core/Value.h"
#include "framework/ui/CompareType.h"

namespace ZEM {

struct PropertyActiveAttribute {
    std::string field;  ///< name of the controlling field
    CompareType compareType = CompareType::Equal;
    engine::Value compareValue;   ///< the operand
    engine::Value compareValue1;  ///< a second operand (a range's other end)

    PropertyActiveAttribute(std::string fieldName, CompareType type, engine::Value value)
        : field(std::move(fieldName)), compareType(type), compareValue(std::move(value)) {}
    PropertyActiveAttribute(std::string fieldName, CompareType type, engine::Value value, engine::Value value1)
        : field(std::move(fieldName)),
          compareType(type),
          compareValue(std::move(value)),
          compareValue1(std::move(value1)) {}
};

}  // namespace ZEM
