/*
 * Checks that props merged into an illuminated group keep the light of their own place, though one
 * draw shows them all. The fixture puts the base fixture's group out of action and splits the
 * world into a red and a green half, so a pixel's colour tells which light record an element used.
 * Tests make a group, add lit props, let them rest until they are merged, and then compare
 * screenshots or single colours. The tests on the plain BatcherTest fixture need a world without
 * those light zones.
 */
#include "BatcherTest.h"
#include "game/visuals/batcher/illuminated/IlluminatedBatchElement.h"
#include "game/visuals/batcher/illuminated/IlluminatedBatchGroup.h"
#include "game/visuals/batcher/instancing/InstancingAttributesProvider.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

/// Red ambience to the left of the origin and green to the right, and one illuminated group across both.
class BatchInstancingTest : public BatcherTest {
protected:
    BatchInstancingTest() {
        // With the base group's parent inactive, props join the group that NewGroup spawns. Its
        // object still exists and can be called directly.
        group->Owner().Parent()->SetActive(false);
        Spawn(R"({"components": {
            "LightZone#left": {"bounds": {"min": [-9, -9, -9], "max": [0, 9, 9]}, "ambience": {"sky": "#c00000", "ground": "#400000", "key": "#000000"}},
            "LightZone#right": {"bounds": {"min": [0, -9, -9], "max": [9, 9, 9]}, "ambience": {"sky": "#00c000", "ground": "#004000", "key": "#000000"}}}})");
        // Without lights the ambience alone colours the props, so colours can be compared exactly.
        for (Light* light : FindComponents<Light>()) light->SetEnabled(false);
    }

    static Ref<IlluminatedBatchGroup> NewGroup(bool autoRefresh) {
        return Spawn(fmt::format(R"({{"scale": 10, "components": {{
            "DistanceCheckArea": {{"areaFormType": "Box"}}, "BatchArea": {{"distanceCheckArea": "."}},
            "MeshRenderer": {{"material": "materials/toon"}}, "IlluminatedBatchGroup": {{"autoRefreshInstancingData": {}}}}}}})",
                                 autoRefresh))
            .GetComponent<IlluminatedBatchGroup>();
    }
    static Ref<IlluminatedBatchElement> NewLitProp(Vec3 position) {
        return NewProp(position, R"({"components": {"IlluminatedBatchElement": {}}})").As<IlluminatedBatchElement>();
    }
};

TEST_F(BatchInstancingTest, EachOfHundredsOfElementsKeepsItsOwnLightAsOthersLeave) {
    NewGroup(false);
    std::vector<Ref<IlluminatedBatchElement>> props;
    // All 300 share one spot on the red side, so any one of them can leave without changing the
    // picture. The prop added after them, on the green side, is the one whose light would show a
    // mix-up.
    for (int i = 0; i < 300; ++i) props.push_back(NewLitProp({-1, -1, 0}));
    const auto last = NewLitProp({1, 1, 0});
    const Bitmap before = Rendering::Screenshot();
    RunSeconds(FirstRest);
    ASSERT_EQ(KqBatcher::Instance().Stats().TotalBatchedMeshes, 301);
    EXPECT_EQ(test::CountDifferences(before, Rendering::Screenshot()), 0);

    props[0]->Owner().SetActive(false);
    RunFrames();
    // The last element fills the gap at index 0, and its light record must move with it; otherwise
    // it would turn red in the next screenshot.
    EXPECT_EQ(last->LocalElementIndex(), 0);
    EXPECT_EQ(test::CountDifferences(before, Rendering::Screenshot()), 0);

    // It crosses to the red side, so merging it again has to sample the light afresh and not reuse
    // the green record.
    last->Owner().SetPosition({-1, 1, 0});
    RunSeconds(Rest);
    ASSERT_TRUE(last->IsBatched());
    EXPECT_TRUE(test::Shows(At({-1, 1, 0}), At({-1, -1, 0})));
    // The keyword must not stay on in the shared asset, which renderers outside the batch use too.
    EXPECT_FALSE(Assets::Load<Material>("materials/toon")->IsKeywordEnabled("BATCHER_DRAW_INSTANCED"));
}

TEST_F(BatchInstancingTest, AChangedRecordShowsWithoutARebuildOnlyWithAutoRefresh) {
    for (const bool autoRefresh : {false, true}) {
        const auto lit = NewGroup(autoRefresh);
        const auto prop = NewLitProp({1, 0, 0});
        RunSeconds(FirstRest);
        // Neither zone has any blue, so blue at the prop can only come from this record.
        prop->SetInstanceData(SHData::Pack({{Vec3(0, 0, 1)}}));
        RunFrames();
        EXPECT_EQ(At({1, 0, 0}).b > 0.5f, autoRefresh);
        prop->Owner().Destroy();
        lit->Owner().Destroy();
    }
}

TEST_F(BatchInstancingTest, GroupsRefuseElementsOfAnotherKind) {
    EXPECT_THROW(group->AddElementToGroup(*NewLitProp({})), std::logic_error);
    EXPECT_THROW(NewGroup(false)->SubscribeToBatchElement(*NewProp({})), std::logic_error);
}

TEST_F(BatchInstancingTest, APackedProbeGivesTheSameLight) {
    LightProbe probe;
    // The nine coefficients all differ, as do the parts of the normal, so one that is lost or
    // swapped changes the result.
    for (int i = 0; i < 9; ++i) probe.coefficients[i] = {i + 1, 0.5f - i, i * i * 0.1f};
    const Vec3 normal = Normalized(Vec3(1, -2, 3));
    EXPECT_TRUE(Near(SHData::Pack(probe).Evaluate(normal), probe.Evaluate(normal)));
    EXPECT_TRUE(Near(LightProbeUtil::SampleLightProbesUp({3, 0, 0}), Vec3(Color{0, 0xc0 / 255.0f, 0, 1}.ToLinear())));
}

TEST_F(BatcherTest, ProbesAreWhiteWithoutLightZones) {
    EXPECT_EQ(LightProbeUtil::SampleLightProbesUp({}), Vector::One);
}

TEST_F(BatcherTest, TheDebuggerFlashesAfterARebuild) {
    Spawn(R"({"components": {"RebatchingDebugger": {"targetMaterial": "materials/unlit"}}})");
    const auto prop = NewProp({});
    // Stopping at the very frame of the merge lets the next two be told apart: green is 0 in the
    // first and back at 1 in the second.
    ASSERT_TRUE(RunUntil([&] { return prop->IsBatched(); }, FirstRest));
    for (const float green : {0.0f, 1.0f}) {
        RunFrames();
        EXPECT_EQ(Assets::Load<Material>("materials/unlit")->GetColor("_BaseColor").g, green);
    }
}

TEST_F(BatcherTest, ExtraAttributesBecomeDescriptors) {
    // The second attribute leaves out size and format and gets 1 and Float32.
    const SceneObject& object = Spawn(R"({"components": {"InstancingAttributesProvider": {
        "attributes": [{"type": "TexCoord2", "size": 3, "format": "Float16"}, {"type": "Color"}]}}})");
    EXPECT_EQ(object.GetComponent<InstancingAttributesProvider>()->GetAttributes(),
              (std::vector<VertexAttributeDescriptor>{{VertexAttribute::TexCoord2, VertexFormat::Float16, 3},
                                                      {VertexAttribute::Color, VertexFormat::Float32, 1}}));
}

}  // namespace
}  // namespace fernwick
