/*
 * Checks three parts of a body's physics on their own: the sound of a blow, the forces that the
 * mixer passes on to bones, and the copying of a physical bone's pose to an animated one. Blows
 * are made by hand and given to the sound module directly, while the mixer is tested on a figure
 * that has been knocked out.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/mixer/CopyBonePhysics.h"
#include "game/actors/body/mixer/DovrelMixerExtension.h"
#include "game/actors/body/sound/RagdollCollisionSoundModule.h"
#include "support/Near.h"

namespace fernwick::test {
namespace {

class BonePhysicsTest : public BodyTest {};

TEST_F(BonePhysicsTest, BlowsOnTheBodyThudAsLoudAsTheyAreHardButNotTooOften) {
    RagdollCollisionSoundModule& sounds = *Spawn(R"({"components": {"RagdollCollisionSoundModule": {
        "fallSound": "sounds/body#fall", "soundMask": ["Default"], "soundDetectThreshold": 0.2}}})")
                                               .GetComponent<RagdollCollisionSoundModule>();
    const Ref<Collider> floor = Spawn(R"({"components": {"BoxCollider": {}}})").GetComponent<Collider>();
    // The strength of the impulse becomes the volume: 0.5 here is heard at 0.5, and the 3 used
    // later is held at 1.
    Collision blow{.otherCollider = floor, .impulse = {0, 0.5f, 0}, .pointCount = 1};
    const auto played = [] { return Audio::Playing(AudioEventId::Of("sounds/body#fall")); };

    sounds.OnCollide(blow);
    RunFrames(1);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_NEAR(played()[0].Volume(), 0.5f, 1e-4f);
    // The second blow comes about 0.05 seconds after the first and is dropped; the third, about
    // 0.15 after it, is heard. The shortest gap between sounds lies between the two.
    RunSeconds(0.05f);
    sounds.OnCollide(blow);
    RunFrames(1);
    EXPECT_EQ(played().size(), 1u) << "too soon after the last";
    RunSeconds(0.1f);
    blow.impulse = {3, 0, 0};
    sounds.OnCollide(blow);
    RunFrames(1);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[1].Volume(), 1);

    // Waits longer than the gap that let the last sound through, so the silence that follows
    // cannot come from blows being too close together.
    RunSeconds(0.2f);
    const size_t before = played().size();
    // Below the threshold of 0.2. The next blow is strong enough, but its collider is on the
    // Pickups layer, which the mask leaves out.
    blow.impulse = {0.1f, 0, 0};
    sounds.OnCollide(blow);
    blow.impulse = {3, 0, 0};
    blow.otherCollider =
        Spawn(R"({"layer": "Pickups", "components": {"SphereCollider": {}}})").GetComponent<Collider>();
    sounds.OnCollide(blow);
    RunFrames(1);
    EXPECT_EQ(played().size(), before) << "too soft, or on something that makes no sound";

    Spawn(R"({"components": {"RagdollCollisionSoundModule": {"soundMask": ["Default"]}}})")
        .GetComponent<RagdollCollisionSoundModule>()
        ->OnCollide(blow);
    RunFrames(1);
    EXPECT_EQ(played().size(), before) << "a body without a sound falls silently";
}

TEST_F(BonePhysicsTest, MixerForcesFadeWithTheSquaredDistance) {
    const SceneObject& figure = SpawnFigure();
    StatesOf(figure)->ChangeState(ActorStates::Knockout);
    RunFrames(2);
    RagdollVantorMixer::DovrelMixer& mixer = *MixerOf(figure);
    RigidBody& hips = *mixer.RootBoneRb();
    // With the hips at rest and without gravity, the speed measured below comes from the mixer's
    // force.
    hips.Stop();
    hips.SetUseGravity(false);
    // The point is 0.5 away from the hips, so the expected speed is 10 * (1 - 0.5 * 0.5) = 7.5.
    // The force is kept until the physics step, hence the zero right after the call.
    RagdollVantorMixer::DovrelMixerExtension::AddForce(mixer, {10, 0, 0}, hips.Position() + Vec3(0, 0, 0.5f),
                                                       ForceMode::VelocityChange);
    EXPECT_NEAR(hips.Velocity().x, 0, 1e-5f) << "not before the step";
    RunFrames(2);
    EXPECT_NEAR(hips.Velocity().x, 7.5f, 0.3f);

    hips.Stop();
    // The point lies on the +X side and the hips must gain speed along +X: despite its name, the
    // call pulls.
    RagdollVantorMixer::DovrelMixerExtension::Explosion(mixer, hips.Position() + Vec3(1, 0, 0), 2, 4,
                                                        ForceMode::VelocityChange);
    RunFrames(2);
    EXPECT_GT(hips.Velocity().x, 1) << "drawn towards the point";
}

TEST_F(BonePhysicsTest, ACopiedBoneTakesThePhysicalPoseRelativeToItsParentTurnedByTheOffset) {
    // The animated parent is moved and turned while the physical one is not. If world poses were
    // copied, that difference would show up in the local pose checked below.
    SceneObject& rig = Spawn(R"({"children": {
        "AnimParent": {"position": [5, 0, 0], "rotation": [0, 90, 0], "children": {"Anim": {}}},
        "PhysParent": {"children": {"Phys": {"position": [0, 1, 0.2], "rotation": [30, 0, 0]}}}},
        "components": {"CopyBonePhysics": {"animBone": "AnimParent/Anim", "animBoneParent": "AnimParent",
                                           "physBone": "PhysParent/Phys", "physBoneParent": "PhysParent",
                                           "rotationOffset": [0, 90, 0]}}})");
    RunFrames(1);
    const SceneObject& anim = *rig.Find("AnimParent/Anim");
    EXPECT_TRUE(Near(anim.LocalPosition(), {0, 1, 0.2f}));
    // The offset stands on the right, so it turns the bone about its own axes; the other way round
    // gives a different rotation.
    EXPECT_TRUE(Near(anim.LocalRotation(), Euler(30, 0, 0) * Euler(0, 90, 0)));
}

}  // namespace
}  // namespace fernwick::test
