/*
 * Puts the tagged player vehicle back on the course by searching the reset points for the nearest
 * live one and copying its place and facing. With no points, no vehicle or only destroyed points
 * it logs and moves nothing.
 */
#include "game/stage/driving/CustomHUD.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"

using engine::Vector3;

engine::SceneObject* CustomHUD::Player() {
    if (!player) player = engine::FindWithTag("Player");
    return player.Get();
}

void CustomHUD::TheVehicleIsBackInPlace() {
    if (transforms.empty()) {
        engine::Log::Info("没有车辆回正的位置列表");
        return;
    }
    engine::SceneObject* vehicle = Player();
    if (!vehicle) {
        engine::Log::Warning("No vehicle tagged Player to put back on the course", Owner().Name());
        return;
    }
    // Distances and the final placement use local positions, so the vehicle and the points must
    // share one parent space.
    const Vector3 from = vehicle->GetTransform().LocalPosition();
    const engine::SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& point : transforms) {
        const engine::SceneObject* p = point.Get();
        if (!p) continue;  // a destroyed point is skipped
        const float d = Vector3::Distance(from, p->GetTransform().LocalPosition());
        // `!best` takes the first live point whatever its distance, since `bestDistance` starts at
        // 0 and nothing could be below that.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (!best) {
        engine::Log::Info("没有车辆回正的位置列表");
        return;
    }
    const Vector3 at = best->GetTransform().LocalPosition();
    engine::Log::Info("车辆回正到" + best->Name());
    engine::Log::Info("车辆回正到" + engine::ToText(at));
    engine::Transform& t = vehicle->GetTransform();
    t.SetLocalPosition(at + Vector3(0.0f, 2.0f, 0.0f));
    t.SetRotation(best->GetTransform().Rotation());
}
