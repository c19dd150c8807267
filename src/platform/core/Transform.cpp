/*
 * Stores each pose relative to its parent and works out world values on demand by walking up
 * parent_, so world setters first convert their argument into the parent's space. Pose changes are
 * announced in two ways: BumpPose counts on the hierarchy's root, and MarkMatrixDirty invalidates
 * cached matrices downwards until localToWorldMatrix rebuilds them. A transform stands in its
 * parent's children_ exactly while parent_ points there; the erase calls rely on finding it.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with offset 1, scale 2 and no turn, x = 3 becomes 7, and
    // InverseTransformPoint undoes it as (7 - 1) / 2 = 3.
    Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to nearly zero has no inverse; it yields 0 instead of an infinity that would
    // spread into positions.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (parent_) BumpPose();
    MarkMatrixDirty();
}

void Transform::BumpPose() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    ++t->poseSerial_;
}

void Transform::MarkMatrixDirty() {
    // A clean transform has clean children only if they were read since; a
    // dirty one's children are dirty already, so the walk stops there.
    if (matrixDirty_) return;
    matrixDirty_ = true;
    for (Transform* c : children_) c->MarkMatrixDirty();
}

void Transform::SetRotation(Quat r) {
    // Solves parent * local = r for local; normalizing stops rounding drift from building up over
    // repeated turns.
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * r : r).Normalized();
    if (parent_) BumpPose();
    MarkMatrixDirty();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::Euler(eulerDeg);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

const Mat4& Transform::localToWorldMatrix() const {
    if (matrixDirty_) {
        const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Reading through the parent cleans every ancestor first, which keeps the rule
        // MarkMatrixDirty stops on: below a dirty transform nothing is clean.
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixDirty_ = false;
    }
    return worldMatrix_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, so size() is the last valid slot: in [A, B, C], moving A to 5
    // clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name is followed, with no return to a later namesake if the rest
        // of the path fails.
        for (Transform* c : current->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParentQuiet(Transform* newParent) {
    ++parentingSerial_;
    // Bumped before and after relinking because BumpPose climbs parent_: first the old root
    // counts, then the new one.
    BumpPose();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    BumpPose();
    // Clearing the flag gets past the early return in MarkMatrixDirty, so the children are visited
    // even if this transform was already dirty.
    matrixDirty_ = false;
    MarkMatrixDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // a loop would detach the subtree from the scene
    // Read before the links change, since these getters climb the old parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    ++parentingSerial_;
    BumpPose();  // the hierarchy it leaves
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 2 under a parent of 4 gives local 0.5; under a parent scale near zero the
        // world value itself becomes the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    BumpPose();  // the hierarchy it joins
    matrixDirty_ = false;
    MarkMatrixDirty();
    gameObject()->OnParentChanged();
}

}  // namespace platform
