#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
uint64_t g_revisionClock = 0;
uint64_t g_watchedRevision = 0;
}  // namespace

uint64_t Transform::WatchedRevision() { return g_watchedRevision; }

uint64_t Transform::RevisionClock() { return g_revisionClock; }

const Transform* Transform::ParentTransform() const {
    SceneObject* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    // A clean transform has clean ancestors, so a dirty one's subtree is dirty already.
    // The revision is stamped here only; Revision() folds in the ancestors' stamps.
    revision_ = ++g_revisionClock;
    if (watched_) ++g_watchedRevision;
    if (dirty_) return;
    dirty_ = true;
    for (int i = 0; i < owner_->ChildCount(); ++i) owner_->GetChild(i)->GetTransform().MarkDirty();
}

uint64_t Transform::Revision() const {
    // The newest edit of this transform or any ancestor.
    uint64_t r = revision_;
    for (const Transform* p = ParentTransform(); p; p = p->ParentTransform()) r = r > p->revision_ ? r : p->revision_;
    return r;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const Transform* parent = ParentTransform();
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent) {
        localToWorld_ = parent->LocalToWorldMatrix() * local;
        worldRotation_ = Quaternion::Normalize(parent->Rotation() * localRotation_);
        worldPosition_ = parent->TransformPoint(localPosition_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
    // A quaternion whose squared length is exactly 1 comes out of Normalize unchanged, bit for
    // bit (its length is then exactly 1 too). Poses written every step by the physics mostly
    // are, and the square root and divisions are then left out.
    localRotation_ = Quaternion::Dot(r, r) == 1.0f ? r : Quaternion::Normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::Position() const {
    Refresh();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return localToWorld_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = ParentTransform(); p; p = p->ParentTransform()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
    else
        SetRotation(Quaternion::AngleAxis(angleDeg, axis) * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - Position();
    if (d.Normalized() == Vector3::Zero) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
