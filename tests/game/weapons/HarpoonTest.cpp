/*
 * Fires a harpoon in a small scene built from JSON and checks where the arrow, the rope and the
 * things it meets end up. Shoot acts by what it finds: it fires a resting arrow, takes back a
 * stuck one, or lets go of an item in the socket. The arrow's state runs through it all: None at
 * rest, Fly in the air, Hit once stuck, and a launch is taken only from None. After a shot, frames
 * have to be run, since flight, rope and pull advance with them.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/services/Installer.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/harpoon/Harpoon.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"

namespace fernwick {
namespace {

/// Lends the eye to whatever aims by the player's view.
struct HarpoonEye final : Installer {
    static void Describe(Schema<HarpoonEye>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override { services.Bind(GetComponent<PlayerCamera>()); }
};

using namespace engine::test;
using State = TrajectorySimulatedBulletState;

/// An eye looking along +Z, high enough over the floor for a shot to fall a second's worth, and a harpoon a little
/// below it whose arrow leaves along +Z; nothing pulls the harpoon down.
class HarpoonTest : public WeaponsTest {
protected:
    // The eye is spawned ahead of the harpoon, so the view it binds is there to aim by. The muzzle
    // sits at y 10.2 and z 0.4, from which the tests reckon distances. ActorsLocomotion is in both
    // masks: an arrow can stick in such a body but gives it no push.
    HarpoonTest() {
        Spawn(R"({"position": [0, 10.5, 0], "components": {"Camera": {}, "CameraBrain": {},
            "PlayerCamera": {"brain": ".", "playerVcam": "View"}, "HarpoonEye": {}},
            "children": {"View": {"components": {"VirtualCamera": {}}}}})");
        object = &Spawn(R"({"layer": "Pickups", "position": [0, 10.2, 0], "components": {
            "RigidBody": {"mass": 1, "useGravity": false}, "BoxCollider": {"size": [0.1, 0.1, 0.6]}, "Pickup": {},
            "LineRenderer": {},
            "Harpoon": {"shotOrigin": "Muzzle", "arrowOrigin": "Muzzle", "arrowPreview": "Rest/Arrow:HarpoonArrowPreview",
                        "ropeConnectionPoints": ["Tie", "Rest/Arrow/Rope"], "lineRenderer": ".:LineRenderer",
                        "moveablePoint": "Kicker", "hitMoveablePose": "Kicked", "socket": "Socket:SocketSimple",
                        "hitMask": ["Default", "Pickups", "ActorsLocomotion"], "optimizedActorMask": ["ActorsLocomotion"], "hitImpulseMultiplier": 0.5}},
            "children": {"Muzzle": {"position": [0, 0, 0.4]}, "Tie": {"position": [0, 0, 0.2]},
                         "Kicker": {}, "Kicked": {"position": [0, 0, -0.05]},
                         "Socket": {"position": [0, 0, 0.5], "components": {"SocketSimple": {"category": "Harpoonable"}}},
                         "Rest": {"position": [0, 0, 0.1], "children": {"Arrow": {
                             "components": {"HarpoonArrowPreview": {"origin": "..", "ropeConnectionPoint": "Rope"}},
                             "children": {"Rope": {"position": [0, 0, -0.1]}}}}}}})");
        harpoon = object->GetComponent<Harpoon>();
        arrow = &harpoon->Arrow();
        RunFrames(2);
    }

    /// A loose crate, still until something moves it, `distance` ahead of the muzzle on the given layer.
    Ref<RigidBody> Crate(float distance, std::string_view layer = "Pickups") {
        // Doubled braces are how fmt writes a plain one. The muzzle's 0.4 is added to the
        // distance, so at 2 m the centre is at z 2.4 and the near face, half of 0.2 closer, at
        // 2.3. The crate spans y 10 to 11, which an arrow leaving at 10.2 still meets after a
        // small drop.
        return Spawn(fmt::format(R"({{"layer": "{}", "position": [0, 10.5, {}], "components": {{
            "RigidBody": {{"mass": 2, "useGravity": false}}, "BoxCollider": {{"size": [1, 1, 0.2]}}, "Target": {{}}}}}})",
                                 layer, 0.4f + distance))
            .GetComponent<RigidBody>();
    }

    SceneObject* object = nullptr;
    Ref<Harpoon> harpoon;
    HarpoonArrowPreview* arrow = nullptr;
};

TEST_F(HarpoonTest, AnArrowThatMeetsNothingFallsLikeAThrownThingAndIsBackOnTheHarpoonASecondLater) {
    const Vec3 start = object->Find("Muzzle")->Position();
    ASSERT_TRUE(arrow->Launch(start, Vector::Forward, 10));
    EXPECT_FALSE(arrow->Launch(start, Vector::Forward, 10)) << "only from rest";
    // Stepped by hand with an empty mask, so the arrow has nothing it could meet.
    for (int frame = 0; frame < 30; ++frame) arrow->SimulateTrajectoryCapsuled(2, LayerMask::Nothing, {});
    // Speed before place, a step each frame: 30 frames at 60 a second fall g/3600 * 30*31/2.
    EXPECT_NEAR(start.y - arrow->Transform().Position().y, 9.81f / 3600 * 465, 0.01f);
    EXPECT_NEAR(arrow->Transform().Position().z - start.z, 5, 0.1f);
    // After half a second it falls at about 4.9 m/s against 10 m/s forward, a dot near 0.44; 0.1
    // asks only for a clear dip.
    EXPECT_GT(Dot(arrow->Transform().Forward(), Vector::Down), 0.1f) << "its nose follows its fall";
    // Launch refuses an arrow in flight, so this has to come before the harpoon's own shot.
    arrow->ResetToOrigin();

    // Through the harpoon, which steps it itself, and with its own second of flight.
    harpoon->Shoot();
    ASSERT_EQ(arrow->State(), State::Fly);
    const LineRenderer& rope = *object->GetComponent<LineRenderer>();
    RunFrames(30);
    EXPECT_NEAR(rope.Positions()[1].z, arrow->RopeConnectionPoint().Position().z, 0.001f) << "drawn to where it is";
    // Counts on from the 30 frames already run. The cap of 120 ends the loop if the arrow stays
    // out, so the test fails instead of hanging.
    int frames = 30;
    while (arrow->State() == State::Fly && frames < 120) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 1);
    EXPECT_EQ(arrow->State(), State::None);
    EXPECT_EQ(arrow->Transform().Parent(), object->Find("Rest"));
    // The frame that put it back moved it no further.
    EXPECT_LT(Distance(arrow->Transform().Position(), object->Find("Rest")->Position()), 0.001f);
    EXPECT_NEAR(rope.Positions()[1].z, -0.1f + 0.1f, 0.001f) << "the rope back in the harpoon's own space";
}

TEST_F(HarpoonTest, AStuckArrowHoldsWhatItMetAndTheRopePullsBothTogetherUntilTheNextShot) {
    struct Case {
        const char* layer;
        bool pushed;  ///< A guest's walking capsule takes no blow.
    };
    for (const Case test : {Case{"Pickups", true}, Case{"ActorsLocomotion", false}}) {
        SCOPED_TRACE(test.layer);
        const Ref<RigidBody> crate = Crate(2, test.layer);
        RunFrames(1);
        harpoon->Shoot();
        RunFrames(1);
        int frames = 0;
        while (arrow->State() == State::Fly && frames++ < 30) RunFrames(1);
        ASSERT_EQ(arrow->State(), State::Hit);
        EXPECT_EQ(arrow->Transform().Parent(), &crate->Owner());
        EXPECT_EQ(crate->Owner().GetComponent<Target>()->types, std::vector<GunType>{GunType::Harpoon});
        RunFrames(1);
        EXPECT_EQ(crate->Velocity().z > 3, test.pushed) << "half the arrow's speed: " << crate->Velocity().z;
        // The blow sent the crate away along +Z. With that speed gone, a move back toward the
        // harpoon has to come from the rope.
        crate->SetVelocity({});
        const float before = crate->Position().z;
        RunSeconds(0.5f);
        EXPECT_LT(crate->Position().z, before - 0.2f) << "reeled toward the harpoon";
        EXPECT_GT(object->Position().z, 0.01f) << "and the loose harpoon toward it";

        harpoon->Shoot();
        EXPECT_EQ(arrow->State(), State::None) << "the next shot takes it back";
        EXPECT_EQ(arrow->Transform().Parent(), object->Find("Rest"));
        RunFrames(1);
        // Without gravity or a floor to slow them, both bodies would drift on at the speed the
        // rope gave them. Stopped first, they can show speed later only if something still pulls.
        crate->Stop();
        object->GetComponent<RigidBody>()->Stop();
        RunSeconds(0.3f);
        EXPECT_LT(Length(crate->Velocity()), 0.01f) << "no more pull";
        EXPECT_LT(Length(object->GetComponent<RigidBody>()->Velocity()), 0.01f);
        // The arrow must be off the crate by now, or it would be destroyed along with its parent.
        crate->Owner().Destroy();
        // The rope has drawn the harpoon forward. Put back, it meets the second crate from the
        // same 2 m.
        object->GetComponent<RigidBody>()->Teleport({{0, 10.2f, 0}, IdentityRotation});
        object->GetComponent<RigidBody>()->Stop();
        RunFrames(2);
    }
}

TEST_F(HarpoonTest, AnArrowInAWallPullsOnlyTheHarpoonAndAnItemInItsSocketIsLetGoInsteadOfAShot) {
    // The wall has no rigid body, so there is nothing to reel in and no owner for the arrow to
    // hang on. Its near face is at 3 - 0.1 = 2.9.
    Spawn(R"({"position": [0, 10.5, 3], "components": {"BoxCollider": {"size": [4, 4, 0.2]}}})");
    RunFrames(1);
    harpoon->Shoot();
    RunSeconds(0.5f);
    ASSERT_EQ(arrow->State(), State::Hit);
    EXPECT_EQ(arrow->Transform().Parent(), nullptr) << "left where it met the wall";
    EXPECT_NEAR(arrow->Transform().Position().z, 2.9f, 0.05f) << "on its face";
    RunSeconds(0.5f);
    EXPECT_GT(object->Position().z, 0.05f) << "the harpoon is drawn to it";
    harpoon->Shoot();
    ASSERT_EQ(arrow->State(), State::None);

    SceneObject& item = Spawn(R"({"layer": "Pickups", "position": [0, 10.2, 0.5], "components": {
        "RigidBody": {"mass": 0.2, "useGravity": false}, "SphereCollider": {"radius": 0.05}, "Pickup": {},
        "Socketable": {"category": "Harpoonable"}}})");
    SocketBase& socket = *object->Find("Socket")->GetComponent<SocketBase>();
    RunFrames(1);
    socket.ForceAttach(*item.GetComponent<Socketable>());
    RunFrames(2);
    ASSERT_TRUE(socket.IsAttached());
    harpoon->Shoot();
    EXPECT_FALSE(socket.IsAttached());
    EXPECT_EQ(arrow->State(), State::None) << "no shot with it";
    harpoon->Shoot();
    EXPECT_EQ(arrow->State(), State::Fly);
}

}  // namespace
}  // namespace fernwick
