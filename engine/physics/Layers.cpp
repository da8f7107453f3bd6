/*
 * Keeps one process-wide table of 32 names, indexed by layer number, with an empty string marking
 * an unnamed layer. Lookups scan it, and SetLayerName keeps names unique so that a name leads to
 * one layer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {

namespace {

// Built on the first call, so static initialisers in other files can use it in whatever order they
// run.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        return n;
    }();
    return names;
}

const ProcessStateReset kReset{"Layers", [] {
                                   for (auto& n : Names()) n.clear();
                                   Names()[Layers::kDefault] = "Default";
                               }};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static because the function returns a reference to it.
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : empty;
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer <= 0 || layer >= kCount) {
        Log::Error("Layer " + std::to_string(layer) + " cannot be named (layers 1..31 can)");
        return false;
    }
    if (name.empty()) {
        Log::Error("A layer name cannot be empty");
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed.
    if (existing >= 0 && existing != layer) {
        Log::Error("Layer name '" + name + "' is already used by layer " + std::to_string(existing));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("No layer is named '" + std::string(n) + "'");
            continue;
        }
        // With layer 8 named "Fracture", the names Default and Fracture give 1 | 256 = 257.
        mask |= Bit(layer);
    }
    return mask;
}

}  // namespace engine
