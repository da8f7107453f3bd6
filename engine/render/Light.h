#pragma once
// A directional light (the sun): it shines along its object's +Z with a colour and an
// intensity. The world is lit by one sun, the earliest created enabled light; lit surfaces
// add the ambient light of RenderSettings. With no enabled light they get the ambient only.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Light final : public Component {
public:
    enum class Type { Directional };

    Type GetType() const { return Type::Directional; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Multiplies the colour; 0 switches the light off without disabling it.
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity_ = 0.85f;
};

}  // namespace engine
