/*
 * Maps a resource to its printable name; a value outside the enum passes the switch and returns an
 * empty view.
 */
#include "framework/economy/ResourceType.h"

namespace ZEM::ResourceFrame {

std::string_view EnumName(ResourceType type) {
    switch (type) {
        case ResourceType::Power:
            return "Power";
        case ResourceType::Coin:
            return "Coin";
    }
    return {};
}

}  // namespace ZEM::ResourceFrame
