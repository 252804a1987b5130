#include "game/visuals/batcher/KqBatcher.h"
#include "game/visuals/batcher/groups/BatchableModel.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"
#include "game/visuals/batcher/groups/DefaultBatchGroup.h"
#include "play/support/PlayTest.h"
#include "support/render/PictureTest.h"

namespace fernwick::test {
namespace {

class Batching : public PlayTest {
protected:
    static constexpr int DrawBudget = 120;

    static std::vector<std::string> PropsThatDrawThemselves() {
        std::vector<std::string> paths;
        for (const DefaultBatchElement* element : FindComponents<DefaultBatchElement>()) {
            if (!element->IsBatched()) paths.push_back(element->Owner().Path());
        }
        return paths;
    }
    void WaitForTheProps() {
        player.Wait(12);
        ASSERT_EQ(PropsThatDrawThemselves(), std::vector<std::string>());
    }
};

TEST_F(Batching, RestingPropsMergeAndTheClubLooksTheSame) {
    const std::pair<Vec3, float> views[] = {{{3.5f, 0, -2}, 100}, {{-9, 0, 3}, 120}, {{0, 0, 2}, 190}, {{7, 0, -13}, 340}};
    for (int index = 0; const auto& [position, heading] : views) {
        player.PlaceAt(position, heading);
        if (index == 0) WaitForTheProps();
        player.Wait(1);
        const Bitmap merged = player.TakePicture(fmt::format("batching_{}_merged", index));
        const int mergedDraws = Rendering::Stats().draws;
        EXPECT_LT(mergedDraws, DrawBudget) << index;

        // The same moment without the batcher, since the club's lights move on from frame to frame.
        const auto useGroups = [](bool use) {
            for (DefaultBatchGroup* group : FindComponents<DefaultBatchGroup>()) group->GetRenderer().SetHidden(!use);
            for (DefaultBatchElement* element : FindComponents<DefaultBatchElement>()) {
                element->GetRenderer().SetSubMeshHidden(element->SubMeshIndex(), use && element->IsBatched());
            }
        };
        useGroups(false);
        const Bitmap apart = player.TakePicture(fmt::format("batching_{}_apart", index));
        useGroups(true);
        fmt::print("view {} draws {} -> {} diff {} {}\n", index, Rendering::Stats().draws, mergedDraws, CountDifferences(merged, apart), CountDifferences(merged, apart, 0.1f));
        EXPECT_LT(mergedDraws, Rendering::Stats().draws) << index;
        EXPECT_LT(CountDifferences(merged, apart, 0.1f), merged.width * merged.height / 200) << index;
        ++index;
    }
    const auto& s = KqBatcher::Instance().Stats();
    fmt::print("groups {} meshes {} verts {}\n", s.totalActiveBatches, s.totalBatchedMeshes, s.totalVerticesCount);
}

}  // namespace
}  // namespace fernwick::test
