#pragma once
// The garage's painting brush: clicking (or, with every-frame on, holding the mouse button)
// on the car paints a decal where the pointer meets its mesh, at the chosen opacity and brush
// size, turned at random when random rotation is on, or erases back to the clean paint when
// erase is on. The car's texture is the shared `paintedTexture`: the road run's car drives
// with it and leaves its blood in it, and the garage receives it through this slot.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

class BrushPaint : public engine::Component {
public:
    struct State {
        engine::Ref<engine::Texture> paintedTexture;  ///< the car texture the garage paints
    };
    static State state;
    static inline engine::Ref<engine::Texture>& paintedTexture = state.paintedTexture;

    /// The shared painted texture; when there is none yet (or it was destroyed), a readable,
    /// writable copy of `original` (plain white without one) becomes it.
    static engine::Texture* SharedPaintedTexture(const engine::Texture* original);

    engine::Ref<engine::MeshRenderer> target;  ///< the car body being painted
    engine::Ref<engine::Camera> cam;           ///< the view the pointer is in; the main camera without one
    engine::Ref<engine::Texture> brush;        ///< the decal texture; a plain square without one
    engine::Color color{0.55f, 0.02f, 0.02f, 1.0f};
    float opacity = 0.8f;     ///< 0..1
    float brushSize = 5.0f;   ///< decimetres, as decal sizes are
    bool everyFrame = false;  ///< paint every frame while the button is held, not once per press
    bool erase = false;
    bool randomRotation = true;

    void SetOpacity(float value);
    void SetBrushSize(float decimetres);
    void SetEveryFrame(bool on) { everyFrame = on; }
    void SetErase(bool on) { erase = on; }
    void SetRandomRotation(bool on) { randomRotation = on; }

    /// Paints (or erases) where the screen point's ray meets the car; false when it misses.
    bool PaintAt(engine::Vector2 screenPoint);

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SetOpacity", &BrushPaint::SetOpacity);
        t.Add("SetBrushSize", &BrushPaint::SetBrushSize);
        t.Add("SetEveryFrame", &BrushPaint::SetEveryFrame);
        t.Add("SetErase", &BrushPaint::SetErase);
        t.Add("SetRandomRotation", &BrushPaint::SetRandomRotation);
    }

    void OnStart() override;
    void OnUpdate() override;
};
