/*
 * Merges skinned and rigid cubes into one skinned mesh and compares the result with the parts it
 * came from. The bones root, arm and hand form a chain: NewSkinned binds cubes to them, Bend moves
 * them, and Posed bakes the vertices where the bones then put them. A bend has to follow the
 * binding, since in the bind pose a vertex given to the wrong bone would still land in the right
 * place.
 */
#include "engine/render/mesh/Primitives.h"
#include "game/visuals/batcher/skinned/SkinnedBatch.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;
using Bones = std::vector<Ref<SceneObject>>;

class SkinnedBatchTest : public test::EngineTest {
protected:
    /// A cube that the last of the bones carries, bound in their present pose.
    static Ref<SkinnedMeshRenderer> NewSkinned(const Bones& bones) {
        // Each vertex has its full weight on index bones.size() - 1, so the list {hand, root, arm}
        // gives index 2, the arm.
        MeshData data = Primitives::Cube();
        data.Write(VertexAttribute::BlendIndices, std::vector(data.vertexCount, Vec2(bones.size() - 1, 0)));
        data.Write(VertexAttribute::BlendWeight, std::vector(data.vertexCount, Vec2(1, 0)));
        std::vector<Mat4> bindPoses;
        // The inverse of the bone's present pose cancels that pose, so until a bone moves the cube
        // stays at the world's origin whichever bone carries it.
        for (const auto& bone : bones) bindPoses.push_back(bone->WorldToLocal());
        const auto mesh = std::make_shared<Mesh>(data);
        mesh->SetBindPoses(bindPoses);
        return Show({mesh, bones});
    }
    static Ref<SkinnedMeshRenderer> Show(const SkinnedBatch& batch) {
        auto& renderer = SceneObject::Create("Skinned").AddComponent<SkinnedMeshRenderer>();
        renderer.SetSharedMesh(batch.mesh);
        renderer.SetBones(batch.batchedBones);
        return renderer;
    }
    static std::vector<Vec3> Posed(Ref<SkinnedMeshRenderer> renderer) {
        Mesh baked;
        renderer->BakeMesh(baked);
        return baked.Contents().Positions();
    }
    void Bend() const {
        arm->SetLocalRotation(arm->LocalRotation() * Euler(0, 0, 40));
        hand->SetLocalRotation(hand->LocalRotation() * Euler(30, 10, 0));
    }

    SceneObject& root = Spawn(
        R"({"position": [0, 1, 0], "children": {"Arm": {"position": [1, 0, 0], "children": {"Hand": {"position": [1, 0, 0]}}}}})");
    Ref<SceneObject> arm = root.Find("Arm");
    Ref<SceneObject> hand = root.Find("Arm/Hand");
};

TEST_F(SkinnedBatchTest, AMergedMeshBendsAsItsPartsDid) {
    const std::vector parts{NewSkinned({arm, hand}), NewSkinned({hand, root, arm})};
    const SkinnedBatch batch = CreateSingleSkinnedBatch(parts, root);
    // Bones are shared between the parts in order of first use: the second cube's list {hand,
    // root, arm} maps to slots 1, 2 and 0.
    EXPECT_EQ(batch.batchedBones, (Bones{arm, hand, root}));

    Bend();
    const std::vector<Vec3> merged = Posed(Show(batch));
    size_t vertex = 0;
    for (const auto& part : parts) {
        for (const Vec3& position : Posed(part)) ASSERT_TRUE(Near(merged.at(vertex++), position)) << vertex;
    }
}

TEST_F(SkinnedBatchTest, BonesAreSortedByTheChosenKey) {
    const Mat4 other = Trs({1, 0, 0}, IdentityRotation, Vector::One);
    const SkinnedBones bones{{arm, hand, nullptr, hand}, {Mat4(1), Mat4(1), other, other}, {0}};
    using enum SkinnedBatchSortingMode;
    // By bind pose, the arm and the first hand share slot 0 for their equal matrices and the last
    // hand gets slot 1. By name, both hands share slot 1 whatever their matrices. The null takes
    // slot 0 either way, and None keeps all four entries apart.
    EXPECT_EQ(BoneSorting::Of(bones, BindPose).RemappedBones, (std::vector{0, 0, 0, 1}));
    EXPECT_EQ(BoneSorting::Of(bones, Name).RemappedBones, (std::vector{0, 1, 0, 1}));
    EXPECT_EQ(BoneSorting::Of(bones, None).UniqueBones, (std::vector{0, 1, 2, 3}));
}

TEST_F(SkinnedBatchTest, GroupsBecomeSubMeshes) {
    const Asset<Mesh> cube = NewSkinned({arm})->SharedMesh();
    SkinnedBones bones;
    for (int i = 0; i < 5; ++i) bones.Append({&arm, 1}, cube->BindPoses());
    const std::vector meshes{std::vector(2, cube), std::vector(3, cube)};
    const auto merge = [&](size_t matricesOfTheSecond) {
        const std::vector matrices{std::vector(2, Mat4(1)), std::vector(matricesOfTheSecond, Mat4(1))};
        return CreateSkinnedBatchWithSubmeshes(meshes, matrices, bones, root, SkinnedBatchSortingMode::Name);
    };
    // A cube has 36 indices, so the first group has 2 * 36 = 72, and the second starts there with
    // 3 * 36 = 108.
    const std::vector<SubMesh> subMeshes = merge(3).mesh->Contents().subMeshes;
    ASSERT_EQ(subMeshes.size(), 2u);
    EXPECT_EQ(std::tuple(subMeshes[0].indexCount, subMeshes[1].firstIndex, subMeshes[1].indexCount),
              std::tuple(72, 72, 108));
    // Three meshes with two matrices are refused.
    EXPECT_THROW(merge(2), std::invalid_argument);
}

TEST_F(SkinnedBatchTest, ARigidPartKeepsItsPlaceAndColoursAndFollowsTheNearestBone) {
    const auto body = NewSkinned({root, arm, hand});
    // The body is already out of its bind pose when the ring is attached, so attaching must allow
    // for the bones' present pose. The second bend then shows that the ring goes on following the
    // hand.
    Bend();
    MeshData painted = Primitives::Cube();
    painted.Write(VertexAttribute::Color, std::vector(painted.vertexCount, Vec4(1, 0, 1, 1)));
    const Ref ring = SceneObject::Create("Ring", hand).AddComponent<MeshRenderer>();
    ring->SetSharedMesh(std::make_shared<Mesh>(painted));
    ring->Owner().SetLocalPosition({0.2f, 0.1f, 0});

    const SkinnedBatch attached = AttachRegularMeshesToSkinned(*body, {&ring, 1}, root);
    const SkinnedBatch converted = ConvertToSkinnedMeshSlow(*ring->SharedMesh(), body->Bones(), ring->Owner());
    Bend();
    // The ring's vertices come after the body's in the merged mesh, so its last vertex is the
    // ring's and its first the body's.
    const int last = painted.vertexCount - 1;
    const Vec3 corner = ring->Owner().TransformPoint(painted.Get(VertexAttribute::Position, last));
    EXPECT_TRUE(Near(Posed(Show(attached)).back(), corner));
    EXPECT_TRUE(Near(Posed(Show(converted)).back(), corner));
    EXPECT_TRUE(Near(Posed(Show(attached)).front(), Posed(body).front()));
    for (const VertexAttribute kept : {VertexAttribute::Color, VertexAttribute::TexCoord0}) {
        EXPECT_EQ(attached.mesh->Contents().Get(kept, attached.mesh->VertexCount() - 1), painted.Get(kept, last));
    }
    // With no bones to choose from, the object itself becomes the only bone.
    EXPECT_EQ(ConvertToSkinnedMeshSlow(*ring->SharedMesh(), Bones(), ring->Owner()).batchedBones, Bones{ring->Owner()});
}

}  // namespace
}  // namespace fernwick
