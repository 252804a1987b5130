/*
 * Covers three things a shark does with what touches it: it hears of a gravity pistol on its
 * parts, counts the guests it bites towards a reward case, and swells round a stick in its mouth.
 * The fixture builds the services first, then the shark, then the case, and runs two frames before
 * a test begins. Bites and pistol holds are fed in by direct calls and checked with no frames
 * between, while the stick needs frames after every move before its effect is read.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/aquarium/hole/SharkHoleCollider.h"
#include "game/aquarium/hole/SharkHoleCollidersUpdater.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/shark/SharkBodyPart.h"
#include "game/aquarium/zone/SharkActorsFeedOpenCondition.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/TaskItemParts.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// The shark in a dry tank, with a reward case that opens once it has bitten three guests.
class SharkFeedTest : public EngineTest {
protected:
    SharkFeedTest() {
        // The remote configuration is static and outlives a test, so it is emptied here and again
        // in the destructor: nothing set earlier leaks in, and nothing leaks out.
        OrswayConfig::RemoteConfig() = {};
        Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Save": {"components": {"SaveServiceInstaller": {}}},
            "Services": {"components": {
                "HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."},
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."}}}}})");
        _shark = Spawn(R"({"prefab": "prefabs/fixtures/shark", "position": [0, 1.5, 0]})").GetComponent<Shark>();
        _case = &Spawn(R"({"components": {"TaskItemLogic": {}}, "children": {)" +
                       TaskItemParts("Harpoon", "case_shark") + R"(,
            "Condition": {"components": {"SharkActorsFeedOpenCondition": {"taskItemToOpen": "../Item",
                "conditionDescription": "Feed the shark three guests", "saveId": "case_shark"}}}}})");
        RunFrames(2);
    }
    ~SharkFeedTest() override { OrswayConfig::RemoteConfig() = {}; }

    /// Somebody with a bone the shark can take.
    static RigidBody& GuestBone(std::string_view name) {
        // The doubled braces are fmt's escapes for single ones. The Actor is on the root and the
        // body on its Arm, so a bite on the bone has to be traced to the guest above it.
        SceneObject& guest =
            Spawn(fmt::format(R"({{"name": "{}", "components": {{"ObjectContext": {{}}, "Actor": {{}}}},
            "children": {{"Arm": {{"components": {{"RigidBody": {{}}, "BoxCollider": {{}}}}}}}}}})",
                              name));
        return *guest.Find("Arm")->GetComponent<RigidBody>();
    }
    void Bite(RigidBody& bone) const {
        // Stands in for the jaws closing, so no contact or frame is needed. The bone's object must
        // carry a Collider, because the result of the lookup is dereferenced unchecked.
        _shark->GetComponent<SharkBiteDetector>()->OnBiteAccepted(bone, *bone.Owner().GetComponent<Collider>());
    }
    SharkActorsFeedOpenCondition& Condition() const {
        return *_case->Find("Condition")->GetComponent<SharkActorsFeedOpenCondition>();
    }
    TaskItem& Item() const { return *_case->Find("Item")->GetComponent<TaskItem>(); }

    Ref<Shark> _shark;
    SceneObject* _case = nullptr;
};

TEST_F(SharkFeedTest, TheGravityPistolOnAnyOfItsPartsTellsTheShark) {
    int grabbed = 0, ungrabbed = 0;
    _shark->OnGrabbed.Add(&_shark->Owner(), [&] { ++grabbed; });
    _shark->OnUngrabbed.Add(&_shark->Owner(), [&] { ++ungrabbed; });
    for (const Ref<Pickup>& pickup : _shark->Pickups()) {
        // The shark's own pickup is left out, as it needs no relay. Of five pickups that leaves
        // the four counted at the end.
        if (pickup == _shark->GetPickup()) continue;
        SCOPED_TRACE(pickup->Owner().Name());
        const Ref<SharkBodyPart> relay = pickup->GetComponent<SharkBodyPart>();
        ASSERT_TRUE(relay);
        relay->GravityPistolAffect(*pickup);
        EXPECT_TRUE(_shark->IsGravityPistolGrabbed());
        // Each hold ends before the next part is taken, so the flag seen on the next part can't be
        // left over from this one.
        relay->GravityPistolAffectStop(*pickup);
        EXPECT_FALSE(_shark->IsGravityPistolGrabbed());
    }
    EXPECT_EQ(grabbed, 4);
    EXPECT_EQ(ungrabbed, 4);
}

TEST_F(SharkFeedTest, ThreeDifferentGuestsBittenOpenTheCaseAndTheSameGuestCountsOnce) {
    RigidBody& first = GuestBone("First");
    RigidBody& second = GuestBone("Second");
    Bite(first);
    Bite(first);
    // Two bites, one guest: a third, not two thirds.
    EXPECT_NEAR(Condition().Progress(), 1.0f / 3, 1e-5f);
    Bite(second);
    EXPECT_NEAR(Condition().Progress(), 2.0f / 3, 1e-5f);
    // A bite on something that is nobody (a hand, say) counts for nothing.
    RigidBody& loose = *Spawn(R"({"components": {"RigidBody": {}, "BoxCollider": {}}})").GetComponent<RigidBody>();
    Bite(loose);
    // Had the loose body counted, it would have been the third guest and the case would be open
    // already.
    EXPECT_FALSE(Item().IsEarned());
    Bite(GuestBone("Third"));
    EXPECT_TRUE(Item().IsEarned());
    EXPECT_EQ(Condition().Progress(), 1);
}

/// A stick pushed into the shark's mouth along it makes it swell, its far skin as well as its near one, and a stick
/// across it does nothing.
TEST_F(SharkFeedTest, AStickAlongTheMouthSwellsTheSharkAndIsSqueezedTheDeeperItGoesAndAStickAcrossDoesNot) {
    SharkHoleCollidersUpdater& hole = *_shark->GetComponent<SharkHoleCollidersUpdater>();
    SceneObject& stick =
        Spawn(R"({"components": {"DistanceCheckAgent": {"agentType": "SharkHole"}, "SharkHoleCollider": {}}})");
    const Vec3 mouth = _shark->Owner().Find("HoleArea")->Position();
    const PropertyId strength("_DeformStrength");

    // Across the mouth: listed, but nothing swells and it keeps its thickness.
    stick.SetWorldPose({mouth + Vec3(-0.1f, 0, 0), Euler(0, 90, 0)});
    RunFrames(3);
    // Being listed and swelling the shark are separate: turned 90 degrees about the vertical, the
    // stick is in the area yet deforms nothing.
    ASSERT_EQ(hole.CollidersInArea().size(), 1u);
    EXPECT_FALSE(hole.IsDeformingActive());
    EXPECT_EQ(stick.LocalScale(), Vector::One);

    // Along it and deeper, thinner; the shark swells and the mouth's colliders are put away.
    stick.SetWorldPose({mouth + Vec3(-0.1f, 0, 0), IdentityRotation});
    RunFrames(3);
    EXPECT_TRUE(hole.IsDeformingActive());
    EXPECT_NEAR(_shark->SharkMaterial()->GetFloat(strength), 0.5f, 1e-5f);
    // The distant level of detail has a renderer of its own, so its material is read separately; a
    // strength set on the near skin alone would pass the check above and fail here.
    const SceneObject* farSkin = _shark->Owner().Find("Anim/Skin/Skin_LOD1");
    ASSERT_TRUE(farSkin);
    EXPECT_NEAR(farSkin->GetComponent<SkinnedMeshRenderer>()->SharedMaterial()->GetFloat(strength), 0.5f, 1e-5f)
        << "seen from across the hall it swells too";
    const SceneObject* mouthColliders = _shark->Owner().Find("**/MouthColliders");
    ASSERT_TRUE(mouthColliders);
    EXPECT_FALSE(mouthColliders->IsActive());
    // The thickness at 0.1 m from the middle, kept for comparison with the middle itself.
    const float shallow = stick.LocalScale().y;
    stick.SetPosition(mouth);
    RunFrames(3);
    EXPECT_LT(stick.LocalScale().y, shallow);
    EXPECT_NEAR(stick.LocalScale().y, 0.5f, 0.05f) << "at the middle, squeezed to nearly the least";
    EXPECT_EQ(stick.LocalScale().x, 1) << "its length kept";

    // Pulled out, whole again, and the shark back to its shape.
    stick.SetPosition(mouth + Vec3(-2, 0, 0));
    RunFrames(3);
    EXPECT_TRUE(hole.CollidersInArea().empty());
    EXPECT_EQ(stick.LocalScale(), Vector::One);
    EXPECT_FALSE(hole.IsDeformingActive());
    // Compared exactly, since the strength has to be put back to zero and not merely fade close to
    // it.
    EXPECT_EQ(_shark->SharkMaterial()->GetFloat(strength), 0);

    // The mouth is where the shark is now, wherever it has swum.
    _shark->RespawnAt({3, 1.5f, 0}, IdentityRotation);
    // Frames pass before HoleArea is looked up again: the position taken at the start of the test
    // belongs to where the shark was, and would now be 3 m off.
    RunFrames(3);
    stick.SetWorldPose({_shark->Owner().Find("HoleArea")->Position(), IdentityRotation});
    RunFrames(3);
    EXPECT_TRUE(hole.IsDeformingActive());
    // At the middle the stick was squeezed to about 0.5, so 0.6 leaves some room while still
    // ruling out a stick that kept its full thickness.
    EXPECT_LT(stick.LocalScale().y, 0.6f);
}

}  // namespace
}  // namespace fernwick
