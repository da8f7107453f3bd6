#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world pose
// derived and cached. Every object has exactly one; it is reached through the object.
// Frame: left-handed, +X right, +Y up, +Z forward; Euler angles in degrees (see Quaternion).

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    /// Approximate world scale (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    /// Local point to world (position, rotation and scale).
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    /// World point to local (full inverse of position, rotation and scale).
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    /// Local direction to world, rotation only.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    /// World direction to local, rotation only (scale ignored).
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    /// World vector to local, rotation and scale.
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    enum class Space { Self, World };
    void Translate(Vector3 delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about own axes (Self) or world axes.
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDeg, Space space = Space::Self);
    /// Turns so that forward points at `target`, with `worldUp` as the up hint.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up);

    /// Bumped whenever this transform's world pose may have changed (own or a parent's edit).
    uint64_t Revision() const;
    /// The newest revision stamped on any transform. While it stays the same, no transform's
    /// Revision() changes (a reparenting stamps the moved object too), so code that compares
    /// many transforms with revisions it remembers can skip the walk.
    static uint64_t RevisionClock();

    /// A watched transform counts its edits in WatchedRevision(). UI rectangles are watched so
    /// the UI can tell whether any of its placements may have moved without walking them,
    /// while bodies moving elsewhere leave it alone. A watched transform's edits are counted
    /// whatever its dirty state; an edit of an unwatched ancestor is not.
    void SetWatched(bool watched) { watched_ = watched; }
    bool Watched() const { return watched_; }
    static uint64_t WatchedRevision();

private:
    friend class SceneObject;
    friend class Engine;
    void MarkDirty();
    void Refresh() const;
    const Transform* ParentTransform() const;

    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One;
    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 localToWorld_;
    uint64_t revision_ = 0;
    bool watched_ = false;
};

}  // namespace engine
