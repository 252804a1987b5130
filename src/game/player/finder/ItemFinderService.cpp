#include "game/player/finder/ItemFinderService.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/records/RecordService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"

namespace fernwick {

// After the player has moved and turned.
void ItemFinderService::Describe(Schema<ItemFinderService>& schema) { schema.ExecutionOrder(1); }

void ItemFinderService::Inject(Container& services) {
    services.Fill(_camera);
    _config = services.Resolve<RecordService>()->GetRecord<MobileInteractableFinderConfig>();
}

void ItemFinderService::Update() {
    if (_scanningEnabled) ProcessItem(FindClosestItem(_camera->ScreenCenterToRay()));
}

void ItemFinderService::SetScanningEnabled(bool enabled) {
    _scanningEnabled = enabled;
    if (!enabled) ProcessItem({});
}

Ref<IItem> ItemFinderService::TryFindItemAtScreenPoint(Vec2 screenPosition) {
    return FindClosestItem(_camera->ScreenPointToRay(screenPosition)).item;
}

ItemFinderService::Found ItemFinderService::FindClosestItem(const Ray& ray) {
    const Found found = FindItemByRaycast(ray);
    return found.item ? found : FindItemBySphereCast(ray);
}

ItemFinderService::Found ItemFinderService::FindItemByRaycast(const Ray& ray) const {
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, _config->maxDistance, _config->gripLayerMask);
    if (!hit) return {};
    const Found found = AvailableItemOf(*hit);
    return found.item && !IsOccluded(hit->point) ? found : Found{};
}

ItemFinderService::Found ItemFinderService::FindItemBySphereCast(const Ray& ray) {
    const int count = Physics::SphereCastAll(ray, _config->radius, _hits, _config->maxDistance, _config->gripLayerMask);
    Found best;
    float leastMiss = Infinity;
    for (const RaycastHit& hit : std::span(_hits).first(count)) {
        if (hit.distance == 0) continue;
        const Found found = AvailableItemOf(hit);
        const float miss = Length(Cross(hit.point - ray.origin, ray.direction));
        if (!found.item || miss >= leastMiss || IsOccluded(hit.point)) continue;
        best = found;
        leastMiss = miss;
    }
    return best;
}

ItemFinderService::Found ItemFinderService::AvailableItemOf(const RaycastHit& hit) {
    for (const Ref<SceneObject>& object : {Ref(hit.collider->Owner()), hit.GetObject()}) {
        if (const Ref<IItem> item = object->GetComponent<IItem>())
            return item->Available() ? Found{item, object} : Found{};
    }
    return {};
}

bool ItemFinderService::IsOccluded(Vec3 point) const {
    const QueryFilter blockers(_config->occlusionLayerMask, Triggers::Ignore);
    return Physics::Linecast(_camera->Owner().Position(), point, blockers).has_value();
}

void ItemFinderService::ProcessItem(const Found& found) {
    if (found.item == _last.item) return;
    _last = found;
    LookAtItemChanged(found.item);
}

}  // namespace fernwick
