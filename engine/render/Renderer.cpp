/*
 * Holds the material slots and makes private copies on demand. Asking for an own material replaces
 * the shared one in its slot with a copy, so the shared getters return that copy from then on. A
 * list of the copies made here stops a second request from copying again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"

namespace engine {

Material* Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().Get(); }

Material* Renderer::SharedMaterialAt(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return materials_[static_cast<size_t>(index)].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    materials_.clear();
    if (material) materials_.emplace_back(material);
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    // Null entries stay as empty slots, since a slot's position picks the submesh it draws.
    materials_.assign(materials.begin(), materials.end());
}

Material* Renderer::InstanceFor(size_t slot) {
    Material* current = materials_[slot].Get();
    if (!current) return nullptr;
    auto& own = instances_.value;
    // Slots are handled one by one: two slots with the same shared material end up with two
    // separate copies.
    if (std::find(own.begin(), own.end(), Ref<Material>(current)) != own.end()) return current;
    auto copy = std::make_unique<Material>(*current);
    copy->SetName(current->Name() + std::string(Material::kInstanceSuffix));
    // The asset store owns the copy; this renderer keeps only references to it.
    Material& instance = Engine::Current().Assets().Adopt(std::move(copy));
    own.emplace_back(&instance);
    materials_[slot] = Ref<Material>(&instance);
    return &instance;
}

Material* Renderer::GetMaterial() { return materials_.empty() ? nullptr : InstanceFor(0); }

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(InstanceFor(i));
    return out;
}

}  // namespace engine
