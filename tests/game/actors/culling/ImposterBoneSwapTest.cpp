#include "../ActorBodyTest.h"
#include "engine/physics/Collider.h"
#include "game/actors/culling/ImposterBoneSwapModule.h"
#include "game/actors/culling/ImposterModule.h"

namespace fernwick {
namespace {

class ImposterBoneSwap : public ActorBodyTest {};

TEST_F(ImposterBoneSwap, TheStandInHasNoCollidersAndTheFullBodyHasThemBack) {
    Actor& actor = NewGuest({0, 0, 3}, R"("ImposterModule": {"cullingGroupElement": "."},
        "ImposterBoneSwapModule": {"colliders": ["Shell:SphereCollider"]})",
                            R"({"Shell": {"components": {"SphereCollider": {"radius": 0.4}}}})");
    RunFrames(2);
    const Ref<Collider> shell = actor.Owner().Find("Shell")->GetComponent<Collider>();
    EXPECT_FALSE(shell->IsEnabled());
    actor.GetModule<ImposterModule>()->DeactivateImposter();
    EXPECT_TRUE(shell->IsEnabled());

    const Ref<SceneObject> from = &Spawn(R"({"position": [1, 2, 3], "rotation": [0, 90, 0]})");
    const Ref<SceneObject> to = &Spawn("{}");
    // A static call on plain scene objects, so it needs no guest.
    ImposterBoneSwapModule::SyncBones(std::array{from}, std::array{to});
    EXPECT_EQ(to->Position(), from->Position());
}

}  // namespace
}  // namespace fernwick
