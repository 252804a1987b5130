#include "game/grab/hand/HandsGrabber.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/visuals/batcher/KqBatcher.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"
#include "game/visuals/batcher/groups/DefaultBatchGroup.h"
#include "play/support/Chairs.h"
#include "play/support/PlayTest.h"
#include "support/render/PictureTest.h"

namespace fernwick::test {
namespace {

class Batching : public PlayTest {
protected:
    // The hall's view swings by a few draws with where the crowd stands at that moment (119 to 123 on trees that
    // changed nothing in sight), so the budget leaves that much room; the merge itself is checked against the same
    // moment drawn apart. The view from the west of the hall now draws 134, with the kitchen's gloves and the
    // bouncer's cake, which waits hidden there until the barman asks for it, among what came since; 136 with the
    // fuses of the two rockets on the back bar, each drawn with its own burning-down material; and 138 with the rolls
    // hung in the restroom's cabins, which are not merged while they hang; and 141 with the paper poster on the
    // entrance's wall that shows through the exit, whose three strips each draw their picture.
    static constexpr int DrawBudget = 144;

    /// Those kept out on purpose aside.
    static std::vector<std::string> PropsThatDrawThemselves() {
        std::vector<std::string> paths;
        for (const DefaultBatchElement* element :
             Scenes::Find("Props")->GetComponentsInChildren<DefaultBatchElement>()) {
            if (!element->IsBatched() && !element->IsSleeping()) paths.push_back(element->Owner().Path());
        }
        return paths;
    }
    /// Draws the resting props merged, or each on its own.
    static void UseGroups(bool use) {
        for (DefaultBatchGroup* group : FindComponents<DefaultBatchGroup>()) group->GetRenderer().SetHidden(!use);
        for (DefaultBatchElement* element : FindComponents<DefaultBatchElement>()) {
            element->GetRenderer().SetSubMeshHidden(element->SubMeshIndex(), use && element->IsBatched());
        }
    }
    void WaitForTheProps() {
        player.Wait(12);
        ASSERT_EQ(PropsThatDrawThemselves(), std::vector<std::string>());
    }
};

TEST_F(Batching, RestingPropsMergeAndTheClubLooksTheSame) {
    const std::pair<Vec3, float> views[] = {
        {{3.5f, 0, -2}, 100}, {{-9, 0, 3}, 120}, {{0, 0, 2}, 190}, {{7, 0, -13}, 340}};
    for (int index = 0; const auto& [position, heading] : views) {
        player.PlaceAt(position, heading);
        if (index == 0) WaitForTheProps();
        player.Wait(1);
        const Bitmap merged = player.TakePicture(fmt::format("batching_{}_merged", index));
        const int mergedDraws = Rendering::Stats().draws;
        EXPECT_LT(mergedDraws, DrawBudget) << index;

        // The same moment without the batcher, since the club's lights move on from frame to frame.
        UseGroups(false);
        const Bitmap apart = player.TakePicture(fmt::format("batching_{}_apart", index));
        UseGroups(true);
        EXPECT_LT(mergedDraws, Rendering::Stats().draws) << index;
        EXPECT_LT(CountDifferences(merged, apart, 0.1f), merged.width * merged.height / 1000) << index;
        ++index;
    }
}

TEST_F(Batching, AChairThatIsWalkedIntoMovesAtOnceAndMergesAgain) {
    SceneObject& chair = ChairAt(6);
    const Ref<DefaultBatchElement> element = chair.GetComponentInChildren<DefaultBatchElement>();
    player.PlaceAt(chair.Position() + Vec3(0, 0, 2), 180);
    player.LookAt(chair);
    WaitForTheProps();
    player.TakePicture("batching_chair_resting");
    const Vec3 start = chair.Position();
    const Ref<BatchGroup> group = element->ParentGroup();
    const int verticesBefore = group->BatchedMesh()->VertexCount();

    player.Steer({0, 1});
    ASSERT_TRUE(player.WaitUntil([&] { return Distance(chair.Position(), start) > 0.001f; }, 3));
    EXPECT_FALSE(element->GetRenderer().IsSubMeshHidden(element->SubMeshIndex()));
    EXPECT_EQ(group->BatchedMesh()->VertexCount(), verticesBefore - element->MeshDataInstance().vertexCount);

    player.Wait(0.3f);
    player.Steer({0, -1});
    player.Wait(0.6f);
    player.Steer({});
    player.LookAt(chair);
    player.TakePicture("batching_chair_pushed");
    EXPECT_TRUE(player.WaitUntil([&] { return element->IsBatched(); }, 15));
}

TEST_F(Batching, TheEmptiesStayOutOfTheMergedMeshAndMergeOnceSetDownElsewhere) {
    SceneObject& bottle = Player::Find("Props/Janitor/Beer1");
    const Ref<DefaultBatchElement> element = bottle.GetComponentInChildren<DefaultBatchElement>();
    const Ref<DefaultBatchElement> mug =
        Player::Find("Props/Janitor/Mug1").GetComponentInChildren<DefaultBatchElement>();
    player.PlaceAt({6.6f, 0, -10.6f}, 290);
    player.LookAt(bottle);
    WaitForTheProps();
    EXPECT_TRUE(element->IsSleeping());
    EXPECT_FALSE(element->IsBatched());
    ASSERT_TRUE(mug->IsBatched());
    const Ref<BatchGroup> room = mug->ParentGroup();
    const int vertices = room->BatchedMesh()->VertexCount();

    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_EQ(room->BatchedMesh()->VertexCount(), vertices) << "the room's mesh is left as it was";
    EXPECT_TRUE(mug->IsBatched());

    // Set down on the rug rather than thrown, where a bottle breaks.
    player.LookAt(Vec3(7, 0, -11));
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_TRUE(player.WaitUntil([&] { return element->IsBatched(); }, 15)) << "away from the crate it merges";
    EXPECT_FALSE(element->IsSleeping());
    player.TakePicture("batching_empties");
}

TEST_F(Batching, TheToadstoolsMergeOnTheirTableAndOnceTossedAsideWithoutTheCapEaten) {
    SceneObject& toadstool = Player::Find("Props/Hall/Toadstool1");
    const auto parts = toadstool.GetComponentsInChildren<DefaultBatchElement>();
    ASSERT_EQ(parts.size(), 4) << "the tuft and its three caps";
    const auto allMerged = [&] {
        return std::ranges::all_of(
            parts, [](const Ref<DefaultBatchElement>& part) { return !part->Owner().IsActive() || part->IsBatched(); });
    };
    player.PlaceAt({3.4f, 0, -5.2f}, 180);
    player.LookAt(toadstool);
    ASSERT_TRUE(player.WaitUntil(allMerged, 15)) << "at rest on the lounge's table";

    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_FALSE(std::ranges::any_of(parts, [](const Ref<DefaultBatchElement>& part) { return part->IsBatched(); }))
        << "drawn in the hand";
    player.Press(Verb::Use);
    player.Wait(0.1f);
    const auto eaten = [&] {
        return std::ranges::count_if(parts,
                                     [](const Ref<DefaultBatchElement>& part) { return !part->Owner().IsActive(); });
    };
    ASSERT_EQ(eaten(), 1) << "a cap bitten off";

    // Tossed aside. The pictures wait for the trip's end, whose colours would swim between them.
    player.LookAt(Vec3(3.3f, 0.6f, -6.1f));
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !Get<IHeldItemProvider>().HeldItem(); }, 2));
    EXPECT_TRUE(player.WaitUntil(allMerged, 25));
    player.Wait(15);
    player.LookAt(toadstool);
    player.Wait(0.2f);
    const Bitmap merged = player.TakePicture("batching_toadstool_merged");
    UseGroups(false);
    const Bitmap apart = player.TakePicture("batching_toadstool_apart");
    UseGroups(true);
    // Round the toadstool only: something thin far off, on the carpet beyond, say, may round an edge pixel
    // or two another way in a merged mesh than drawn on its own.
    const Vec3 at = Camera::Main()->WorldToScreenPoint(toadstool.Position());
    ASSERT_GT(at.z, 0) << "the toadstool in front of the eye";
    constexpr int Around = 100;
    int differences = 0;
    for (int y = Max(0, int(at.y) - Around); y < Min(merged.height, int(at.y) + Around); ++y) {
        for (int x = Max(0, int(at.x) - Around); x < Min(merged.width, int(at.x) + Around); ++x)
            differences += MaxComponent(Abs(merged.Pixel(x, y).Rgb() - apart.Pixel(x, y).Rgb())) > 0.1f;
    }
    EXPECT_EQ(differences, 0) << "the eaten cap is not drawn in the merged mesh";
}

TEST_F(Batching, NothingOfTheOldClubIsLeftAfterAReload) {
    const KqBatcher& batcher = KqBatcher::Instance();
    WaitForTheProps();
    const KqBatcherStats before = batcher.Stats();
    const int poolLength = KqBatcher::Instance().Pool().PoolLength();

    Scenes::LoadNow("MainScene");
    player = Player(InputMode::Touch);
    player.Wait(1);
    EXPECT_EQ(batcher.Stats().TotalVerticesCount, 0);
    EXPECT_EQ(batcher.Stats().TotalRegisteredBatches, before.TotalRegisteredBatches);
    WaitForTheProps();
    // The litter strewn anew takes other pieces, so the count is held against the new club's own elements.
    int inGroups = 0;
    for (SceneObject* root : Scenes::Roots()) {
        for (const BatchableBehaviour* element : root->GetComponentsInChildren<BatchableBehaviour>(Inactive::Include))
            inGroups += element->IsInGroup() ? 1 : 0;
    }
    EXPECT_EQ(batcher.Stats().TotalRegisteredMeshes, inGroups);
    EXPECT_NEAR(batcher.Stats().TotalRegisteredMeshes, before.TotalRegisteredMeshes,
                0.1 * before.TotalRegisteredMeshes);
    // The pool holds each group's slab, grown in powers of two as the group filled, and the gap that a slab freed
    // along the way leaves until the slabs after it go too: so it comes back near its old length, not always to it
    // (2272 before and 2240 after on evening 4, the same meshes and batches). The old club's slabs left in it would
    // double it.
    EXPECT_NEAR(KqBatcher::Instance().Pool().PoolLength(), poolLength, 0.1 * poolLength);
}

}  // namespace
}  // namespace fernwick::test
