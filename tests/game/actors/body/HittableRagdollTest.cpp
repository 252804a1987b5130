/*
 * Knocks a guest out, has the player carry it, and checks that its limbs are hit sources
 * meanwhile: tagged as such, entered in the grab history, and still tagged for a moment after it
 * is let go. The fixture brings about the knockout and clears the tags it leaves; the tests then
 * grab through a bone's interactable and let go through the carry service. The second test sweeps
 * the carried guest through another and sums the damage.
 */
#include <memory>

#include "game/actors/body/BodyTest.h"
#include "game/actors/body/carry/ActorBoneItem.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/hits/HittableRagdollModule.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick::test {
namespace {

class HittableRagdollTest : public BodyTest {
protected:
    HittableRagdollTest()
        : carried(SpawnFigure()),
          hittable(*carried.Find("Ragdoll")->GetComponent<HittableRagdollModule>()),
          carry(*Scenes::Services().Resolve<ActorCarryService>()),
          history(*Scenes::Services().Resolve<GrabHistory>()) {
        StatesOf(carried)->ChangeState(ActorStates::Knockout);
        RunSeconds(2);
        // The knockout's own tags, which a carry takes over.
        for (const Ref<ActorBone>& bone : RagdollOf(carried)->Bones()) bone->Owner().SetTag("");
    }

    void Grab(std::string_view bone) const {
        carried.Find(fmt::format("Ragdoll/{}", bone))->GetComponent<ActorBoneItem>()->Interactable()->Interact();
    }
    // Each bone's tag is followed by a comma, so an untagged bone still leaves one and a failure
    // prints the state of them all.
    std::string Tags() const {
        std::string tags;
        for (const Ref<ActorBone>& bone : RagdollOf(carried)->Bones()) tags += bone->Owner().Tag() + ",";
        return tags;
    }
    bool AllTagged() const { return Tags() == Repeat("HitSource,"); }
    bool NoneTagged() const { return Tags() == Repeat(","); }
    std::string Repeat(std::string_view tag) const {
        std::string all;
        for (size_t i = 0; i < RagdollOf(carried)->Bones().size(); ++i) all += tag;
        return all;
    }
    bool InHistoryAsThePlayers(std::string_view bone) const {
        // The bone that it hangs by hangs from the hand meanwhile, out of the ragdoll.
        const auto bones = RagdollOf(carried)->Bones();
        // The name has to be that of a bone in the ragdoll, since the result is dereferenced as it
        // is.
        const auto found =
            std::ranges::find_if(bones, [&](const Ref<ActorBone>& b) { return b->Owner().Name() == bone; });
        const Ref<RigidBody> body = (*found)->RigidBody();
        return history.IsPhysicItemInGrabHistory(body.Get()) && history.IsPlayerGrabbed(body.Get());
    }
    static SceneObject& Hold() { return Scenes::Services().Resolve<IActorDragTarget>()->Transform(); }

    SceneObject& carried;
    HittableRagdollModule& hittable;
    ActorCarryService& carry;
    GrabHistory& history;
};

TEST_F(HittableRagdollTest, ACarriedGuestsLimbsAreThePlayersHitSourcesUntilAMomentAfterItIsLetGo) {
    ASSERT_TRUE(NoneTagged());
    Grab("HeadBody");
    ASSERT_TRUE(carry.IsCarrying());
    EXPECT_TRUE(AllTagged()) << Tags();
    EXPECT_FALSE(hittable.IsAllBonesUngrabbed());
    EXPECT_TRUE(InHistoryAsThePlayers("LeftFootBody"));
    EXPECT_FALSE(InHistoryAsThePlayers("HeadBody")) << "the hand's own bone is the hand's business";

    carry.Drop();
    // The grab is over at once, while the tags outlast it.
    EXPECT_TRUE(hittable.IsAllBonesUngrabbed());
    RunSeconds(1.3f);
    EXPECT_TRUE(AllTagged()) << "still dangerous as it falls";
    Grab("LeftHandBody");
    RunSeconds(0.5f);
    // 1.8 s have passed since the drop, longer than the tags last after the throw below, so the
    // new grab must have called off their removal.
    EXPECT_TRUE(AllTagged()) << "taken again in time, it stays so";

    carry.Throw();
    RunSeconds(1.3f);
    EXPECT_TRUE(AllTagged());
    // This makes 1.7 s since the throw, so the tags go somewhere between 1.3 and 1.7 s after
    // letting go.
    RunSeconds(0.4f);
    EXPECT_TRUE(NoneTagged()) << Tags();
    EXPECT_FALSE(hittable.IsHittable());

    hittable.ChangeHittableState(true);
    EXPECT_TRUE(AllTagged());
}

TEST_F(HittableRagdollTest, ACarriedGuestSwungIntoAnotherHurtsIt) {
    SceneObject& other = SpawnFigure({1.3f, 0, 1});
    const Ref<HealthContainer> health = other.GetComponent<HealthContainer>();
    // Summed as it comes: a knockout fills the health up again.
    const auto hurt = std::make_shared<float>(0);
    // The listener shares ownership of the sum, so it stays valid even if the event is raised
    // after the test body has ended.
    health->OnDamageTake.Add([hurt](float damage) { *hurt += damage; });
    Hold().SetPosition({-1, 1.6f, 1});
    Grab("HeadBody");
    RunSeconds(0.5f);
    // Taking hold of the guest, 2.3 m short of the other, must not have hurt him before the sweep
    // starts.
    ASSERT_EQ(health->CurrentHealth(), 30);
    // Steps of 0.1 m carry the hold from x -1 to 2.9, well past the other guest at 1.3.
    for (int frame = 0; frame < 40; ++frame) {
        Hold().SetPosition({-1 + frame * 0.1f, 1.6f, 1});
        RunFrames(1);
    }
    // Some six blows land, of 2 to 10 m/s each: whether they add up to his 30 is a matter of millimetres.
    EXPECT_GT(*hurt, 10) << "swept through it at 6 m/s";
    EXPECT_TRUE(StatesOf(other)->IsState(*hurt >= 30 ? ActorStates::Knockout : ActorStates::Idle)) << *hurt;
    EXPECT_TRUE(carry.IsCarrying());
}

}  // namespace
}  // namespace fernwick::test
