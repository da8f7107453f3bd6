/*
 * Stores a material's named values in a vector that is searched from the front, and converts them
 * on the way out. The property setters go through Set, while HasProperty and the getters go
 * through Find, so a name appears at most once. A getter answers zero or nullptr for a missing
 * name, and HasProperty tells that apart from a stored zero. Changes raise revision_, which a
 * reader compares with the value it last saw.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : Object(std::move(name)), shaderName_(std::move(shaderName)) {}

void Material::SetShaderName(std::string name) {
    shaderName_ = std::move(name);
    ++revision_;
}

// The pointer reaches into properties_, so use it before the next Set, which may append and make
// the vector reallocate.
const Material::Value* Material::Find(std::string_view name) const {
    for (const auto& p : properties_)
        if (p.name == name) return &p.value;
    return nullptr;
}

void Material::Set(std::string_view name, Value value) {
    // Raised before the search, so storing an equal value also counts as a change.
    ++revision_;
    for (auto& p : properties_) {
        if (p.name == name) {
            // Replacing in place keeps the property's position in PropertyNames.
            p.value = std::move(value);
            return;
        }
    }
    properties_.push_back(Property{std::string(name), std::move(value)});
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetFloat(std::string_view name, float value) { Set(name, value); }
void Material::SetVector(std::string_view name, Vector4 value) { Set(name, value); }
void Material::SetColor(std::string_view name, Color value) { Set(name, value); }
void Material::SetTexture(std::string_view name, Texture* texture) { Set(name, Ref<Texture>(texture)); }

float Material::GetFloat(std::string_view name) const {
    const Value* v = Find(name);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return {};
    if (const auto* vec = std::get_if<Vector4>(v)) return *vec;
    if (const auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    return {};
}

Color Material::GetColor(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return {0.0f, 0.0f, 0.0f, 0.0f};
    if (const auto* c = std::get_if<Color>(v)) return *c;
    if (const auto* vec = std::get_if<Vector4>(v)) return {vec->x, vec->y, vec->z, vec->w};
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Texture* Material::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    const auto* t = v ? std::get_if<Ref<Texture>>(v) : nullptr;
    return t ? t->Get() : nullptr;
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> names;
    names.reserve(properties_.size());
    for (const auto& p : properties_) names.push_back(p.name);
    return names;
}

}  // namespace engine
