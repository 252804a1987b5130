#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/shark/SharkBodyPart.h"
#include "game/aquarium/zone/SharkActorsFeedOpenCondition.h"
#include "game/grab/pickups/Pickup.h"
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
        OrswayConfig::RemoteConfig() = {};
        Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Save": {"components": {"SaveServiceInstaller": {}}},
            "Services": {"components": {
                "HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."},
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."}}}}})");
        _shark = Spawn(R"({"prefab": "prefabs/fixtures/shark", "position": [0, 1.5, 0]})").GetComponent<Shark>();
        _case = &Spawn(R"({"components": {"TaskItemLogic": {}}, "children": {
            "Socket": {"components": {"SocketSimple": {}}},
            "Reward": {"components": {"RigidBody": {"kinematic": true}, "BoxCollider": {}, "Pickup": {}}},
            "Barrier": {}, "Look": {"components": {"EventHoverable": {}}},
            "Label": {"prefab": "ui/world", "children": {
                "Text": {"prefab": "ui/label"}, "Fill": {"components": {"RectTransform": {}, "Image": {}}}},
                "components": {"TaskItemBillboard": {"taskDescription": "Text", "fill": "Fill"}}},
            "Item": {"components": {"TaskItem": {"pickups": ["../Reward"], "socketBase": "../Socket",
                "billboard": "../Label", "lookAtHoverable": "../Look", "blockSphere": "../Barrier",
                "objectName": "Harpoon", "saveId": "case_shark"}}},
            "Condition": {"components": {"SharkActorsFeedOpenCondition": {"taskItemToOpen": "../Item",
                "conditionDescription": "Feed the shark three guests", "saveId": "case_shark"}}}}})");
        RunFrames(2);
    }
    ~SharkFeedTest() override { OrswayConfig::RemoteConfig() = {}; }

    /// Somebody with a bone the shark can take.
    static RigidBody& GuestBone(std::string_view name) {
        SceneObject& guest =
            Spawn(fmt::format(R"({{"name": "{}", "components": {{"ObjectContext": {{}}, "Actor": {{}}}},
            "children": {{"Arm": {{"components": {{"RigidBody": {{}}, "BoxCollider": {{}}}}}}}}}})",
                              name));
        return *guest.Find("Arm")->GetComponent<RigidBody>();
    }
    void Bite(RigidBody& bone) const {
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
        if (pickup == _shark->GetPickup()) continue;
        SCOPED_TRACE(pickup->Owner().Name());
        const Ref<SharkBodyPart> relay = pickup->GetComponent<SharkBodyPart>();
        ASSERT_TRUE(relay);
        relay->GravityPistolAffect(*pickup);
        EXPECT_TRUE(_shark->IsGravityPistolGrabbed());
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
    EXPECT_NEAR(Condition().Progress(), 1.0f / 3, 1e-5f);
    Bite(second);
    EXPECT_NEAR(Condition().Progress(), 2.0f / 3, 1e-5f);
    // A bite on something that is nobody (a hand, say) counts for nothing.
    RigidBody& loose = *Spawn(R"({"components": {"RigidBody": {}, "BoxCollider": {}}})").GetComponent<RigidBody>();
    Bite(loose);
    EXPECT_FALSE(Item().IsEarned());
    Bite(GuestBone("Third"));
    EXPECT_TRUE(Item().IsEarned());
    EXPECT_EQ(Condition().Progress(), 1);
}

}  // namespace
}  // namespace fernwick
