/*
 * Runs the parts of the batcher one at a time on small hand-made data, with no frames or
 * rendering: the request queue, the element pool, the rest test, the selector jobs, the layout and
 * merge jobs, the bounds jobs and the helpers for formats and hashes. Jobs are called directly
 * through Run, in the order their data needs: selectors fill the candidates, the layout job
 * settles the attributes, buffers are declared from these, and only then are vertices written.
 * Where two jobs do the same work in different ways, both get the same input and their results are
 * compared.
 */
#include <gmock/gmock.h>

#include "game/visuals/batcher/BatcherUtils.h"
#include "game/visuals/batcher/BatcherZeltoUtils.h"
#include "game/visuals/batcher/SingleMeshBatch.h"
#include "game/visuals/batcher/core/BatchElementPool.h"
#include "game/visuals/batcher/core/ChangeRequestQueue.h"
#include "game/visuals/batcher/jobs/LayoutJobs.h"
#include "game/visuals/batcher/jobs/ListJobs.h"
#include "game/visuals/batcher/jobs/RawMeshBatchingJob.h"
#include "game/visuals/batcher/jobs/RestTest.h"
#include "game/visuals/batcher/jobs/UnifiedJobs.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using Flags = VertexAttributeFlags;
using Kind = VertexAttribute;
using enum BatchState;
using test::Near;

class BatcherJobs : public test::EngineTest {
protected:
    static UnsafeTransformAccess PoseAt(float x) {
        return {Trs({x, 0, 0}, IdentityRotation, Vector::One), IdentityRotation};
    }

    /// A triangle whose every further attribute has the value 3, or as near as its format allows.
    static Asset<Mesh> Triangle(std::initializer_list<VertexAttributeDescriptor> further) {
        VertexLayout layout{{Kind::Position}, {Kind::Normal}};
        for (const auto& descriptor : further) layout.Add(descriptor);
        MeshData data;
        data.AllocateVertices(layout, 3);
        data.SetIndices(std::array<uint16_t, 3>{0, 1, 2});
        for (int vertex = 0; vertex < 3; ++vertex) {
            // The normal has length 2 on purpose: a merge that copies it without normalizing gives
            // itself away.
            data.Set(Kind::Normal, vertex, {0, 0, 2, 0});
            for (const auto& descriptor : further) data.Set(descriptor.attribute, vertex, Vec4(3));
        }
        return std::make_shared<Mesh>(data);
    }
};

TEST_F(BatcherJobs, RequestsApplyRemovalsDownwardsAndThenAddsUpwards) {
    // An id above 100 asks for removal and is looked up by its place in this sorted list, so 102
    // stands for index 2; any other id is an add and keeps its own number.
    const std::vector members{100, 101, 102, 103, 104, 105};
    ChangeRequestQueue<int> queue;
    for (const int id : {102, 40, 105, 7, 102})
        queue.Request(id > 100 ? RequestType::Remove : RequestType::Add, id, 0, members);
    std::vector<int> order;
    while (queue.Count() > 0) order.push_back(queue.TakeNext().Index);
    // Taking index 5 out before index 2 leaves the lower index valid, which the other order would
    // not. The second request for 102 adds no second removal.
    EXPECT_EQ(order, (std::vector{5, 2, 7, 40}));
}

TEST_F(BatcherJobs, SlabsKeepTheirRecordsAsThePoolGrowsAndShrinks) {
    BatchElementPool pool;
    const int first = pool.AllocateSlab(0);
    const int second = pool.AllocateSlab(33);
    pool.AddElement(second, {.lastTime = -1}, {.vertexCount = 7});
    for (int i = 0; i < 33; ++i) EXPECT_EQ(pool.AddElement(first, {.lastTime = static_cast<float>(i)}, {}), i);
    // The 33 elements make the first slab take 64 places, so the second one starts at 64 and the
    // pool holds 128. The record of the second slab, added before that growth, must have moved
    // along.
    EXPECT_EQ(pool.PoolLength(), 128);
    EXPECT_EQ(pool.GetGlobalIndex(second, 0), 64);
    EXPECT_EQ(pool.MeshesData(second)[0].vertexCount, 7);

    // Removal fills the gap with the last element and returns the index that element had, or -1 if
    // the last one itself was removed. With 32 gone, removing 4 brings 31 into its place.
    EXPECT_EQ(pool.RemoveElement(first, 32), -1);
    EXPECT_EQ(pool.RemoveElement(first, 4), 31);
    EXPECT_EQ(pool.SharedData(first)[4].lastTime, 31);

    // Freeing a slab in front of one in use does not shorten the pool; once the second is free as
    // well, the length drops to 0.
    pool.FreeSlab(first);
    EXPECT_EQ(pool.PoolLength(), 128);
    pool.FreeSlab(second);
    EXPECT_EQ(pool.PoolLength(), 0);
    // The slab freed last is the first to be handed out again.
    EXPECT_EQ(pool.AllocateSlab(0), second);
    EXPECT_THROW(pool.GetSlabInfo(2), std::out_of_range);
}

TEST_F(BatcherJobs, TheRestTestAddsUpCreepAndDistrustsNaNs) {
    TransformBasedBatchSharedData data{.remainingTime = 1};
    // Movement is measured from the pose at which the rest began, not from the previous call. Each
    // step here is only 1e-4, but the second call finds 2e-4 in total and counts it as a move; two
    // seconds in that pose make it rest again.
    EXPECT_EQ(CalculateBatchState(data, PoseAt(1e-4f), 1), BatchedAndStatic);
    EXPECT_EQ(CalculateBatchState(data, PoseAt(2e-4f), 2), CannotBeBatched);
    EXPECT_EQ(CalculateBatchState(data, PoseAt(2e-4f), 4), BatchedAndStatic);
    // NaN compares false with everything, so a test for "moved too far" alone would take it for
    // rest. Even ten seconds of the same NaN must not count.
    for (const float time : {10, 20})
        EXPECT_EQ(CalculateBatchState(data, PoseAt(std::nanf("")), time), CannotBeBatched);
}

TEST_F(BatcherJobs, TheFlatAndTheListSelectorsReportAMoverOnce) {
    const std::vector poses{PoseAt(0), PoseAt(1), PoseAt(0)};
    const std::vector<CustomMeshData> meshes(3);
    // The records hold the default pose at x = 0, so only the element at x = 1 has moved.
    std::vector<TransformBasedBatchSharedData> records(3, {.batchState = BatchedAndStatic});
    const std::vector<ElementIndex> mover{{.groupIndex = 9, .elementIndex = 1}};

    PerTypeCollectionBuffer buffer;
    buffer.AddGroup(4, 0, std::span(poses).first(1), std::span(records).first(1), std::span(meshes).first(1));
    // The empty group uses up result slot 1 but no flat index: index 0 is the one element of group
    // 4, and 1 to 3 are the elements of group 9. Flat index 2 is therefore element 1 of group 9,
    // the mover.
    buffer.AddGroup(5, 1, {}, {}, {});
    buffer.AddGroup(9, 2, poses, records, meshes);
    std::vector<PerGroupResult> results(3);
    std::vector<BatchElementData> candidates(4);
    std::vector<uint8_t> batchable(4);
    std::vector<int> hashes(4);
    std::vector<ElementIndex> left(4);
    int leftCount = 0;
    const UnifiedTransformSelectorJob flat{&buffer, 0, results, candidates, batchable, hashes, left, &leftCount};
    // Each index runs twice, yet the mover may be listed only once.
    for (int i = 0; i < 8; ++i) flat.Run(i % 4);
    EXPECT_EQ(std::vector(left.begin(), left.begin() + leftCount), mover);
    EXPECT_EQ(batchable, (std::vector<uint8_t>{1, 1, 0, 1}));
    EXPECT_EQ(std::tuple(results[0].needToReBatch, results[2].needToReBatch), std::tuple(0, 1));
    UnifiedCopyElementsDataJob{&buffer, candidates}.Run(2);
    EXPECT_EQ(std::tuple(candidates[2].batchIndex, candidates[2].elementIndex), std::tuple(2, 1));

    candidates.clear();
    hashes.clear();
    left.clear();
    // The list version appends instead of writing by index, so its outputs have to be empty first.
    const TransformBasedSelectorJob list{{poses, meshes, 9, 2, &candidates}, records, 0, &left, &hashes, &results[1]};
    list.Run();
    list.Run();
    EXPECT_EQ(left, mover);
    // Each of the two runs appends the elements at rest, 0 and 2, while the mover is still listed
    // once.
    EXPECT_EQ(hashes, (std::vector{0, 2, 0, 2}));
    list.Group.Run();
    // The two runs gave two candidates each; the copy job inside tests nothing and adds all three.
    EXPECT_EQ(candidates.size(), 4u + 3u);
}

TEST_F(BatcherJobs, PosesAreCapturedOnRequestForTheObjectsThatAreThere) {
    const std::vector<Ref<SceneObject>> objects{SceneObject::Create("A"), nullptr, SceneObject::Create("B")};
    InternalTransformAccessCollection transforms;
    transforms.AddAll(objects);
    // With the first object removed, entry 0 is the other one. AddAll accepts a list with a null
    // in it, while a single Add of null throws.
    EXPECT_TRUE(transforms.Remove(objects[0]));
    EXPECT_FALSE(transforms.Remove(objects[0]));
    objects[2]->SetPosition(Vector::Up);
    // The stored pose is the one from when the object was added; the move shows only after
    // Capture.
    EXPECT_EQ(transforms.AsArray()[0].Position(), Vector::Zero);
    transforms.Capture();
    EXPECT_EQ(transforms.AsArray()[0].Position(), Vector::Up);
    EXPECT_THROW(transforms.Add(nullptr), std::invalid_argument);
}

TEST_F(BatcherJobs, WhatAnElementLacksIsZeroEvenInMemoryThatWasUsed) {
    const std::vector meshes{
        Triangle({{Kind::TexCoord1, VertexFormat::Float32, 3}, {Kind::Color, VertexFormat::UNorm8, 4}}),
        Triangle({{Kind::TexCoord1, VertexFormat::Float16, 2}})};
    for (const bool compressed : {false, true}) {
        std::vector<BatchElementData> elements;
        for (const auto& mesh : meshes)
            elements.push_back({.meshData = BatcherUtils::DescribeSubMesh(*mesh, 0), .elementIndex = 5});
        BatchData batch{.availableAttributes = Flags::Instancing};
        // This has to run before the buffers are declared, because it collects the attributes that
        // the elements have into the batch.
        CalculateBatchesLayoutsJob{{&batch, 1}, elements}.Run();
        MeshData merged;
        // Every byte is non-zero beforehand, so a component that the merge job fails to write does
        // not read as zero by luck.
        merged.streams[0].assign(1000, std::byte{0x41});
        DeclareBuffers(batch, BatcherUtils::CreateAttributes(batch.availableAttributes, compressed), merged);
        for (const int index : {0, 1}) RawMeshBatchingJob{{&batch, 1}, elements}.Run(index);

        // Vertices 0 to 2 come from the first mesh and 3 to 5 from the second. The colour was set
        // to 3, but UNorm8 holds at most 1; the second mesh has no colour and gets 0.
        EXPECT_EQ(merged.Get(Kind::Color, 2), Vec4(1));
        EXPECT_EQ(merged.Get(Kind::Color, 3), Vec4(0));
        EXPECT_EQ(merged.Get(Kind::TexCoord1, 2), Vec4(3, 3, 3, 0));
        EXPECT_EQ(merged.Get(Kind::TexCoord1, 3), Vec4(3, 3, 0, 0));
        EXPECT_EQ(merged.Get(Kind::Normal, 5), Vec4(0, 0, 1, 0));
        EXPECT_EQ(merged.Get(Kind::TexCoord4, 5).x, 5);
        // The second triangle's last index, 2, is moved up by the three vertices before it.
        EXPECT_EQ(merged.Index(5), 5u);
    }
}

TEST_F(BatcherJobs, TheTextureLayerTravelsInTheFirstSpareComponent) {
    const Asset<Mesh> layered = Triangle({{Kind::TexCoord3, VertexFormat::Float32, 1}});
    // Returns the three places where the layer can be, and the stride.
    const auto merge = [&](SingleBatchConfig config) {
        Mesh mesh;
        CreateSingleMeshBatch({&layered, 1}, std::array{Mat4(1)}, Mat4(1), mesh, config);
        const MeshData& data = mesh.Contents();
        return std::tuple(data.Get(Kind::TexCoord3, 1).x, data.Get(Kind::Normal, 1).w, data.Get(Kind::Position, 1).w,
                          data.layout.Stride());
    };
    // By default the layer stays in TexCoord3, and the vertex takes 12 + 12 + 4 = 28 bytes. The
    // simplified layout drops that attribute and puts the layer in the normal's w; with full
    // compression the position's w holds it.
    EXPECT_EQ(merge({}), std::tuple(3, 0, 0, 28));
    EXPECT_EQ(merge({.batchSimplifiedMesh = true}), std::tuple(0, 3, 0, 20));
    EXPECT_EQ(merge({.batchSimplifiedMesh = true, .compressAllAttributes = true}), std::tuple(0, 0, 3, 16));
}

TEST_F(BatcherJobs, LayoutsRefuseWhatTheyCannotExpress) {
    EXPECT_THAT([] { BatcherUtils::CreateAttributes(Flags::Position | Flags::BlendWeight, false); },
                testing::ThrowsMessage<std::logic_error>(
                    testing::StrEq("Attribute BlendWeight has no place in this batch's vertex layout")));
    // Skinned layouts have no place for the element index, nor plain ones for blend weights. An
    // attribute also needs a flag that matches its size: TexCoord0 with one component has none.
    EXPECT_THROW(BatcherUtils::CreateSkinnedAttributes(Flags::Instancing), std::logic_error);
    EXPECT_THROW(BatcherUtils::CreateFlagFromAttribute({Kind::TexCoord0, VertexFormat::Float32, 1}), std::logic_error);
    EXPECT_THROW(BatcherUtils::CreateFlagFromAttribute({Kind::TexCoord4, VertexFormat::Float32, 1}), std::logic_error);

    const VertexLayout skinned =
        BatcherUtils::CreateSkinnedAttributes(Flags::Position | Flags::Normal | Flags::Tangent | Flags::Color |
                                              Flags::TexCoord0_2 | Flags::BlendWeight | Flags::BlendIndices);
    EXPECT_EQ(std::tuple(skinned.Stride(0), skinned.Stride(1), skinned.Stride(2)), std::tuple(40, 12, 32));
    EXPECT_EQ(BatcherZeltoUtils::CalculateAttributesSize(skinned), 84);
}

TEST_F(BatcherJobs, HalvesRoundTiesAwayFromZero) {
    // Near 1 a half can step by 2^-10, so 1 + 2^-11 lies exactly between two values and goes
    // outwards to 0x3C01, where rounding to even would give 0x3C00. A quarter step, 2^-12, is
    // below the middle and is dropped.
    const std::pair<float, uint16_t> cases[] = {
        {-1, 0xBC00},           {3, 0x4200},        {1 + 0x1p-11f, 0x3C01}, {-1 - 0x1p-11f, 0xBC01},
        {1 + 0x1p-12f, 0x3C00}, {0x1p-24f, 0x0001}, {Infinity, 0x7C00},     {std::nanf(""), 0x7E00}};
    for (const auto& [value, half] : cases) EXPECT_EQ(BatcherZeltoUtils::FloatToHalf(value), half) << value;
}

TEST_F(BatcherJobs, BothBoundsJobsFindTheSameBoxThroughTwoTurns) {
    const Bounds unit{Vector::Zero, Vector::One};
    std::array<BatchElementData, 2> elements;
    elements[0].meshData.bounds = elements[1].meshData.bounds = unit;
    elements[0].transform = Trs({4, 0, 0}, AngleAxis(45, Vector::Up), Vector::One);
    elements[1].transform = Trs({-4, 1, 0}, IdentityRotation, {1, 2, 1});
    // Inverting a turn of -45 degrees adds 45 to the first element's own 45. A cube turned by 90
    // degrees about Up fills the same box again, whereas boxing after each turn would widen it by
    // the root of 2 twice.
    const Mat4 parent = glm::inverse(Trs({0, 0, 3}, AngleAxis(-45, Vector::Up), Vector::One));

    std::array<BatchData, 1> whole{{{.parentTransform = parent}}}, twice = whole;
    CalculateMeshBoundsJob{whole, elements}.Run();
    CalculateCompressedMeshBoundsJob{twice, elements}.Run();
    ASSERT_TRUE(twice[0].bounds);
    EXPECT_TRUE(Near(twice[0].bounds->center, whole[0].bounds->center));
    EXPECT_TRUE(Near(twice[0].bounds->extents, whole[0].bounds->extents));

    // The two turns undo each other for the first element: a box of each step's box would be twice as wide.
    std::array<BatchData, 1> first{{{.parentTransform = parent}}};
    CalculateCompressedMeshBoundsJob{first, std::span(elements).first(1)}.Run();
    EXPECT_TRUE(Near(first[0].bounds->center, TransformPoint(parent, {4, 0, 0})));
    EXPECT_TRUE(Near(first[0].bounds->extents, Vector::One));
}

TEST_F(BatcherJobs, HashesAndThePlaneTestGiveTheKnownAnswers) {
    using namespace BatcherZeltoUtils;
    // The zeros around 'a' are skipped, so the sparse hash is that of 'a' alone; the plain array
    // hash does count a trailing zero.
    EXPECT_EQ(ComputeSparseArrayFNVHash(std::array{0, int{'a'}, 0}), 0xAF63DC4C8601EC8C);
    EXPECT_NE(ComputeArrayFNVHash(std::array{1, 2}), ComputeArrayFNVHash(std::array{1, 2, 0}));
    EXPECT_EQ(GetAreaHash({}), 0x02CC5D05u);

    // Each default plane is a floor at y = 0. A box from -2 to 0 still touches it and passes; one
    // that ends at -0.1 is wholly below and fails.
    const std::array<Plane, 6> floors{};
    EXPECT_TRUE(TestPlanesAABB(floors, {{0, -1, 0}, Vector::One}));
    EXPECT_FALSE(TestPlanesAABB(floors, {{0, -1.1f, 0}, Vector::One}));
}

}  // namespace
}  // namespace fernwick
