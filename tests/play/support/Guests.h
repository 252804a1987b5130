#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorStates.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/player/finder/ItemFinderService.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// A guest or one of the staff, by its name or by any tail of its path.
inline Actor& Guest(std::string_view name) { return *Player::Find(name).GetComponent<Actor>(); }
inline StateMachineModule& Machine(const Actor& actor) { return *actor.GetModule<StateMachineModule>(); }
/// Where it stands.
inline Vec3 Feet(const Actor& actor) { return actor.MoveableTransform().Position(); }

/// Puts the guest with its feet at `at`, wherever its body has walked to from where the guest itself stands;
/// false when it lies or sits and stays where it is.
inline bool PutAt(Actor& guest, Vec3 at, Quat facing) {
    guest.Owner().SetWorldPose({at, facing});
    guest.Owner().SetPosition(guest.Owner().Position() + Flat(at - Feet(guest)));
    return FlatDistance(Feet(guest), at) < 0.05f;
}

/// A punk of the hall who stands where he is put.
inline Actor& StandingPunk(Player& player) {
    constexpr std::string_view punk = R"({"prefab": "prefabs/actors/guests#punk", "position": [-8.5, 0, -1.6],
        "components": {"ActorKorral": {"activityStates": ["IdleStanding"], "moveableAreas": ["Hall"]}},
        "children": {"Activities": {"children": {"Stand": {"components": {"IdleStandingState": {}}}}}}})";
    Actor& guest = *Instantiate(Prefab::FromData(Data::Parse(punk, "punk"))).GetComponent<Actor>();
    player.Wait(0.5f);
    return guest;
}

/// A punk of the hall knocked out and put down, limp, with its hips at `at`, or as much higher as keeps every limb
/// above the ground beneath them. A third of a second into his fold his feet still hang half a metre below his hips:
/// put down lower, they would start inside the floor, which pushes them out only as fast as his joints pass a push
/// along, and tears them off his ankles meanwhile.
inline Actor& KnockedOutPunkAt(Player& player, Vec3 at) {
    constexpr float Clearance = 0.1f;  ///< Of the lowest limb's middle, about the thickness of a leg.
    Actor& guest = StandingPunk(player);
    Machine(guest).ChangeState(ActorStates::Knockout);
    player.Wait(0.3f);
    const auto bones = guest.GetModule<RagdollModule>()->Bones();
    Vec3 offset = at - bones.front()->RigidBody()->Position();
    if (const std::optional<RaycastHit> ground =
            Physics::Raycast(Ray(at, Vector::Down), 3, {LimbScenery(), Triggers::Ignore})) {
        float lowest = at.y;
        for (const Ref<ActorBone>& bone : bones) lowest = Min(lowest, bone->RigidBody()->Position().y + offset.y);
        offset.y += Max(ground->point.y + Clearance - lowest, 0.0f);
    }
    for (const Ref<ActorBone>& bone : bones) {
        const Ref<RigidBody> body = bone->RigidBody();
        body->SetPosition(body->Position() + offset);
        body->SetVelocity({});
    }
    return guest;
}

/// Stands a step from a limb of a body that lies on the floor and looks at it, from the west or from whichever side
/// round it first shows it to the crosshair, as a player walks round the table or the stool that hides it. False if
/// none does. Quick about it, for a guest lies only a few seconds once let go. The player stands on the floor he stands
/// on now, not at the limb's height: placed in the air, he would still be falling when he looks, and his eye would
/// sink below the line that he aimed along. Nor does he stand in a wall or beyond it, where there is no floor: fallen
/// out of the club, he is far from the body, and a guest that nobody is near is sent home. Nor on a seat: the room is
/// looked for from the ground under his middle, which lies lower than his feet when his edge rests on something, as
/// on the rim of the pole's podium, 13 cm up; looked for from his feet there, the room above the knee passed over the
/// seat of a booth, which was then taken for the floor, and stood on it he found no floor within reach round the next
/// limb.
[[nodiscard]] inline bool FaceLimb(Player& player, const SceneObject& limb) {
    constexpr float Step = 1.1f;
    constexpr int Sides = 8;
    constexpr float Radius = 0.3f, Knee = 0.35f, Height = 1.7f, Drop = 0.3f;
    const float floor = player.Position().y;
    const std::optional<RaycastHit> under = Physics::Raycast(Ray(player.Position() + Vector::Up * Knee, Vector::Down),
                                                             Knee + Drop, {LimbScenery(), Triggers::Ignore});
    const float ground = under ? Min(floor, under->point.y) : floor;
    for (int side = 0; side < Sides; ++side) {
        const float heading = 90 + 360.0f / Sides * float(side);
        const Vec3 spot = WithY(limb.Position() - Euler(0, heading, 0) * Vector::Forward * Step, floor);
        // Room for him to stand, clear of a wall or a seat's back, which would push him out on its far side, and a
        // floor under him.
        const Vec3 base = WithY(spot, ground);
        if (SceneryNear(Bounds::FromMinMax(base + Vec3(-Radius, Knee, -Radius), base + Vec3(Radius, Height, Radius))) ||
            !Physics::Raycast(Ray(base + Vector::Up * Knee, Vector::Down), Knee + Drop,
                              {LayerMask::Everything, Triggers::Ignore}))
            continue;
        player.PlaceAt(spot, heading);
        player.LookAt(limb);
        player.Wait(0.05f);
        if (Scenes::Services().Resolve<ItemFinderService>()->LookAtObject() == &limb) return true;
    }
    return false;
}

/// Takes the beer from the bar's counter and throws it at the sailor's head. From close in front, aimed at the chin,
/// it meets the head squarely.
inline void ThrowTheBarsBeerAtTheSailor(Player& player, const Actor& sailor) {
    // From before the beer on the counter; a stool that the evening shoved there would lift the player onto it, from
    // where the counter's edge hides the beer, and the player stands beside it instead.
    const SceneObject& beer = Player::Find("Props/Hall/Beer1");
    for (const Vec3& stand : {Vec3(6.4f, 0, -3.7f), Vec3(6.3f, 0, -4.2f), Vec3(6.3f, 0, -3.2f)}) {
        player.PlaceAt(stand, 90);
        player.Wait(0.5f);
        player.LookAt(beer);
        player.Wait(0.3f);
        const Ref<SceneObject> seen = Scenes::Services().Resolve<ItemFinderService>()->LookAtObject();
        if (seen && seen->IsChildOf(beer)) break;
    }
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    player.PlaceAt({5.83f, 0, -3.0f}, 0);
    player.LookAt(sailor.Owner().Find("Body/**/Head")->Position() + Vec3(0, 0.04f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Throw);
}

}  // namespace fernwick::test
