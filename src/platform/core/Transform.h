#pragma once
// Position, rotation and scale of an object, local to its parent, and the
// parent/children links of the hierarchy. Every object has exactly one,
// always its first component.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Transform final : public Component {
public:
    // Local values (relative to the parent).
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        if (parent_) BumpPose();
        MarkMatrixDirty();
    }
    void SetLocalRotation(Quat r) {
        localRotation_ = r.Normalized();
        if (parent_) BumpPose();
        MarkMatrixDirty();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        BumpPose();
        MarkMatrixDirty();
    }
    void SetLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::Euler(deg);
        if (parent_) BumpPose();
        MarkMatrixDirty();
    }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quat r);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 local) const;         // local -> world
    Vec3 InverseTransformPoint(Vec3 world) const;  // world -> local
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDeg, bool worldSpace = false);
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
    // Local to world; cached until this transform or one above it changes.
    const Mat4& localToWorldMatrix() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for children that come and go (an item held in a hand), so
    // re-parenting them in play does not allocate.
    void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root();
    // Direct path lookup: "A/B" below this transform (inactive included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    // Counts up on a hierarchy's root whenever its pose below the root
    // changes (a part moved, turned or scaled, a part joining or leaving) or
    // the root is scaled, so caches of where a part is relative to its root
    // (the visibility pass keeps them per renderer) know when to work it out
    // again. The root moving or turning does not count.
    uint32_t poseSerial() const { return poseSerial_; }
    // Counts up on every re-parenting anywhere: while it stays the same, a
    // root found for a part is still that part's root.
    static uint64_t parentingSerial() { return parentingSerial_; }

private:
    friend class GameObject;
    friend class FrameLoop;
    Transform() = default;
    void SetParentQuiet(Transform* newParent);  // detach for destruction: no hooks
    void BumpPose();                            // on this hierarchy's root
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 worldMatrix_;
    mutable bool matrixDirty_ = true;
    uint32_t poseSerial_ = 0;
    static inline uint64_t parentingSerial_ = 0;
    void MarkMatrixDirty();
};

}  // namespace platform
