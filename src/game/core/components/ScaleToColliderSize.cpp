/*
 * Converts between an object's scale and the size of its collider. Both directions go through one
 * common measure, the scale of a unit shape, which one helper reads from a collider and the other
 * writes to it. Each public method first looks up the collider of the chosen type and does nothing
 * to the object if there is none.
 */
#include "game/core/components/ScaleToColliderSize.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace fernwick {
namespace {

/// The scale at which the shape of unit size is as large as this collider.
Vec3 ScaleOfShape(Collider& collider) {
    if (const auto* box = Cast<BoxCollider>(&collider)) return box->Size();
    if (const auto* capsule = Cast<CapsuleCollider>(&collider)) {
        // The unit capsule is 2 high with radius 0.5, hence the halved height: height 3 and radius
        // 0.5 give (1, 1.5, 1).
        return {2 * capsule->Radius(), capsule->Height() / 2, 2 * capsule->Radius()};
    }
    // Only a sphere may reach this line; the cast is not checked.
    return Vec3(2 * Cast<SphereCollider>(&collider)->Radius());
}

void SizeShape(Collider& collider, Vec3 scale) {
    if (auto* box = Cast<BoxCollider>(&collider)) box->SetSize(scale);
    // A sphere has one radius, so the largest axis decides: (1, 2, 3) gives 1.5.
    if (auto* sphere = Cast<SphereCollider>(&collider)) sphere->SetRadius(MaxComponent(scale) / 2);
    if (auto* capsule = Cast<CapsuleCollider>(&collider)) {
        capsule->SetHeight(2 * scale.y);
        capsule->SetRadius(Max(scale.x, scale.z) / 2);
    }
}

}  // namespace

void ScaleToColliderSize::Describe(Schema<ScaleToColliderSize>& schema) {
    schema.Field("colliderType", &ScaleToColliderSize::_colliderType);
}

Ref<Collider> ScaleToColliderSize::FindCollider() const {
    Ref<Collider> collider;
    switch (_colliderType) {
        case ColliderType::Box: collider = GetComponent<BoxCollider>(); break;
        case ColliderType::Capsule: collider = GetComponent<CapsuleCollider>(); break;
        case ColliderType::Sphere: collider = GetComponent<SphereCollider>(); break;
    }
    if (!collider) Log::Error("{} has no {} collider", Owner().Name(), EnumName(_colliderType));
    return collider;
}

void ScaleToColliderSize::Execute() {
    const Ref<Collider> collider = FindCollider();
    if (!collider) return;
    // The scale must be read before it is reset below, or its value is lost.
    SizeShape(*collider, Owner().LocalScale());
    Owner().SetLocalScale(Vector::One);
}

void ScaleToColliderSize::ExecuteBack() {
    const Ref<Collider> collider = FindCollider();
    if (!collider) return;
    // The collider must be measured before it shrinks to the unit shape.
    Owner().SetLocalScale(ScaleOfShape(*collider));
    SizeShape(*collider, Vector::One);
}

void ScaleToColliderSize::CopyToParent() {
    if (_colliderType == ColliderType::Sphere) return Log::Error("Non-box (and capsule) types not ready eat.");
    const Ref<Collider> collider = FindCollider();
    SceneObject* parent = Owner().Parent();
    // Checked before a component is added, so a failed call leaves the parent unchanged.
    if (!collider || !parent) return;

    const bool isBox = _colliderType == ColliderType::Box;
    Collider& copy =
        isBox ? static_cast<Collider&>(parent->AddComponent<BoxCollider>()) : parent->AddComponent<CapsuleCollider>();
    const Vec3 scale = Owner().LocalScale();
    const float girth = Min(scale.x, scale.z);
    SizeShape(copy, ScaleOfShape(*collider) * (isBox ? Vector::One : Vec3(girth, scale.y, girth)));
    copy.SetCenter(Owner().LocalPosition() + collider->Center());
    copy.SetTrigger(collider->IsTrigger());
}

void ScaleToColliderSize::MultiplySize(float multiplier) {
    // Scales every dimension: a capsule of height 2 and radius 0.5, times 3, gets height 6 and
    // radius 1.5.
    if (const Ref<Collider> collider = FindCollider()) SizeShape(*collider, ScaleOfShape(*collider) * multiplier);
}

}  // namespace fernwick
