/*
 * Converts between world space, view space and screen pixels, and picks the main camera from the
 * enabled ones. The matrices and conversions are computed anew on each call from the object's
 * transform, the lens settings and the screen size, so they follow a resize or a moved object at
 * once. PixelRect underlies Aspect and both point conversions, which is what keeps them in step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees >= 1.0f && degrees <= 179.0f)) {
        Log::Error("A field of view must lie between 1 and 179 degrees", Owner().Name());
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("An orthographic size must be a positive number", Owner().Name());
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // A finite far plane above the near one also rules out an infinite near plane.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
        Log::Error("Clip planes need 0 < near < far", Owner().Name());
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

Rect Camera::PixelRect() const {
    const float sw = static_cast<float>(Device::ScreenWidth());
    const float sh = static_cast<float>(Device::ScreenHeight());
    // On a 1920 by 1080 screen, a viewport of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
    return {viewport_.x * sw, viewport_.y * sh, viewport_.width * sw, viewport_.height * sh};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // An empty viewport answers 1, so the projection never divides by a zero height.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The object's own scale is replaced by one, otherwise a scaled parent or object would stretch
    // the view.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        const float h = orthographicSize_;
        return Matrix4x4::Orthographic(-h * aspect, h * aspect, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Rect r = PixelRect();
    return {r.x + (clip.x / w + 1.0f) * 0.5f * r.width, r.y + (clip.y / w + 1.0f) * 0.5f * r.height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    const float nx = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const float aspect = Aspect();
    Vector3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * aspect, ny * orthographicSize_, screen.z};
    } else {
        // Half the view's height one metre ahead: at 90 degrees t is 1, so 10 metres away the top
        // edge lies 10 metres up.
        const float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        view = {nx * screen.z * t * aspect, ny * screen.z * t, screen.z};
    }
    const Transform& tr = GetTransform();
    return tr.Position() + tr.Rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, near_});
    if (orthographic_) return Ray(onNear, GetTransform().Forward());
    // The near plane is always more than zero metres away, so this difference has a length to give
    // a direction.
    return Ray(onNear, onNear - GetTransform().Position());
}

Camera* Camera::Main() {
    const RenderRegistry& r = RenderRegistry::Current();
    Camera* tagged = nullptr;
    for (Camera* c : r.cameras.Items())
        if (c->Owner().CompareTag("MainCamera") &&
            (!tagged || c->Owner().CreationSerial() < tagged->Owner().CreationSerial()))
            tagged = c;
    if (tagged) return tagged;
    std::vector<Camera*> ordered = r.CamerasInDrawOrder();
    return ordered.empty() ? nullptr : ordered.back();
}

void Camera::OnEnable() { RenderRegistry::Current().cameras.Add(*this); }
void Camera::OnDisable() { RenderRegistry::Current().cameras.Remove(*this); }

}  // namespace engine
