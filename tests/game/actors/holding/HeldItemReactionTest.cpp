/*
 * Plays through what happens to a guest when the glass in its hand is taken by the player or
 * breaks, and checks that a held glass stays upright through several animations. The base class
 * builds the scene with the pool, the hand and the services, then the members create the guest and
 * look up its modules, and last the constructor runs two frames. A test takes a glass through the
 * hold module, acts on the glass itself, and reads the outcome from the state machine and the hold
 * module.
 */
#include "engine/scene/Scenes.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {
namespace {

/// A whole guest with glasses that break to hold, and the player's hand to take them with.
class HeldItemReaction : public GuestTest {
protected:
    HeldItemReaction()
        : GuestTest(R"({"poolingItemCount": {"countOfEachItem": 2, "maxCountOfEachItem": 2}, "templates": [
              {"layer": "Pickups", "components": {"RigidBody": {"mass": 0.3},
                  "CylinderCollider": {"radius": 0.04, "height": 0.12}, "Pickup": {}, "GripFixed": {}, "Socketable": {},
                  "Breakable": {"pickup": "."}, "PickupPoolingItem": {"itemType": "Glass"}}}]})",
                    R"({"children": {
            "Hand": {"position": [0, 1, 2], "components": {"HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}}},
            "Grab": {"components": {"PickupServicesInstaller": {}, "GrabHistory": {},
                "GrabHistoryInstaller": {"grabHistory": "."}}},
            "Breakables": {"components": {"BreakablesLogicInstaller": {}}}}})") {
        RunFrames(2);
    }

    // The glass comes back through an out parameter, so it can be empty if the hold fails; the
    // expectation then reports it, but the test goes on.
    Ref<PickupPoolingItem> HoldGlass() {
        Ref<PickupPoolingItem> glass;
        EXPECT_TRUE(hold.HoldPickup(PickupTypes::Named("Glass"), *upright, glass, false));
        return glass;
    }

    // Has to stay the first member: the ones below are initialised from it, in the order of
    // declaration.
    Actor& guest = NewGuestOf("punk");
    StateMachineModule& machine = *guest.GetModule<StateMachineModule>();
    PickupHoldModule& hold = *guest.GetModule<PickupHoldModule>();
    Ref<SceneObject> upright = guest.Owner().Find("**/RightUpright");
};

TEST_F(HeldItemReaction, AGuestWhoseGlassThePlayerTakesIsStartled) {
    ASSERT_TRUE(upright && machine.IsState(ActorStates::Idle));
    const Ref<PickupPoolingItem> glass = HoldGlass();
    Scenes::Services().Resolve<HandsGrabber>()->Grab(glass->GetPickup(), true);
    EXPECT_FALSE(hold.IsItemInHand(*glass));
    EXPECT_TRUE(glass->GetPickup()->CheckIsGrabbed()) << "the player has it";
    EXPECT_TRUE(machine.IsState(ActorStates::ActorScare));
}

TEST_F(HeldItemReaction, AGlassBreakingInTheHandStartlesTheGuestUnlessItIsImmuneAndFreesTheHandEitherWay) {
    for (const bool immune : {false, true}) {
        SCOPED_TRACE(immune ? "immune" : "not immune");
        // The round before may have left the guest startled, which would hide whether this break
        // does it.
        machine.ChangeState(ActorStates::Idle);
        guest.GetModule<HitTrackingModule>()->SetEventImmune(immune);
        const Ref<PickupPoolingItem> glass = HoldGlass();
        glass->GetComponent<Breakable>()->Break();
        EXPECT_EQ(hold.ItemAt(*upright), nullptr);
        EXPECT_EQ(glass->HeldByModule(), nullptr);
        EXPECT_FALSE(glass->IsInUse());
        EXPECT_EQ(machine.IsState(ActorStates::ActorScare), !immune);
        // Gives what the break set going time to run out before the next round takes a glass.
        RunSeconds(5);
    }
}

TEST_F(HeldItemReaction, WhatStandsInAFistStaysUprightWhileTheGuestTalksOrSprays) {
    using States = ActorAnimatorFields::States;
    const Ref<PickupPoolingItem> glass = HoldGlass();
    for (const int32_t clip : {States::COCTAIL_TALKS_IDLE, States::COCTAIL_TALKS_TALK1, States::COCTAIL_TALKS_LISTEN,
                               States::WALL_PAINT_O}) {
        guest.GetModule<AnimatorModule>()->CrossFadeInFixedTime(clip, 0.2f);
        float worst = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunSeconds(0.05f);
            // The first ten samples, half a second, are left out, as they cover the cross-fade of
            // 0.2 s.
            if (frame >= 10) worst = std::max(worst, Angle(glass->Owner().Up(), Vector::Up));
        }
        EXPECT_LT(worst, 15) << "degrees off upright in " << clip;
    }
}

}  // namespace
}  // namespace fernwick
