#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The sailor stands at the bar; a beer thrown at its head knocks it out.
class CarriedBodies : public PlayTest {
protected:
    CarriedBodies() : sailor(*Player::Find("Sailor").GetComponent<Actor>()) {}

    SceneObject& Bone(std::string_view name) const { return *sailor.Owner().Find(fmt::format("Ragdoll/{}", name)); }

    void KnockOut() {
        ThrowTheBarsBeerAtTheSailor(player, sailor);
        ASSERT_TRUE(player.WaitUntil([&] { return States().IsState(ActorStates::Knockout); }, 2));
        player.Wait(2);
    }

    StateMachineModule& States() const { return *sailor.GetModule<StateMachineModule>(); }

    /// Faces the limb wherever the last throw left it (under a table, say), or, when it lies hidden from every side
    /// under the body's other limbs, the same limb of the other side, which will do as well.
    [[nodiscard]] bool FaceLimbOrItsFellow(std::string_view name) {
        const std::string other = name.starts_with("Left")    ? fmt::format("Right{}", name.substr(4))
                                  : name.starts_with("Right") ? fmt::format("Left{}", name.substr(5))
                                                              : std::string(name);
        return FaceLimb(player, Bone(name)) || FaceLimb(player, Bone(other));
    }

    /// How far a joint has come apart: its anchor on the limb from its anchor on what the limb hangs from, as
    /// drawn (`drawn`) or as the physics left it at its last step (`stepped`).
    static float Gap(const ConfigurableJoint& joint, bool drawn) {
        const auto pose = [&](const PhysicsBody& body) { return drawn ? body.Owner().WorldPose() : body.GetPose(); };
        return Distance(pose(*joint.Owner().GetComponent<RigidBody>()).TransformPoint(joint.Anchor()),
                        pose(*joint.ConnectedBody()).TransformPoint(joint.ConnectedAnchor()));
    }
    /// Whether the middle of the screen shows any part of the sailor.
    bool UnderTheCrosshair() const {
        const Ray ray = Camera::Main()->ScreenPointToRay(Vec2(Engine::Current().ScreenSize()) / 2.0f);
        const auto parts = sailor.Owner().Find("Ragdoll")->GetComponentsInChildren<Collider>();
        return std::ranges::any_of(parts, [&](const Ref<Collider>& part) { return part->Raycast(ray, 5).has_value(); });
    }
    /// Waits frame by frame, and keeps in `worst` how much further than the physics each joint has been drawn
    /// apart: further than at the step before the frame or the step after it, between which the frame is drawn.
    void WaitMeasuring(float seconds, std::map<std::string, float>& worst) {
        for (float waited = 0; waited < seconds; waited += 1.0f / 60) {
            player.Wait(1.0f / 60);
            for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
                const Ref<ConfigurableJoint> joint = bone->Joint();
                if (!joint || !joint->ConnectedBody()) continue;
                const float stepped = Gap(*joint, false);
                float& before = _stepped[bone->Owner().Name()];
                float& gap = worst[bone->Owner().Name()];
                gap = Max(gap, Gap(*joint, true) - Max(before, stepped));
                before = stepped;
            }
        }
    }

    Actor& sailor;
    std::map<std::string, float> _stepped;
};

TEST_F(CarriedBodies, ABodyHeldByEitherHandHangsMostlyClearOfTheCrosshair) {
    KnockOut();
    for (const char* held : {"RightHandBody", "LeftHandBody"}) {
        SCOPED_TRACE(held);
        // West of the hand, and far enough from the bar that the body hangs clear of its counter.
        const Vec3 hand = Bone(held).Position();
        const Vec3 west{std::min(hand.x - 1.2f, 3.7f), 0, hand.z};
        player.PlaceAt(west, 90);
        player.LookAt(Bone(held));
        player.Wait(0.2f);
        // A hand that lies far towards the bar is out of reach from there: it is taken from whichever side shows it,
        // and the body carried back there.
        const bool reached = Get<ItemFinderService>().LookAtObject() == &Bone(held);
        if (!reached && !FaceLimb(player, Bone(held))) {
            // Let go from the other hand, the body may have come to lie on this one: it is taken by the head, lifted
            // and let fall again, as a player would.
            ASSERT_TRUE(FaceLimb(player, Bone("HeadBody")));
            player.Press(Verb::Grab);
            ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
            player.Wait(1);
            player.Press(Verb::Grab);
            player.Wait(2);
            ASSERT_TRUE(FaceLimb(player, Bone(held)));
        }
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        if (!reached) player.PlaceAt(west, 90);
        // A turn sets it swinging, and it may cross the middle of the view as it swings; once that has died down,
        // the player looks ahead to walk. How long it swings is the evening's, by how the sailor fell: it last
        // crossed the crosshair between two and six and a half seconds after the turn.
        player.Turn({-40, -player.Gaze().y});
        player.Wait(8);
        int covered = 0;
        for (int frame = 0; frame < 180; ++frame) {
            player.Wait(1.0f / 30);
            covered += UnderTheCrosshair();
        }
        // Hanging still, it stays clear of the middle. A body held by its right hand that hung to the left of the
        // hold point was still swinging its head across it here, in 4 to 58 frames of these 180, whichever the evening.
        EXPECT_EQ(covered, 0) << "frames of 180 with the body under the crosshair";
        player.TakePicture(fmt::format("carried_by_{}", held));
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        player.Wait(1);
    }
}

TEST_F(CarriedBodies, ABodyLetGoAgainstAWallFallsOnThePlayersSideOfIt) {
    KnockOut();
    for (const char* held : {"RightHandBody", "HeadBody"}) {
        SCOPED_TRACE(held);
        ASSERT_TRUE(FaceLimb(player, Bone(held)));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        // Close up to the hall's south wall, beside the entrance, with the body swung into the wall: it passes
        // through the club while it is carried, and was let go caught in it, hanging there or with its legs beyond.
        player.PlaceAt({-2.6f, 0, -7.1f}, 180);
        player.Turn({-30, -player.Gaze().y});
        player.Wait(1);
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        // A step back, out of the way of the body, which falls against the player's legs.
        player.Steer({0, -1});
        player.Wait(0.5f);
        player.Steer({0, 0});
        player.Wait(2.5f);
        // Every bone lies in the hall, or in the entrance through its doorway a stride east, where the body may fall
        // with its legs; none in the wall or beyond it, and none through the wall from the limb it hangs from.
        const Bounds hall = Player::Find("Zones/Hall").GetComponent<DistanceCheckArea>()->GetWorldBounds();
        const Bounds entrance = Player::Find("Zones/Entrance").GetComponent<DistanceCheckArea>()->GetWorldBounds();
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            const Vec3 at = bone->Owner().Position();
            EXPECT_TRUE(hall.Contains(at) || entrance.Contains(at))
                << bone->Owner().Name() << " lies in or beyond the wall, at " << fmt::format("{:.2f}", at);
            const Ref<ConfigurableJoint> joint = bone->Joint();
            if (!joint || !joint->ConnectedBody()) continue;
            const Vec3 from = joint->ConnectedBody()->Owner().Position();
            // Both ways, for a cast that starts inside a wall does not see it.
            EXPECT_FALSE(Physics::Linecast(from, at, {LimbScenery(), Triggers::Ignore}) ||
                         Physics::Linecast(at, from, {LimbScenery(), Triggers::Ignore}))
                << bone->Owner().Name() << " at " << fmt::format("{:.2f}", at) << " lies through a wall from "
                << joint->ConnectedBody()->Owner().Name() << " at " << fmt::format("{:.2f}", from);
        }
        // It lies on the sofa before the wall, or on the floor.
        player.PlaceAt({-0.5f, 0, -5.5f}, 0);
        player.LookAt(Bone("HipsBody"));
        player.Wait(0.1f);
        player.TakePicture(fmt::format("let_go_at_the_wall_by_{}", held));
    }
}

TEST_F(CarriedBodies, ABodyLetGoWithTheHeldHandJustInsideAWallFallsOnThePlayersSideOfIt) {
    KnockOut();
    // He lies five seconds once let go, and where both hands lie hidden under him the look round him for either of
    // them, and then for his head, can take longer than what is left of them after the step back: he is held down
    // for the three lets go, as a harpoon's rope would hold him.
    sailor.SetTemp(ActorTempValues::EndlessKnockout, true);
    // A bare stretch of the hall's west wall, found by where a look along the hold's height meets it.
    constexpr float HoldHeight = 1.85f;
    const std::optional<RaycastHit> wall =
        Physics::Raycast(Ray({-8, HoldHeight, 6.5f}, Vector::Left), 3, {LimbScenery(), Triggers::Ignore});
    ASSERT_TRUE(wall && Dot(wall->normal, Vector::Right) > 0.99f);
    const float face = wall->point.x;
    // The hand hangs 1.25 m ahead of the player and 0.55 m to his right. A hand a centimetre or two in the wall is
    // seen from the eye past a hand's breadth beside it, and was let go where it was, with the limbs that hung
    // beyond the wall left there.
    for (const float depth : {0.01f, 0.02f, 0.03f}) {
        SCOPED_TRACE(fmt::format("the hand {:.2f} m in the wall", depth));
        if (!FaceLimbOrItsFellow("RightHandBody")) {
            // Let go by the wall, the body may have come to lie against it on both hands: it is taken by the head,
            // lifted and let fall again, as a player would.
            ASSERT_TRUE(FaceLimb(player, Bone("HeadBody")));
            player.Press(Verb::Grab);
            ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
            player.Wait(1);
            player.Press(Verb::Grab);
            player.Wait(2);
            ASSERT_TRUE(FaceLimbOrItsFellow("RightHandBody"));
        }
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        player.PlaceAt({face - depth + 1.25f, 0, 6.5f - 0.55f}, 270);
        player.Turn({0, -player.Gaze().y});
        player.Wait(1);
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        player.Steer({0, -1});
        player.Wait(0.5f);
        player.Steer({0, 0});
        player.Wait(2.5f);
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            const Vec3 at = bone->Owner().GetComponent<Collider>()->WorldBounds().center;
            EXPECT_GT(at.x, face) << bone->Owner().Name() << " lies in or beyond the wall, at "
                                  << fmt::format("{:.2f}", at);
        }
        player.TakePicture(fmt::format("let_go_{:.0f}_cm_in_the_wall", depth * 100));
    }
}

TEST_F(CarriedBodies, ABodyLetGoWithTheHeldHandRightUpAgainstAWallFallsOnThePlayersSideOfIt) {
    KnockOut();
    constexpr float HoldHeight = 1.85f;
    const std::optional<RaycastHit> wall =
        Physics::Raycast(Ray({-8, HoldHeight, 6.5f}, Vector::Left), 3, {LimbScenery(), Triggers::Ignore});
    ASSERT_TRUE(wall && Dot(wall->normal, Vector::Right) > 0.99f);
    const float face = wall->point.x;
    // The hand a few centimetres short of the wall, with the body swinging through it: the limbs beyond were brought
    // back along their lines from the hand to the room left short of the wall, which from there is none, so that all
    // of them came back onto the hand, inside one another.
    // Where the limbs' middles are let go, before the physics has moved any: none of them may be on the hand.
    std::vector<std::pair<std::string, Vec3>> letGo;
    Get<ActorCarryService>().OnDropped.Add(&sailor.Owner(), [&] {
        if (!letGo.empty()) return;
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones())
            letGo.emplace_back(bone->Owner().Name(), bone->RigidBody()->WorldCenterOfMass());
    });
    for (const float gap : {0.04f, 0.08f, 0.12f}) {
        SCOPED_TRACE(fmt::format("the hand {:.2f} m short of the wall", gap));
        ASSERT_TRUE(FaceLimbOrItsFellow("RightHandBody"));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        player.PlaceAt({face + gap + 1.25f, 0, 6.5f - 0.55f}, 270);
        player.Turn({0, -player.Gaze().y});
        player.Wait(1);
        // Swung into the wall as the player turned, the body hangs beyond it while the hand stays short of it: every
        // limb but the hand is laid as far beyond the wall's face as it hung before it.
        // (The hand in the player's hold is the one bone that does not move by itself.)
        std::string held;
        Vec3 hand;
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            RigidBody& body = *bone->RigidBody();
            if (body.IsKinematic()) {
                held = bone->Owner().Name();
                hand = body.Position();
                continue;
            }
            const Vec3 at = body.Position();
            body.Teleport({{face - (at.x - face), at.y, at.z}, body.Rotation()});
        }
        letGo.clear();
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        ASSERT_FALSE(letGo.empty());
        for (const auto& [name, middle] : letGo) {
            if (name == held) continue;
            EXPECT_GT(Distance(middle, hand), 0.02f)
                << name << " let go on the hand, at " << fmt::format("{:.2f}", middle);
        }
        player.Steer({0, -1});
        player.Wait(0.5f);
        player.Steer({0, 0});
        player.Wait(2.5f);
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            const Vec3 at = bone->Owner().GetComponent<Collider>()->WorldBounds().center;
            EXPECT_GT(at.x, face) << bone->Owner().Name() << " lies in or beyond the wall, at "
                                  << fmt::format("{:.2f}", at);
            EXPECT_FALSE(InScenery(at)) << bone->Owner().Name() << " lies in the scenery, at "
                                        << fmt::format("{:.2f}", at);
        }
        player.TakePicture(fmt::format("let_go_{:.0f}_cm_short_of_the_wall", gap * 100));
    }
}

// Hung wholly through a wall or the aquarium's glass, from a hand just short of it, the body is too far in
// for any move of it all back towards the eye within half a metre: each limb brought back on its own line from the hand
// came back short of the wall in a heap, a third of a metre and more from the limbs it hangs from, and the joints drew
// them together again.
TEST_F(CarriedBodies, ABodyLetGoHungFarThroughAWallKeepsItsJointsAndLiesOnThePlayersSideOfIt) {
    KnockOut();
    // He lies five seconds once let go, which is not long enough for both.
    sailor.SetTemp(ActorTempValues::EndlessKnockout, true);
    const auto widestGap = [&] {
        float widest = 0;
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            const Ref<ConfigurableJoint> joint = bone->Joint();
            if (joint && joint->ConnectedBody()) widest = Max(widest, Gap(*joint, false));
        }
        return widest;
    };
    float atLetGo = -1;
    Get<ActorCarryService>().OnDropped.Add(&sailor.Owner(), [&] { atLetGo = widestGap(); });
    // The hand hangs 1.25 m ahead of the player and 0.55 m to his right: 8 cm short of the hall's west wall, and of the
    // aquarium's glass, beyond which the water lets the body float where it is put.
    const struct {
        const char* where;
        const char* picture;
        Vec3 stand;
        float yaw;
        Vec3 into;
    } cases[] = {
        {"the hall's west wall", "wall", {-9.9f + 0.08f + 1.25f, 0, 6.5f - 0.55f}, 270, Vector::Left},
        {"the aquarium's glass", "glass", {-9.97f + 0.08f + 1.25f, 0, -0.8f - 0.55f}, 270, Vector::Left},
    };
    for (const auto& [where, picture, stand, yaw, into] : cases) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(FaceLimbOrItsFellow("RightHandBody"));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        player.PlaceAt(stand, yaw);
        player.Turn({0, -player.Gaze().y});
        player.Wait(1);
        // Swung about the wrist as he hangs, so that the rest of him reaches straight into the scenery from the hand,
        // as a flick of the view swings a body that passes through the club.
        // (The hand in the player's hold is the one bone that does not move by itself.)
        const ActorBone* held = nullptr;
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            if (bone->RigidBody()->IsKinematic()) held = bone.Get();
        }
        ASSERT_TRUE(held && held->Joint());
        const RigidBody& hand = *held->RigidBody();
        const std::optional<RaycastHit> face =
            Physics::Raycast(Ray(hand.Position(), into), 2, {LimbScenery(), Triggers::Ignore});
        ASSERT_TRUE(face && Dot(face->normal, into) < -0.99f) << "the hand faces it";
        const auto beyond = [&](Vec3 at) { return Dot(at - face->point, face->normal) < 0; };
        const Vec3 pivot = hand.GetPose().TransformPoint(held->Joint()->Anchor());
        const Quat swing = FromToRotation(Bone("HipsBody").GetComponent<RigidBody>()->Position() - pivot, into);
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            RigidBody& body = *bone->RigidBody();
            if (&body == &hand) continue;
            body.Teleport({pivot + swing * (body.Position() - pivot), swing * body.Rotation()});
        }
        ASSERT_TRUE(beyond(Bone("LeftFootBody").GetComponent<RigidBody>()->WorldCenterOfMass())) << "hung through it";
        const float beforeLetGo = widestGap();
        atLetGo = -1;
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        EXPECT_LT(atLetGo, beforeLetGo + 0.01f) << "metres that a joint was drawn apart as the body was let go";

        // A step back, out of the way of the body, as it falls.
        float worst = 0;
        player.Steer({0, -1});
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 30) player.Steer({0, 0});
            player.Wait(1.0f / 60);
            worst = Max(worst, widestGap());
        }
        EXPECT_LT(worst, beforeLetGo + 0.02f) << "metres that a joint came apart as it fell";
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            const Vec3 at = bone->Owner().GetComponent<Collider>()->WorldBounds().center;
            EXPECT_FALSE(beyond(at) || InScenery(at))
                << bone->Owner().Name() << " lies in or beyond it, at " << fmt::format("{:.2f}", at);
        }
        player.LookAt(Bone("HipsBody"));
        player.Wait(0.1f);
        player.TakePicture(fmt::format("let_go_hung_far_through_the_{}", picture));
    }
}

TEST_F(CarriedBodies, ABodyLetGoWithALegInTheToolShopsBaseKeepsItsJointsAndLiesClearOfIt) {
    KnockOut();
    // Held by his left forearm over the tool shop's base in the janitor's room, as the soak's bot once held the boss,
    // looking down at him from a stride north of it: his left foot 21 cm down in the base's top, near its front edge,
    // and the shin's lower end in it too. Each limb, from the hips out, where the forearm in the hand puts it.
    const struct {
        const char* bone;
        Vec3 at;
        Quat turn;
    } pose[] = {
        {"HipsBody", {6.1989f, 1.1723f, -13.4342f}, QuatXyzw(-0.17225f, 0.97482f, 0.00129f, -0.14159f)},
        {"SpineBody", {6.1654f, 1.2664f, -13.429f}, QuatXyzw(-0.27603f, 0.94552f, 0.01635f, -0.17184f)},
        {"HeadBody", {5.9315f, 1.6814f, -13.3747f}, QuatXyzw(-0.30845f, 0.83306f, 0.31567f, -0.33349f)},
        {"LeftUpperArmBody", {6.1623f, 1.6428f, -13.4464f}, QuatXyzw(0.0741f, 0.93639f, 0.28438f, -0.19186f)},
        {"LeftLowerArmBody", {6.2244f, 1.85f, -13.3201f}, QuatXyzw(0, 0.98158f, 0, -0.19107f)},
        {"LeftHandBody", {6.2244f, 2.0807f, -13.3201f}, QuatXyzw(0.32964f, 0.86337f, -0.17701f, -0.33853f)},
        {"LeftUpperLegBody", {6.2979f, 1.1666f, -13.4625f}, QuatXyzw(-0.12953f, 0.00616f, -0.97125f, 0.19964f)},
        {"LeftLowerLegBody", {6.4275f, 0.8579f, -13.4839f}, QuatXyzw(0.09172f, 0.10444f, 0.96995f, -0.19968f)},
        {"LeftFootBody", {6.5639f, 0.5565f, -13.4284f}, QuatXyzw(-0.19927f, 0.97887f, -0.02021f, -0.04124f)},
        {"RightUpperArmBody", {5.8461f, 1.4644f, -13.3326f}, QuatXyzw(-0.95665f, 0.20326f, 0.20133f, -0.05451f)},
        {"RightLowerArmBody", {5.7541f, 1.2359f, -13.286f}, QuatXyzw(-0.96398f, 0.25195f, 0.08317f, -0.01864f)},
        {"RightHandBody", {5.6427f, 1.0346f, -13.268f}, QuatXyzw(-0.94637f, 0.27834f, 0.14439f, -0.07785f)},
        {"RightUpperLegBody", {6.1267f, 1.1026f, -13.4101f}, QuatXyzw(-0.09841f, -0.01099f, -0.99484f, 0.02226f)},
        {"RightLowerLegBody", {6.1423f, 0.7676f, -13.4043f}, QuatXyzw(0.09161f, 0.05988f, 0.99386f, 0.0165f)},
        {"RightFootBody", {6.1349f, 0.4348f, -13.3634f}, QuatXyzw(0.05638f, 0.99505f, -0.04409f, -0.06889f)},
    };
    // Taken by the forearm, which then hangs from the hand rather than from the body.
    std::vector<Ref<RigidBody>> bodies;
    for (const auto& limb : pose) bodies.push_back(Bone(limb.bone).GetComponent<RigidBody>());
    RigidBody& forearm = *bodies[4];
    ASSERT_TRUE(FaceLimb(player, forearm.Owner()));
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    player.PlaceAt({7.203f, 0, -12.368f}, 202.03f);
    player.Turn({0, -35.27f - player.Gaze().y});
    player.Wait(0.5f);
    const Vec3 hand = forearm.Position();
    ASSERT_LT(Distance(hand, pose[4].at), 0.05f) << "the forearm hangs at " << fmt::format("{:.3f}", hand);
    for (size_t i = 0; i < bodies.size(); ++i) {
        RigidBody& body = *bodies[i];
        const auto& [bone, at, turn] = pose[i];
        if (&body == &forearm) continue;
        body.Teleport({at + hand - pose[4].at, turn});
        body.Stop();
    }
    // Thrown down from there: the grab would press the button of the shop's niche under the crosshair instead.
    player.Press(Verb::Throw);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());

    // Frame by frame as he falls: no limb's middle well inside the base or anything else of the scenery, and no
    // joint drawn apart. Each limb brought back on its own line from the hand left the foot level with the shin's
    // middle and 0.12 m off its ankle, and the joints drew it 10 cm down into the base, where it lay for 1.5 s.
    constexpr float Deep = 0.03f;
    const auto buried = [](Vec3 middle) {
        if (!InScenery(middle)) return false;
        for (const Vec3& axis : {Vector::Right, Vector::Up, Vector::Forward}) {
            if (!InScenery(middle + axis * Deep) || !InScenery(middle - axis * Deep)) return false;
        }
        return true;
    };
    std::map<std::string, int> framesIn;
    std::map<std::string, float> worstGap;
    for (int frame = 0; frame < 150; ++frame) {
        player.Wait(1.0f / 60);
        for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
            framesIn[bone->Owner().Name()] += buried(bone->RigidBody()->WorldCenterOfMass());
            const Ref<ConfigurableJoint> joint = bone->Joint();
            if (!joint || !joint->ConnectedBody()) continue;
            float& gap = worstGap[bone->Owner().Name()];
            gap = Max(gap, Gap(*joint, false));
        }
    }
    for (const auto& [bone, frames] : framesIn) EXPECT_EQ(frames, 0) << bone << ": frames of 150 deep in the scenery";
    for (const auto& [bone, gap] : worstGap) EXPECT_LT(gap, 0.03f) << bone;
    player.LookAt(Bone("HipsBody"));
    player.Wait(0.1f);
    player.TakePicture("let_go_with_a_leg_in_the_tool_shops_base");
}

TEST_F(CarriedBodies, NoLimbIsDrawnOffItsJointWhenTheBodyFallsIsCarriedAndThrown) {
    std::map<std::string, float> worst;
    ThrowTheBarsBeerAtTheSailor(player, sailor);
    ASSERT_TRUE(player.WaitUntil([&] { return States().IsState(ActorStates::Knockout); }, 2));
    WaitMeasuring(2, worst);
    // Between two steps a limb that swings on its joint is drawn a little off it, and a centimetre or two is never
    // seen; what the throws did without their stepped poses was 5 to 15 cm.
    for (const auto& [bone, gap] : worst) EXPECT_LT(gap, 0.03f) << bone << " as it fell";
    // Taken by the head, a hand and a foot, swung round both ways, and thrown. A throw pushes every bone alike, and
    // the joints whip the light limbs round by up to half a turn in the next step: drawn halfway along the way they
    // went, a hand stood a hand's breadth and more off its arm.
    for (const char* held : {"HeadBody", "RightHandBody", "LeftFootBody", "LeftHandBody"}) {
        SCOPED_TRACE(held);
        ASSERT_TRUE(FaceLimbOrItsFellow(held));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        // Out on the open floor of the hall, where it flies clear of the walls.
        player.PlaceAt({0, 0, -2}, 0);
        worst.clear();
        WaitMeasuring(0.5f, worst);
        player.Turn({-70, 0});
        WaitMeasuring(1, worst);
        player.Turn({120, 10});
        WaitMeasuring(0.5f, worst);
        player.Press(Verb::Throw);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        WaitMeasuring(2.5f, worst);
        for (const auto& [bone, gap] : worst) EXPECT_LT(gap, 0.03f) << bone;
    }
}

TEST_F(CarriedBodies, NoJointOfAThrownBodyComesApart) {
    KnockOut();
    // Nobody stands where the body lands: one who does holds it with his animated limbs, which give way to nothing,
    // and drags a limb off its joint (on evening 75 the skater's hand pressed the left arm 6 cm off its shoulder).
    const auto clearTheFloor = [&] {
        constexpr Vec3 Spot{0, 0, -2};
        constexpr float Clear = 4;
        for (const Ref<Actor>& other : FindComponents<Actor>()) {
            const Ref<StateMachineModule> machine = other->TryGetModule<StateMachineModule>();
            if (other.Get() == &sailor || !machine || machine->IsState(ActorStates::Knockout)) continue;
            const Vec3 out = Flat(Feet(*other) - Spot);
            if (Length(out) >= Clear || Length(out) < 1e-3f) continue;
            const std::optional<NavPoint> ground =
                Navigation::Nearest(Spot + Normalized(out) * (Clear + 0.5f), {.maxDistance = 1});
            if (ground) static_cast<void>(PutAt(*other, ground->position, other->Owner().Rotation()));
        }
    };
    // The throw pushes every bone alike at the held one, which spun the light hands and feet far from it at thousands
    // of turns a second: the physics itself left a hand 15 to 40 cm off its arm for a step or two.
    for (const char* held : {"HeadBody", "RightHandBody", "LeftFootBody", "LeftHandBody"}) {
        SCOPED_TRACE(held);
        ASSERT_TRUE(FaceLimbOrItsFellow(held));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        player.PlaceAt({0, 0, -2}, 0);
        clearTheFloor();
        player.Wait(0.5f);
        player.Turn({-70, 0});
        player.Wait(1);
        player.Turn({120, 10});
        player.Wait(0.5f);
        player.Press(Verb::Throw);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        std::map<std::string, float> worst;
        for (int frame = 0; frame < 150; ++frame) {
            player.Wait(1.0f / 60);
            for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones()) {
                const Ref<ConfigurableJoint> joint = bone->Joint();
                if (!joint || !joint->ConnectedBody()) continue;
                float& gap = worst[bone->Owner().Name()];
                gap = Max(gap, Gap(*joint, false));
            }
        }
        for (const auto& [bone, gap] : worst) EXPECT_LT(gap, 0.03f) << bone;
    }
}

}  // namespace
}  // namespace fernwick::test
