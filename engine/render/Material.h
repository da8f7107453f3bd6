#pragma once
// What a renderer draws a surface with: a shader name and named float, vector, colour and
// texture properties. A material is a run-time asset shared by every renderer that lists it;
// a renderer's own instance (Renderer::GetMaterial) is a copy named after the shared material
// plus " (Instance)", so edits made through it stay on that renderer.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Object {
public:
    /// Property that holds the main texture.
    static constexpr std::string_view kMainTexture = "MainTex";
    /// Property that holds the main colour.
    static constexpr std::string_view kColor = "Color";
    /// Property (a vector) that tiles and shifts the main texture: uv × (x, y) + (z, w).
    static constexpr std::string_view kMainTextureScale = "MainTexScale";
    /// Suffix of the name of a renderer's own copy.
    static constexpr std::string_view kInstanceSuffix = " (Instance)";

    explicit Material(std::string name = "New Material", std::string shaderName = "Lit");
    /// A copy with its own identity and every property of `other`.
    Material(const Material& other) = default;

    std::string_view TypeName() const override { return "Material"; }
    std::string_view FullTypeName() const override { return "engine::Material"; }

    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string name);

    bool HasProperty(std::string_view name) const;
    /// Sets or replaces a property (a property set with another kind changes kind).
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value);
    /// `texture` may be nullptr (the property then holds no texture).
    void SetTexture(std::string_view name, Texture* texture);

    /// Absent properties and properties of another kind read as zero. Vectors and colours
    /// read as each other (the same four numbers).
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    /// nullptr when absent, of another kind, or destroyed.
    Texture* GetTexture(std::string_view name) const;

    Texture* MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }

    /// Property names in the order they were first set.
    std::vector<std::string> PropertyNames() const;
    /// Bumped by every change, so GPU copies can tell.
    uint64_t Revision() const { return revision_; }

private:
    using Value = std::variant<float, Vector4, Color, Ref<Texture>>;
    struct Property {
        std::string name;
        Value value;
    };

    const Value* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);

    std::string shaderName_;
    // A handful of properties per material: a vector in insertion order beats a map here.
    std::vector<Property> properties_;
    uint64_t revision_ = 0;
};

}  // namespace engine
