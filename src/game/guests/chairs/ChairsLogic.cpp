/*
 * Fills the club's chair places from the pickup pool and puts broken chairs back. Start runs a
 * routine that lists the places, waits a frame, then takes, poses and registers a chair for each.
 * Registration ties the chair's breakable to its place; a break looks that entry up and starts a
 * delayed return, which reclaims the chair from the pool and poses it as at first. The
 * subscriptions are dropped when the component is destroyed.
 */
#include "game/guests/chairs/ChairsLogic.h"

#include "engine/base/Lists.h"
#include "engine/physics/RigidBody.h"
#include "game/core/routines/CoroutineRunner.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/props/breakables/Breakable.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/chairs/ChairPoint.h"

namespace fernwick {

void ChairsLogic::Describe(Schema<ChairsLogic>& schema) {
    schema.Required("chairType", &ChairsLogic::_chairType).Field("respawnDelay", &ChairsLogic::_respawnDelay);
}

void ChairsLogic::Inject(Container& services) { services.Fill(_pickupPooling, _worldPoints, _routineHost); }

void ChairsLogic::Start() { StartRoutine(PlaceChairs()); }

Routine ChairsLogic::PlaceChairs() {
    const auto& packs = _worldPoints->TypePointsPacks();
    const auto pack = std::ranges::find(packs, WorldPointType::ChairSpawnPoint, &TypePointsPack::pointType);
    if (pack == packs.end()) co_return;
    for (const Ref<SceneObject>& place : pack->points) {
        // A place without a ChairPoint is kept as null, so that indices match those of the pack's
        // points; readers of ChairPoints() must expect nulls.
        _chairPoints.push_back(place ? place->GetComponent<ChairPoint>() : nullptr);
    }
    // The places are listed before this wait and the chairs taken after it, so ChairPoints() is
    // filled before any chair stands.
    co_await NextFrame();
    for (const Ref<ChairPoint>& point : _chairPoints) {
        if (!point) continue;
        const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(_chairType, true);
        const Ref<Chair> chair = item ? item->GetComponent<Chair>() : nullptr;
        // If the pool yields nothing, or an item that is no chair, the place stays empty and is
        // not registered, so nothing fills it later.
        if (!chair) continue;
        PlaceChair(*chair, *point);
        RegisterChairForRespawn(*chair, *point);
    }
}

void ChairsLogic::PlaceChair(Chair& chair, const ChairPoint& point) {
    // Shared by the first placing and the return, so the chair is made whole here in both cases.
    chair.Repair();
    chair.Owner().SetPosition(point.Owner().Position());
    chair.Owner().SetRotation(point.Owner().Rotation());
    // It stands at rest where it is put, whatever it did before it broke.
    if (const Ref<RigidBody> body = chair.Rigidbody()) {
        body->Teleport(point.Owner().WorldPose());
        body->Stop();
    }
}

void ChairsLogic::RegisterChairForRespawn(Chair& chair, ChairPoint& point) {
    const Ref<Breakable> breakable = chair.GetBreakable();
    // One entry per breakable: registering it again, even with another point, changes nothing. The
    // first place stays, and a break is handled once.
    if (!breakable || Contains(_chairsByBreakable, breakable, &Placed::breakable)) return;
    _chairsByBreakable.push_back({breakable, chair, point});
    breakable->OnBreak.Add(this, &ChairsLogic::OnChairBreak);
}

void ChairsLogic::OnChairBreak(Breakable& breakable) {
    const auto placed = std::ranges::find(_chairsByBreakable, Ref(&breakable), &Placed::breakable);
    if (placed == _chairsByBreakable.end() || !_routineHost) return;
    // Chair and point are passed by value, so the routine holds its own references and does not
    // depend on the list entry during the delay.
    _routineHost->StartRoutine(Respawn(placed->chair, placed->point));
}

Routine ChairsLogic::Respawn(Ref<Chair> chair, Ref<ChairPoint> point) {
    co_await Seconds(_respawnDelay);
    // Either may have gone during the delay, so both are tested after it.
    if (!chair || !point) co_return;
    // Switched off when it broke, it went back to the pool as free; it is this place's chair again, not a spare.
    chair->Owner().SetActive(true);
    if (const Ref<PickupPoolingItem> item = chair->GetComponent<PickupPoolingItem>()) _pickupPooling->Reclaim(*item);
    PlaceChair(*chair, *point);
}

void ChairsLogic::OnDestroy() {
    // The list is emptied before the loop, so a lookup from here on finds no entry.
    for (const Placed& placed : std::exchange(_chairsByBreakable, {})) {
        if (placed.breakable) placed.breakable->OnBreak.Remove(this, &ChairsLogic::OnChairBreak);
    }
}

}  // namespace fernwick
