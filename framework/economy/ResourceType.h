#pragma once
// The resources an offer can give or take: stamina and gold. Printed by member name.

#include <cstdint>
#include <string_view>

namespace ZEM::ResourceFrame {

enum class ResourceType : int32_t {
    Power = 0,  ///< stamina
    Coin = 1,   ///< gold
};

/// "Power", "Coin"; empty for other values (which then print as their number).
std::string_view EnumName(ResourceType type);

}  // namespace ZEM::ResourceFrame
