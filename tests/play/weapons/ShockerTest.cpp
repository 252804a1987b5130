#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/shock/ShockerModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/weapons/guns/Shocker.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

/// The shocker from the pole dancer's case in the janitor's room, on Walt, who stands talking in the hall.
class Shockers : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Shockers() : PlayTest(GetParam(), Crowd::In) {}

    void TakeTheShocker() {
        const Ref<SceneObject> taken = TakeFromItsCase(player, "Cases/DancerKnockout/Reward");
        ASSERT_TRUE(taken);
        shocker = taken->GetComponent<Shocker>();
    }

    Ref<Shocker> shocker;
};
PLAY_BOTH_WAYS(Shockers);

TEST_P(Shockers, AJoltBlackensAGuestShowsItsSkeletonShakesItAndGivesItsOwnLookBack) {
    TakeTheShocker();
    Actor& walt = Guest("Walt");
    ShockerModule& shock = *walt.GetModule<ShockerModule>();
    const Ref<SkinnedMeshRenderer> body = walt.GetModule<BodyReferencesModule>()->SkinRenderers()[0];
    const std::vector<Asset<Material>> own = body->SharedMaterials();
    const SceneObject& chest = *walt.Owner().Find("Body/**/Chest");
    player.PlaceAt(Feet(walt) + Vec3(-0.8f, 0, 0), 90);
    player.LookAt(chest.Position());
    player.Wait(0.05f);
    player.LookAt(chest.Position());
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return shock.IsShocking(); }, 0.3f));
    EXPECT_TRUE(shocker->IsHitting());
    EXPECT_EQ(body->SharedMaterial(), shock.BlackMaterial()) << "black";
    EXPECT_TRUE(shock.SkeletBodySkinnedRenderer()->IsEnabled()) << "the skeleton shows";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.3f));
    // Shaken about as long as the shocker touches him, and a second after.
    const Vec3 start = walt.GetModule<RagdollModule>()->RootBone()->Position();
    player.Wait(0.3f);
    player.TakePicture("guns_shocker_skeleton");
    EXPECT_GT(Distance(walt.GetModule<RagdollModule>()->RootBone()->Position(), start), 0.02f) << "shaken";
    player.Wait(0.5f);
    EXPECT_FALSE(shocker->IsActive()) << "the shocker is off a second after the press";
    ASSERT_TRUE(player.WaitUntil([&] { return !shock.IsShocking(); }, 1.3f));
    // By name: a stroke of paint on him as he lies gives him copies of his own of what he wore.
    ASSERT_EQ(body->SharedMaterials().size(), own.size());
    for (size_t slot = 0; slot < own.size(); ++slot) {
        const Asset<Material>& now = body->SharedMaterials()[slot];
        ASSERT_TRUE(now && own[slot]) << slot;
        EXPECT_EQ(now->Name(), own[slot]->Name()) << "his own look back, slot " << slot;
    }
    EXPECT_FALSE(shock.SkeletBodySkinnedRenderer()->IsEnabled());
}

}  // namespace
}  // namespace fernwick::test
