#pragma once
// The 32 object layers by name. Layer 0 is "Default"; content names the others (for
// example "Fracture"). Names are process-wide settings, reset with the process state.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    /// Index of the layer with this name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty for an unnamed layer or an index outside 0..31.
    static const std::string& LayerToName(int layer);
    /// Names a layer. Refused (logged, false) for layer 0, an index outside 1..31, an empty
    /// name, or a name another layer already has.
    static bool SetLayerName(int layer, std::string name);
    /// Mask with the bits of the named layers; unknown names are skipped with a warning.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// The bit of one layer (0 outside 0..31).
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace engine
