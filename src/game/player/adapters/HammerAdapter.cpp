/*
 * Swings a hammer, choosing between the object being looked at and an ordinary strike. If that
 * object takes hammers, it is told straight away and the blow is raised at a point on its
 * collider. Otherwise the blow is raised from the strike's callback.
 */
#include "game/player/adapters/HammerAdapter.h"

#include "engine/physics/Collider.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/melee/IHammerUseReceiver.h"

namespace fernwick {

void HammerAdapter::Describe(Schema<HammerAdapter>& schema) { schema.Extends<SwingAdapter>(); }

void HammerAdapter::Inject(Container& services) {
    SwingAdapter::Inject(services);
    services.Fill(_itemFinderService, _camera);
}

void HammerAdapter::StartAttack() {
    if (!TrySwing()) return;
    const Ref<SceneObject> target = _itemFinderService->LookAtObject();
    const Ref<IHammerUseReceiver> receiver = target ? target->GetComponent<IHammerUseReceiver>() : nullptr;
    if (receiver) {
        // Taken before the receiver is called, so nothing it does to the target can shift the
        // point.
        const Vec3 point = PointOn(*target);
        receiver->OnHammerUsed();
        OnBlow(point, -_camera->Owner().Forward());
        return;
    }
    Strike([this](Vec3 point) { OnBlow(point, -_camera->Owner().Forward()); });
}

// Where the crosshair's line passes closest to the target's nearest collider.
Vec3 HammerAdapter::PointOn(SceneObject& target) const {
    const Ray ray = _camera->ScreenCenterToRay();
    const Ref<Collider> collider = target.GetComponentInChildren<Collider>();
    if (!collider) return target.Position();
    // The dot product is how far along the ray the target's position lies: for a ray from the
    // origin along z and a target at (1, 0, 5) it is 5, so the collider is asked about (0, 0, 5).
    const Vec3 nearest =
        collider->ClosestPoint(ray.origin + ray.direction * Dot(target.Position() - ray.origin, ray.direction));
    return collider->ClosestPoint(nearest);
}

}  // namespace fernwick
