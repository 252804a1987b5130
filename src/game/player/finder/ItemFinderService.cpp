#include "game/player/finder/ItemFinderService.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/records/RecordService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/BodySkin.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"

namespace fernwick {

// After the player has moved and turned.
void ItemFinderService::Describe(Schema<ItemFinderService>& schema) { schema.ExecutionOrder(1); }

void ItemFinderService::Inject(Container& services) {
    services.Fill(_camera);
    _config = services.Resolve<RecordService>()->GetRecord<MobileInteractableFinderConfig>();
}

void ItemFinderService::Update() {
    if (!_scanningEnabled) return;
    const Ray ray = _camera->ScreenCenterToRay();
    ProcessItem(FindClosestItem(ray));
    SetOutOfReach(_last.item ? nullptr : FindOutOfReach(ray));
}

void ItemFinderService::SetScanningEnabled(bool enabled) {
    _scanningEnabled = enabled;
    if (enabled) return;
    ProcessItem({});
    SetOutOfReach(nullptr);
}

Ref<IItem> ItemFinderService::TryFindItemAtScreenPoint(Vec2 screenPosition) {
    return FindClosestItem(_camera->ScreenPointToRay(screenPosition)).item;
}

// The centre ray can slip between a body's colliders onto the stool or the stain that the body lies on.
ItemFinderService::Found ItemFinderService::FindClosestItem(const Ray& ray) {
    std::optional<RaycastHit> hit;
    const Found found = TryFindItemByRaycast(ray, hit);
    if (!found.item) return FindItemBySphereCast(ray, _config->radius, _config->maxDistance, _config->gripLayerMask);
    if (_config->bodyLayerMask.Contains(hit->collider->Owner().Layer())) return found;
    // Only a body before what the ray met, so that a stool standing in front of one is still the stool; and only one
    // that much before it: a thing that the ray meets pressed against a body, like a trap's jaws round a shin, is drawn
    // over the skin, and the crosshair on it is on the thing.
    const Found body =
        FindItemBySphereCast(ray, BodySkin, hit->distance, _config->bodyLayerMask, hit->distance - BodySkin);
    return body.item ? body : found;
}

ItemFinderService::Found ItemFinderService::TryFindItemByRaycast(const Ray& ray, std::optional<RaycastHit>& hit) {
    hit = Physics::Raycast(ray, _config->maxDistance, _config->gripLayerMask);
    const Found found = hit ? TryGetItemFromHit(*hit) : Found{};
    return found.item && !IsOccluded(hit->point) ? found : Found{};
}

ItemFinderService::Found ItemFinderService::FindItemBySphereCast(const Ray& ray, float radius, float maxDistance,
                                                                 LayerMask mask, float nearerThan) {
    if (mask.IsEmpty()) return {};
    const int count = Physics::SphereCastAll(ray, radius, _hits, maxDistance, mask);
    Found best;
    float leastMiss = Infinity;
    for (const RaycastHit& hit : std::span(_hits).first(count)) {
        if (hit.distance == 0 || Dot(hit.point - ray.origin, ray.direction) >= nearerThan) continue;
        const Found found = TryGetItemFromHit(hit);
        const float miss = Length(Cross(hit.point - ray.origin, ray.direction));
        if (!found.item || miss >= leastMiss || IsOccluded(hit.point)) continue;
        best = found;
        leastMiss = miss;
    }
    return best;
}

// A fixture's model puts each of its tilted parts' colliders on an object of its own, such as the plate of a games
// stand, and the part stands for the fixture: the crosshair on the plate's top is on the stand, not on the wall behind.
ItemFinderService::Found ItemFinderService::TryGetItemFromHit(const RaycastHit& hit) {
    SceneObject& owner = hit.collider->Owner();
    const Ref<SceneObject> fixture = hit.collider->AttachedBody() ? nullptr : Ref(owner.Parent());
    for (const Ref<SceneObject>& object : {Ref(owner), hit.GetObject(), fixture}) {
        if (!object) continue;
        if (const Ref<IItem> item = object->GetComponent<IItem>())
            return item->Available() ? Found{item, object} : Found{};
    }
    return {};
}

bool ItemFinderService::IsOccluded(Vec3 point) const {
    const QueryFilter blockers(_config->occlusionLayerMask, Triggers::Ignore);
    return Physics::Linecast(_camera->Owner().Position(), point, blockers).has_value();
}

// Only the centre ray, and a body's skin: the sphere's forgiveness is for what the player can reach.
Ref<IItem> ItemFinderService::FindOutOfReach(const Ray& ray) {
    if (_config->outOfReachDistance <= _config->maxDistance) return nullptr;
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, _config->outOfReachDistance, _config->gripLayerMask);
    if (hit && hit->distance > _config->maxDistance && !IsOccluded(hit->point)) {
        if (const Ref<IItem> item = TryGetItemFromHit(*hit).item) return item;
    }
    // The crosshair on the hair of a guest lying further off can pass just beside his bones.
    const float nearerThan = hit ? hit->distance : Infinity;
    return FindItemBySphereCast(ray, BodySkin, _config->outOfReachDistance, _config->bodyLayerMask, nearerThan).item;
}

void ItemFinderService::SetOutOfReach(Ref<IItem> item) {
    if (item == _outOfReach) return;
    _outOfReach = item;
    OutOfReachItemChanged(item);
}

void ItemFinderService::ProcessItem(const Found& found) {
    if (found.item == _last.item) return;
    _last = found;
    LookAtItemChanged(found.item);
}

}  // namespace fernwick
