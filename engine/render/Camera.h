#pragma once
// A view of the world drawn to the screen: a perspective or orthographic projection from the
// pose of its object (looking along the object's +Z, +Y up; scale is ignored). Every enabled
// camera draws, lower depth first, into its viewport rectangle; a camera that clears to the
// sky draws the sky gradient behind what it sees. The canvas UI is drawn after all cameras.
//
// A follow camera (the vehicle package's) moves the transform a camera sits on; the intro
// camera and the player camera are two cameras switched on and off through `enabled`.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera final : public Component {
public:
    enum class ClearMode {
        Sky,         ///< the sky gradient of RenderSettings
        SolidColor,  ///< the background colour
        DepthOnly,   ///< keeps what earlier cameras drew, draws on top
        Nothing      ///< keeps colour and depth
    };

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    /// Vertical field of view in degrees, 1..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Half the view's height in metres, for an orthographic camera.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    /// Both in metres; `near` > 0 and `far` > `near`, or nothing changes (logged).
    void SetClipPlanes(float nearPlane, float farPlane);
    /// Draw order among cameras: higher draws later, on top.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Viewport in fractions of the screen (x, y of the lower-left corner, width, height).
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect r) { viewport_ = r; }
    ClearMode GetClearMode() const { return clearMode_; }
    void SetClearMode(ClearMode m) { clearMode_ = m; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    /// Layers this camera draws (bit i for layer i).
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    /// Width over height of the viewport on the current screen.
    float Aspect() const;
    /// The viewport on the current screen, in pixels.
    Rect PixelRect() const;
    /// World to view space (left-handed, +Z forward).
    Matrix4x4 WorldToCameraMatrix() const;
    /// View to clip space for the current screen.
    Matrix4x4 ProjectionMatrix() const;

    /// Screen pixels (lower-left origin) of a world point; z is its distance in front of the
    /// camera in metres (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen pixel (x, y) and `z` metres in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(Vector2 screen) const;

    /// The main camera: the earliest created enabled camera tagged "MainCamera", else the
    /// enabled camera drawn last; nullptr when no camera is enabled.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    ClearMode clearMode_ = ClearMode::Sky;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
