/*
 * Turns mouse presses on the car into decals. OnStart puts the shared painted texture into the
 * target's material, and from then on OnUpdate decides each frame whether the pointer should paint
 * and hands it to PaintAt. PaintAt casts a ray through the screen point at the target's mesh and,
 * on a hit, builds a projection facing the surface and fills the options from the current brush
 * settings.
 */
#include "demo/BrushPaint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "decal/DecalPainter.h"
#include "decal/MeshRaycast.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventDispatcher.h"

using engine::Vector3;

BrushPaint::State BrushPaint::state;
namespace {
const engine::ClassStateReset kReset{"BrushPaint", BrushPaint::state};
}

engine::Texture* BrushPaint::SharedPaintedTexture(const engine::Texture* original) {
    // The slot is static, so a later caller, such as the car on the road, gets the texture painted
    // so far and its own `original` is ignored.
    if (engine::Texture* shared = paintedTexture.Get()) return shared;
    const int w = original ? original->Width() : 256, h = original ? original->Height() : 256;
    auto copy = std::make_unique<engine::Texture>(w, h, "Painted");
    if (original) copy->MutablePixels() = original->Pixels();
    engine::Texture& adopted = engine::Engine::Current().Assets().Adopt(std::move(copy));
    paintedTexture = &adopted;
    return &adopted;
}

void BrushPaint::SetOpacity(float value) { opacity = engine::Mathf::Clamp01(value); }

void BrushPaint::SetBrushSize(float decimetres) {
    // Zero, negative, infinite and NaN sizes are ignored and the previous size stays, since the
    // size also sets the depth of the decal box.
    if (std::isfinite(decimetres) && decimetres > 0.0f) brushSize = decimetres;
}

void BrushPaint::OnStart() {
    if (!target) {
        engine::Log::Error("BrushPaint: no car to paint", Owner().Name());
        return;
    }
    engine::Material* material = target->GetMaterial();
    engine::Texture* texture = SharedPaintedTexture(material ? material->MainTexture() : nullptr);
    if (material) material->SetMainTexture(texture);
}

void BrushPaint::OnUpdate() {
    const bool pressed = engine::Input::GetMouseButtonDown(0) || (everyFrame && engine::Input::GetMouseButton(0));
    if (!pressed) return;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (engine::EventDispatcher::Raycast(pointer)) return;  // on the controls, not the car
    PaintAt(pointer);
}

bool BrushPaint::PaintAt(engine::Vector2 screenPoint) {
    engine::Camera* view = cam ? cam.Get() : engine::Camera::Main();
    if (!target || !view) return false;
    const auto hit = decal::RaycastMesh(target->Owner(), view->ScreenPointToRay(screenPoint));
    if (!hit) return false;
    // The projection box is a cube of the brush size around the point, looking into the surface.
    const Vector3 into = hit->normal * -1.0f;
    // The up hint must not be parallel to the view direction. On a flat roof the normal is (0, 1,
    // 0), so into.y is -1 and Forward is used; a door with into.y near 0 keeps Up.
    const Vector3 hint = std::fabs(into.y) > 0.95f ? Vector3::Forward : Vector3::Up;
    decal::DecalOptions options;
    options.size = brushSize;
    options.depth = brushSize * 0.5f;
    // The alpha comes from `opacity`; color.a is not used.
    options.color = engine::Color(color.r, color.g, color.b, opacity);
    options.angle = randomRotation ? static_cast<float>(engine::Random::Range(0, 360)) : 0.0f;
    options.mode = erase ? decal::DecalMode::Erase : decal::DecalMode::Paint;
    return decal::DecalPainter::CreateDecal(target->Owner(), hit->point, engine::Quaternion::LookRotation(into, hint),
                                            brush.Get(), options)
        .painted;
}
