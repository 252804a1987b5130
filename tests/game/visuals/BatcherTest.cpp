/*
 * Runs the whole batcher in a scene and checks it from outside: through screenshots, draw counts,
 * statistics and the state of props and groups. Most tests spawn props in the fixture's batch
 * area, let game time pass until they have rested and are merged into the group's mesh, then
 * change something and look again a frame or two later. The rule behind them is that a prop is
 * drawn exactly once, either by itself or in the merged mesh. Requests to groups take effect in
 * the next frame, so the tests run frames before they look.
 */
#include "BatcherTest.h"

#include "engine/render/renderers/LodGroup.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {
namespace {

TEST_F(BatcherTest, RestingPropsBecomeOneDrawAndLookTheSame) {
    for (const BatchMode mode : {BatchMode::Default, BatchMode::CompressedAndBaked}) {
        KqBatcher::Instance().Settings().batchMode = mode;
        // One prop is turned, one scaled unevenly and one mirrored. Uneven scale needs its own
        // treatment of normals, and mirroring reverses the winding of the triangles, so a merge
        // that neglects either changes the picture.
        const std::vector props{
            NewProp({-1, 1, 0},
                    R"({"rotation": [20, 30, 40], "components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})"),
            NewProp({1, 1, 0},
                    R"({"scale": [1.2, 0.4, 0.4], "components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})"),
            NewProp({0, -1, 0},
                    R"({"scale": [-1, 1, 1], "components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})")};
        const Bitmap before = Rendering::Screenshot();
        // The props cost two draws here, one for the pair and one for the mirrored sphere, against
        // one for the merged mesh.
        const int drawsBefore = Rendering::Stats().draws;
        RunSeconds(FirstRest);

        EXPECT_EQ(test::CountDifferences(before, Rendering::Screenshot()), 0) << EnumName(mode);
        // The two spheres that are not mirrored were drawn as copies of one mesh, in one draw, already.
        EXPECT_EQ(Rendering::Stats().draws, drawsBefore - 1);
        EXPECT_EQ(KqBatcher::Instance().Stats().TotalBatchedMeshes, 3);
        // A group at rest must not be rebuilt frame after frame.
        EXPECT_EQ(KqBatcher::Instance().Stats().DynamicBatchedMeshesLastFrame, 0);
        // The next mode has to start with an empty group; the two frames let the removals go
        // through.
        for (const auto& prop : props) prop->Owner().Destroy();
        RunFrames(2);
    }
}

TEST_F(BatcherTest, ANewPropWaitsTenSecondsAndAMovedOneTwoOfGameTime) {
    const auto prop = NewProp({});
    // The two runs end at 9.9 s and 10.2 s, on either side of the ten-second wait.
    RunSeconds(9.9f);
    EXPECT_TRUE(prop->IsInGroup() && !prop->IsBatched() && DrawsItself(prop));
    RunSeconds(0.3f);
    EXPECT_TRUE(prop->IsBatched() && !DrawsItself(prop));

    prop->Owner().SetRotation(Euler(0, 1, 0));
    RunSeconds(1.9f);
    // With time stopped, the second that passes must not count: 1.9 s of rest stay 1.9 s, and only
    // the 0.2 s after it take the prop past two.
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_FALSE(prop->IsBatched());
    Time::SetScale(1);
    RunSeconds(0.2f);
    EXPECT_TRUE(prop->IsBatched());
}

TEST_F(BatcherTest, AMergedPropThatMovesIsOutInThatFrameWithoutATwin) {
    const auto first = NewProp({-1, 0, 0});
    const auto last = NewProp({1, 0, 0});
    RunSeconds(FirstRest);

    // The last one to go leaves the group with nothing to draw.
    for (const auto& prop : {first, last}) {
        const Vec3 from = prop->Owner().Position();
        prop->Owner().SetPosition(from + Vector::Up);
        // One frame has to do both: take the prop out of the merged mesh and let it draw itself.
        // If the first came late there would be a copy at the old place, if the second did, a gap
        // at the new one.
        RunFrames();
        EXPECT_TRUE(IsEmptyAt(from));
        EXPECT_FALSE(IsEmptyAt(from + Vector::Up));
        EXPECT_FALSE(IsEmptyAt(last->Owner().Position()));
    }
    RunSeconds(Rest);
    // Both props are back, and each is in the mesh once.
    EXPECT_EQ(group->BatchedMesh()->VertexCount(), 2 * first->GetMesh()->VertexCount());
    EXPECT_FALSE(IsEmptyAt({-1, 1, 0}));
}

TEST_F(BatcherTest, APropThatGoesAwayLeavesNoGhost) {
    // The recoloured prop is still there and now draws itself in black, so its place looks empty
    // only if the old copy has left the merged mesh. The last way destroys a prop that is already
    // asleep.
    const std::vector<std::function<void(ManagedBatchElement&)>> waysToGo{
        [](auto& prop) { prop.Owner().SetActive(false); },
        [](auto& prop) { prop.GetRenderer().SetEnabled(false); },
        [](auto& prop) { prop.GetRenderer().SetSharedMesh(nullptr); },
        [](auto& prop) { prop.GetRenderer().Destroy(); },
        [](auto& prop) { prop.GetRenderer().OwnMaterial()->SetColor("_BaseColor", Color::Black); },
        [](auto& prop) { prop.Owner().Destroy(); },
        [](auto& prop) {
            prop.SetSleeping(true);
            prop.Owner().Destroy();
        }};
    // The row starts at x = -1.5 with a step of 0.6, so the seventh prop stands at 2.1.
    const auto placeOf = [](size_t index) { return Vec3(index * 0.6f - 1.5f, 0, 0); };
    std::vector<Ref<ManagedBatchElement>> props;
    for (size_t i = 0; i < waysToGo.size(); ++i) props.push_back(NewProp(placeOf(i)));
    const auto stays = NewProp({0, 1, 0});
    RunSeconds(FirstRest);

    for (size_t i = 0; i < waysToGo.size(); ++i) {
        ASSERT_TRUE(props[i]->IsBatched());
        waysToGo[i](*props[i]);
        RunFrames(2);
        EXPECT_TRUE(IsEmptyAt(placeOf(i))) << i;
    }
    RunSeconds(Rest);
    // The recoloured prop has a material of its own by now and does not come back, which leaves
    // only the one that was never touched.
    EXPECT_EQ(KqBatcher::Instance().Stats().TotalBatchedMeshes, 1);
    // Removals move elements to other indices; the index this one stores must still lead back to
    // it.
    EXPECT_EQ(group->Elements()[stays->LocalElementIndex()], stays);
}

TEST_F(BatcherTest, AMergedPropWhoseLookChangesIsOutAtOnceAndBackOnceItRests) {
    // Each change on its own must be noticed, also after many frames in which nothing changed.
    const std::vector<std::pair<std::string_view, std::function<void(MeshRenderer&)>>> changes{
        {"hidden", [](MeshRenderer& renderer) { renderer.SetHidden(true); }},
        {"switched off", [](MeshRenderer& renderer) { renderer.SetEnabled(false); }},
        {"another material",
         [](MeshRenderer& renderer) { renderer.SetSharedMaterial(Assets::Load<Material>("materials/unlit")); }},
        {"other materials",
         [](MeshRenderer& renderer) { renderer.SetSharedMaterials({Assets::Load<Material>("materials/unlit")}); }},
        {"a property of its own",
         [](MeshRenderer& renderer) { renderer.Properties().SetColor("_BaseColor", Color::Red); }},
        {"another mesh",
         [](MeshRenderer& renderer) {
             // The copy has the same contents, so only the change of the mesh object can be
             // noticed.
             renderer.SetSharedMesh(std::make_shared<Mesh>(Assets::Load<Mesh>("primitives#cube")->Contents()));
         }},
        {"its mesh written", [](MeshRenderer& renderer) {
             // Here it is the other way round: the same mesh object gets the same data again, and
             // the writing alone must be noticed.
             MeshData data = renderer.SharedMesh()->Contents();
             renderer.SharedMesh()->Apply(std::move(data));
         }}};
    const auto placeOf = [](size_t index) { return Vec3(index * 0.6f - 2, 0, 0); };
    std::vector<Ref<ManagedBatchElement>> props;
    // Makes one prop fewer than there are changes, because the last change needs a mesh of its
    // own.
    for (size_t i = 0; i + 1 < changes.size(); ++i) props.push_back(NewProp(placeOf(i)));
    // The mesh that is written, with what it had, is one that no other prop here shows.
    props.push_back(
        NewProp(placeOf(props.size()), R"({"components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})"));
    RunSeconds(FirstRest);

    for (size_t i = 0; i < changes.size(); ++i) {
        ASSERT_TRUE(props[i]->IsBatched()) << changes[i].first;
        changes[i].second(props[i]->GetRenderer());
        RunFrames(2);
        EXPECT_FALSE(props[i]->IsBatched()) << changes[i].first;
        // The props whose turn is still to come must stay merged, so a change takes out just the
        // prop it was made to.
        for (size_t other = i + 1; other < changes.size(); ++other) EXPECT_TRUE(props[other]->IsBatched()) << other;
    }
    // Shown again, it waits for the rest after a move, as though it had moved, and is merged again.
    props[0]->GetRenderer().SetHidden(false);
    RunSeconds(Rest);
    EXPECT_TRUE(props[0]->IsBatched());
    EXPECT_FALSE(IsEmptyAt(placeOf(0)));
}

TEST_F(BatcherTest, TheLastRequestWinsForElementsAndGroups) {
    // At x = 50 the prop is outside the batch area, so only the explicit requests below decide
    // where it belongs.
    const auto prop = NewProp({50, 0, 0});
    group->AddObjectToGroup(*prop);
    group->RemoveObjectFromGroup(*prop);
    RunFrames();
    EXPECT_FALSE(prop->IsInGroup());
    group->AddObjectToGroup(*prop);
    group->AddObjectToGroup(*prop);
    RunFrames();
    // Remove and add in one frame leave the prop a member. The count below also shows that the
    // double add before did not list it twice.
    group->RemoveObjectFromGroup(*prop);
    group->AddObjectToGroup(*prop);
    RunFrames();
    EXPECT_TRUE(prop->IsInGroup());
    EXPECT_EQ(group->ElementsCount(), 1);

    // Makes all the switches within one frame and returns how often the batcher lists the group.
    // The calls build on each other: the group starts enabled, and each call goes on from the
    // state the last one left.
    const auto isRegisteredAfter = [&](std::initializer_list<bool> switches) {
        for (const bool on : switches) group->SetEnabled(on);
        RunFrames();
        return std::ranges::count(KqBatcher::Instance().Groups(), Ref<BatchGroup>(group));
    };
    EXPECT_EQ(isRegisteredAfter({false, true}), 1);
    EXPECT_EQ(isRegisteredAfter({false}), 0);
    EXPECT_EQ(isRegisteredAfter({true, false}), 0);
}

TEST_F(BatcherTest, AGroupDoesNotRenumberOrReleaseWhatAnotherHasTaken) {
    const auto other = NewArea({20, 0, 0});
    const std::vector props{NewProp({50, 0, 0}), NewProp({51, 0, 0}), NewProp({52, 0, 0})};
    for (const auto& prop : props) group->AddObjectToGroup(*prop);
    RunFrames();
    other->AddObjectToGroup(*props[2]);
    RunFrames();
    // In the first group the taken prop stood behind this one. Closing the gap must not write a
    // new index into it, because its index now belongs to the other group.
    group->RemoveObjectFromGroup(*props[1]);
    RunFrames();
    EXPECT_EQ(props[2]->LocalElementIndex(), 0);

    // The first group asks to release a prop that has gone to another group; the prop must keep
    // its new parent.
    group->RemoveObjectFromGroup(*props[2]);
    RunFrames();
    EXPECT_EQ(props[2]->ParentGroup(), other);
}

TEST_F(BatcherTest, ADestroyedGroupReleasesItsElements) {
    const auto prop = NewProp({});
    RunSeconds(FirstRest);
    // The merged mesh goes away with the group, so the prop has to draw itself again.
    group->Owner().Destroy();
    RunFrames(2);
    EXPECT_FALSE(prop->IsInGroup());
    EXPECT_FALSE(IsEmptyAt({}));
}

TEST_F(BatcherTest, MeshesThatLackNormalsOrTheBatchsTangentsAreRejected) {
    // Gives a cube the layout asked for and makes it a batch element by hand. SetUp is called in
    // the callback of AddComponent, and the mesh is put in place before that, so the element has
    // both by the time frames run.
    const auto propWith = [&](const VertexLayout& layout) {
        MeshData data = Assets::Load<Mesh>("primitives#cube")->Contents();
        data.ChangeLayout(layout);
        SceneObject& object = Spawn(R"({"components": {"DistanceCheckAgent": {"agentType": "Pickup"},
            "MeshRenderer": {"material": "materials/toon"}}})");
        object.GetComponent<MeshRenderer>()->SetSharedMesh(std::make_shared<Mesh>(data));
        const Ref element = object.AddComponent<DefaultBatchElement>(
            [](DefaultBatchElement& added) { added.SetUp(BatchGroupMaterial::Named("Palette"), 0); });
        RunFrames(4);
        return element;
    };
    using enum VertexAttribute;
    // The order matters. A mesh without normals is refused even by an empty group; the first mesh
    // accepted brings tangents, and from then on the group refuses a mesh that lacks them.
    EXPECT_FALSE(propWith({{Position}})->IsInGroup());
    EXPECT_TRUE(propWith({{Position}, {Normal}, {Tangent, VertexFormat::Float32, 4}})->IsInGroup());
    EXPECT_FALSE(propWith({{Position}, {Normal}})->IsInGroup());
    EXPECT_EQ(group->ActiveBatchElements().size(), 1u);
}

TEST_F(BatcherTest, TheBoxHoldsATurnedPropWholeAndNothingElse) {
    // The prop stands clear of the origin, so a box that started from a point at zero and grew
    // would come out too large.
    const auto prop = NewProp({3, 2, 1}, R"({"rotation": [10, 135, 50], "scale": [2, 0.3, 1]})");
    RunSeconds(FirstRest);
    const Bounds merged = group->GetRenderer().WorldBounds();
    EXPECT_LT(Distance(merged.Min(), prop->GetRenderer().WorldBounds().Min()), 1e-4f);
    EXPECT_LT(Distance(merged.Max(), prop->GetRenderer().WorldBounds().Max()), 1e-4f);
}

TEST_F(BatcherTest, AForcedGroupIsRebuiltOnceAndADisabledBatcherLeavesAllAsItIs) {
    const auto prop = NewProp({});
    RunSeconds(FirstRest);
    group->ForceReBatch();
    // The first frame rebuilds one mesh and the second none: the request is used up by the
    // rebuild.
    for (const int rebuilt : {1, 0}) {
        RunFrames();
        EXPECT_EQ(KqBatcher::Instance().Stats().DynamicBatchedMeshesLastFrame, rebuilt);
    }
    // A disabled batcher runs no rest test, so the prop counts as merged although it has moved.
    KqBatcher::Instance().Settings().enabled = false;
    prop->Owner().SetPosition({1, 0, 0});
    RunFrames();
    EXPECT_TRUE(prop->IsBatched());
}

TEST_F(BatcherTest, AMeshMergedAgainAsPropsLeaveAndComeBackIsTheOneAWholeMergeWrites) {
    // What stays of the last merge must be byte for byte what writing every prop afresh gives: the props differ in
    // mesh, turn, scale and mirroring, and leave from the middle, the start and the end.
    for (const BatchMode mode : {BatchMode::Default, BatchMode::CompressedAndBaked}) {
        KqBatcher::Instance().Settings().batchMode = mode;
        const std::vector props{
            NewProp({-2, 0, 0}),
            NewProp({-1, 1, 0},
                    R"({"rotation": [20, 30, 40], "components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})"),
            NewProp({0, -1, 0}, R"({"scale": [-1, 0.5, 1]})"),
            NewProp({1, 1, 0},
                    R"({"scale": [1.2, 0.4, 0.4], "components": {"MeshRenderer": {"mesh": "primitives#sphere"}}})"),
            NewProp({2, 0, 0}, R"({"rotation": [0, 45, 0]})")};
        RunSeconds(FirstRest);
        const auto mergedAgainMatchesAWholeMerge = [&](std::string_view step) {
            // The contents are copied before anything else, because the rebuild writes into the
            // same mesh. Edit comes before the forced rebuild so that this one writes every prop
            // anew and keeps nothing of the last merge.
            const MeshData kept = group->BatchedMesh()->Contents();
            group->BatchedMesh()->Edit();
            group->ForceReBatch();
            RunFrames();
            const MeshData whole = group->BatchedMesh()->Contents();
            EXPECT_EQ(kept.layout, whole.layout) << step;
            EXPECT_EQ(kept.vertexCount, whole.vertexCount) << step;
            // Layout and count are compared first, as they explain a difference best. EXPECT_TRUE
            // keeps GoogleTest from printing whole vertex buffers when this fails.
            EXPECT_TRUE(kept.streams == whole.streams) << step << " in " << EnumName(mode);
            EXPECT_TRUE(kept.indices == whole.indices) << step << " in " << EnumName(mode);
        };
        // A lift of 3 is a move, so after one frame the prop is out of the mesh and those that
        // stay have been merged again.
        const auto lift = [&](size_t prop) {
            props[prop]->Owner().SetPosition(props[prop]->Owner().Position() + Vector::Up * 3.0f);
            RunFrames();
        };
        // Prop 2 leaves from the middle, then 0 from the start and 4 from the end, until only 1
        // and 3 are left.
        for (const size_t leaving : {2, 0, 4}) {
            lift(leaving);
            ASSERT_FALSE(props[leaving]->IsBatched());
            mergedAgainMatchesAWholeMerge(fmt::format("prop {} gone", leaving));
        }
        // Back in the middle again: those after it move up and are written anew.
        RunSeconds(Rest);
        ASSERT_TRUE(props[2]->IsBatched());
        mergedAgainMatchesAWholeMerge("all back");
        lift(1);
        mergedAgainMatchesAWholeMerge("prop 1 gone");
        for (const auto& prop : props) prop->Owner().Destroy();
        RunFrames(2);
    }
}

TEST_F(BatcherTest, AMergedPropMovedAsItsGroupIsRebuiltByForceIsOutAtTheNextRestTest) {
    const auto prop = NewProp({});
    RunSeconds(FirstRest);
    ASSERT_TRUE(prop->IsBatched());
    // The forced rebuild takes the new pose but tests nothing; the test after it must still find the move.
    group->ForceReBatch();
    prop->Owner().SetPosition({1, 0, 0});
    // The first frame does the forced rebuild, the second the rest test. If the rebuild stored the
    // new pose as the one at rest, the second frame would see no movement and the prop would stay
    // merged.
    RunFrames(2);
    EXPECT_FALSE(prop->IsBatched());
    EXPECT_TRUE(DrawsItself(prop));
    RunSeconds(Rest);
    EXPECT_TRUE(prop->IsBatched());
}

TEST_F(BatcherTest, APropChangesGroupsWithItsAreaAndSleepsInADeBatchArea) {
    const auto next = NewArea({11, 0, 0});
    Spawn(
        R"({"position": [11, 3, 0], "components": {"DistanceCheckArea": {}, "DeBatchArea": {"distanceCheckArea": "."}}})");
    const auto prop = NewProp({});
    // Moves the prop and returns its group 0.3 s later, which gives the areas time to notice. Each
    // call starts from the place the last one left, so the calls below form one route.
    const auto groupAt = [&](Vec3 position) {
        prop->Owner().SetPosition(position);
        RunSeconds(0.3f);
        return prop->ParentGroup();
    };
    EXPECT_EQ(groupAt({}), group);
    EXPECT_EQ(groupAt({11, 0, 0}), next);
    EXPECT_EQ(group->ElementsCount(), 0);
    // The de-batch area wins here: the prop has no group and sleeps until it moves out again.
    EXPECT_EQ(groupAt({11, 3, 0}), nullptr);
    EXPECT_TRUE(prop->IsSleeping());
    EXPECT_EQ(groupAt({11, 0, 0}), next);
    EXPECT_EQ(groupAt({50, 0, 0}), nullptr);
}

TEST_F(BatcherTest, APropThatWakesUpInADeBatchAreaStaysOutOfItsGroupUntilItLeaves) {
    // This area lies within reach of the batch area, and it exists before the prop does, so the
    // prop wakes up inside both.
    Spawn(
        R"({"position": [2, 0, 0], "components": {"DistanceCheckArea": {}, "DeBatchArea": {"distanceCheckArea": "."}}})");
    const auto prop = NewProp({2, 0, 0});
    RunSeconds(FirstRest);
    EXPECT_TRUE(prop->IsSleeping());
    EXPECT_FALSE(prop->IsBatched());

    // The prop leaves the de-batch area but has been in the batch area all along. No new entry
    // will report it, so leaving has to be enough to get it into the group.
    prop->Owner().SetPosition({-2, 0, 0});
    RunSeconds(FirstRest);
    EXPECT_TRUE(prop->IsBatched()) << "taken again by the batch area it woke up in, once it has left";
}

TEST_F(BatcherTest, AnElementBelongsToItsNearestAgentAndNeedsOne) {
    // The child has an agent of its own 100 m away, outside the batch area. If its element went by
    // the parent's agent, it would join the group along with the parent.
    const auto outer = NewProp({}, R"({"children": {"Far": {"position": [100, 0, 0], "components": {
        "MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"},
        "DistanceCheckAgent": {"agentType": "Pickup"}}}}})");
    RunFrames(4);
    EXPECT_TRUE(outer->IsInGroup());
    EXPECT_FALSE(outer->Owner().Find("Far")->GetComponent<DefaultBatchElement>()->IsInGroup());

    // The expectation has to be in place before the prop is spawned, because the error is reported
    // while that happens.
    const test::ExpectedError error(
        "[DefaultBatchElement] DistanceCheckAgent not found in parent hierarchy of element /");
    NewProp({}, R"({"components": {"DistanceCheckAgent": null}})");
}

TEST_F(BatcherTest, OnlyTheListedMaterialsOfAModelAreMerged) {
    MeshData halves = Assets::Load<Mesh>("primitives#sphere")->Contents();
    // Dividing by 6 and then multiplying by 3 halves the index count in whole triangles: 15
    // indices would give 6, two triangles of the five.
    const int split = halves.IndexCount() / 6 * 3;
    halves.subMeshes = {{0, split}, {split, halves.IndexCount() - split}};
    // The object is spawned inactive so that the mesh with its two parts is in place when the
    // model wakes up.
    SceneObject& object = Spawn(R"({"active": false, "scale": 2, "components": {"BatchableModel": {},
        "DistanceCheckAgent": {"agentType": "Pickup"}, "MeshRenderer": {"materials": ["materials/unlit", "materials/toon"]}}})");
    object.GetComponent<MeshRenderer>()->SetSharedMesh(std::make_shared<Mesh>(halves));
    object.SetActive(true);
    const Bitmap before = Rendering::Screenshot();
    const int trianglesBefore = Rendering::Stats().triangles;
    RunSeconds(FirstRest);

    // Only the part with the toon material is in the merged mesh, and with it fewer vertices than
    // the whole sphere has.
    EXPECT_EQ(group->BatchedMesh()->Contents().IndexCount(), halves.subMeshes[1].indexCount);
    EXPECT_LT(group->BatchedMesh()->VertexCount(), halves.vertexCount);
    EXPECT_EQ(test::CountDifferences(before, Rendering::Screenshot()), 0);
    // The same number of triangles means that neither part is drawn twice and none is left out.
    EXPECT_EQ(Rendering::Stats().triangles, trianglesBefore);
}

TEST_F(BatcherTest, NoCoarseLevelIsDrawnOverAMergedProp) {
    // The prop is its own finest level, and the coarse one, four times as large, takes over at
    // distance 1. Since the merged mesh goes on showing the prop, such a switch would draw both at
    // once, so the level must stay at 0.
    const auto prop = NewProp({}, R"({"components": {"LodGroup": {"levels": [["."], ["Coarse"]], "distances": [1]}},
        "children": {"Coarse": {"scale": 4, "components": {"MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"}}}}})");
    RunSeconds(FirstRest);
    EXPECT_EQ(group->ElementsCount(), 1);
    EXPECT_EQ(prop->GetComponent<LodGroup>()->CurrentLevel(), 0);
}

// A part that moves again within a few seconds of every stop would have the whole group's mesh made anew at each stop
// and each move; a model can be told to leave it out, and it draws itself.
TEST_F(BatcherTest, APartThatAModelLeavesOutIsNeverMerged) {
    // Only Hand is named; Finger is left out as well because it lies below it.
    const auto prop = NewProp({}, R"({"components": {"BatchableModel": {"leaveOut": ["Hand"]}}, "children": {
        "Hand": {"position": [2, 0, 0], "components": {"MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"}},
            "children": {"Finger": {"position": [0, 1, 0],
                "components": {"MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"}}}}}}})");
    RunSeconds(FirstRest);

    EXPECT_EQ(group->ElementsCount(), 1);
    EXPECT_TRUE(prop->IsBatched());
    for (const char* part : {"Hand", "Hand/Finger"}) {
        const Ref<SceneObject> left = prop->Owner().Find(part);
        ASSERT_TRUE(left);
        // The parts do not even get a batch component, so nothing could add them to a group later.
        EXPECT_FALSE(left->GetComponent<BatchableBehaviour>()) << part;
    }
}

}  // namespace
}  // namespace fernwick
