#include "../ActorBodyTest.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {
namespace {

/// A guest ten metres ahead of the player, near enough for the far mesh to show.
class LODBlendshapes : public ActorBodyTest {
protected:
    void SetUp() override {
        SceneObject& guest = Spawn(R"({"model": "models/people/guests/gamer", "position": [0, 0, 10],
            "components": {"CullingGroupElement": {}, "LODBlendshapesShadowing": {"actorCullingModule": "."}}})");
        nearMesh = guest.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        farMesh = guest.Find("Mesh_LOD1")->GetComponent<SkinnedMeshRenderer>();
    }

    Ref<SkinnedMeshRenderer> nearMesh, farMesh;
};

TEST_F(LODBlendshapes, TheFarMeshPuffsItsCheeksAsTheNearOneDoesWhileItIsShown) {
    const int nearCheek = nearMesh->BlendShapeIndex("BlowCheek");
    const int farCheek = farMesh->BlendShapeIndex("BlowCheek");
    ASSERT_TRUE(nearCheek >= 0 && farCheek >= 0);

    nearMesh->SetBlendShapeWeight(nearCheek, 80);
    RunFrames(2);
    ASSERT_TRUE(farMesh->IsVisible());
    EXPECT_EQ(farMesh->BlendShapeWeight(farCheek), 80);

    // Out of view it is left alone.
    player->SetRotation(Euler(0, 180, 0));
    RunFrames(2);
    nearMesh->SetBlendShapeWeight(nearCheek, 20);
    RunFrames(2);
    EXPECT_EQ(farMesh->BlendShapeWeight(farCheek), 80);
}

TEST_F(LODBlendshapes, ARendererGivenAnotherMeshHasItsShapesMatchedAgain) {
    const int cheek = nearMesh->BlendShapeIndex("BlowCheek");
    nearMesh->SetBlendShapeWeight(cheek, 30);
    RunFrames(2);
    ASSERT_TRUE(farMesh->IsVisible());

    // Dressed in the full mesh, whose shapes lie in another order than the far one's.
    farMesh->SetSharedMesh(nearMesh->SharedMesh());
    nearMesh->SetBlendShapeWeight(cheek, 60);
    RunFrames(2);
    for (int shape = 0; shape < std::ssize(nearMesh->SharedMesh()->BlendShapes()); ++shape)
        EXPECT_EQ(farMesh->BlendShapeWeight(shape), nearMesh->BlendShapeWeight(shape)) << shape;
}

}  // namespace
}  // namespace fernwick
