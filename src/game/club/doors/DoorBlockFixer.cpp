/*
 * Each report of a closed door starts a routine that activates a zone around this object, waits a
 * frame, and then throws nearby items outwards and up.
 */
#include "game/club/doors/DoorBlockFixer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {
namespace {

constexpr float WakeSeconds = 1;
constexpr float WakeDiameter = 2;
constexpr int MaxColliders = 64;

}  // namespace

void DoorBlockFixer::Describe(Schema<DoorBlockFixer>& schema) {
    schema.Required("itemLayerMask", &DoorBlockFixer::_itemLayerMask)
        .Field("fixRadius", &DoorBlockFixer::_fixRadius)
        .Field("force", &DoorBlockFixer::_force);
}

void DoorBlockFixer::OnChangeState(bool opened) {
    if (!opened) StartRoutine(FixRoutine());
}

Routine DoorBlockFixer::FixRoutine() {
    _dynamicActivationZoneLogic->ActivateZoneIn(Owner().Position(), WakeSeconds, WakeDiameter);
    co_await NextFrame();
    PushItemsAway();
}

void DoorBlockFixer::PushItemsAway() {
    const Vec3 center = Owner().Position();
    // The search fills a fixed buffer, so one closing handles at most 64 colliders.
    std::array<Ref<Collider>, MaxColliders> found;
    const int count = Physics::OverlapSphere(center, _fixRadius, found, _itemLayerMask);

    std::vector<Ref<Pickup>> pushed;
    for (const Ref<Collider>& collider : std::span(found).first(count)) {
        const Ref<Pickup> pickup = collider->GetComponentInParent<Pickup>();
        // An item may own several colliders. Without the list, one with three would get the push
        // three times over.
        if (!pickup || !pickup->RootBody() || std::ranges::count(pushed, pickup) > 0) continue;
        pushed.push_back(pickup);
        const Vec3 away = Direction(center, pickup->Owner().Position());
        // A change of velocity ignores mass, so light and heavy items leave alike: at a force of
        // 2, about 2.8 metres a second for an item level with the centre.
        pickup->RootBody()->AddForce((away + Vector::Up) * _force, ForceMode::VelocityChange);
    }
}

}  // namespace fernwick
