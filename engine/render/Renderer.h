#pragma once
// Base of the components that draw something: switched on and off through the component's
// enabled flag, drawing with an ordered list of shared materials (submesh i uses material i),
// and answering its world-space bounds. GetMaterial / GetMaterials hand out this renderer's
// own copies, made on first use, so edits do not reach other renderers of the same material.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/core/NotCopied.h"

namespace engine {

class Renderer : public Component {
public:
    /// First shared material; nullptr when there is none or it was destroyed.
    Material* SharedMaterial() const;
    /// Replaces the list with this one material (nullptr clears the list).
    void SetSharedMaterial(Material* material);
    /// The shared materials in slot order; a destroyed one reads as nullptr.
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    /// The shared material in slot `index`; nullptr when the slot is empty, destroyed or absent.
    Material* SharedMaterialAt(int index) const;

    /// This renderer's own copy of its first material, made on first use from the shared one
    /// and put in its slot; nullptr when the slot is empty.
    Material* GetMaterial();
    /// Own copies of every slot (empty slots stay nullptr).
    std::vector<Material*> GetMaterials();

    /// Axis-aligned box around what this renderer draws, in world space.
    virtual Bounds GetBounds() const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    Material* InstanceFor(size_t slot);

    std::vector<Ref<Material>> materials_;
    NotCopied<std::vector<Ref<Material>>> instances_;  ///< copies this renderer made
};

}  // namespace engine
