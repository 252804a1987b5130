#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/body/fx/BodyFxPoint.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using engine::test::AllocationCounter;

/// A body of two renderers: a skin of two slots, the second of them glass that the look leaves alone, and a shirt.
class BodyLookTest : public engine::test::EngineTest {
protected:
    BodyLookTest() {
        for (int i = 0; i < 2; ++i) {
            SceneObject& part = Spawn(R"({"components": {"MeshRenderer": {"mesh": "primitives#cube"}}})");
            renderers.push_back(part.GetComponent<MeshRenderer>());
        }
        renderers[0]->SetSharedMaterials({toon, glass});
        renderers[1]->SetSharedMaterials({unlit});
        look.Save(renderers);
    }

    const Asset<Material> toon = Assets::Load<Material>("materials/toon");
    const Asset<Material> glass = Assets::Load<Material>("materials/glass");
    const Asset<Material> unlit = Assets::Load<Material>("materials/unlit");
    const Asset<Material> black = Assets::Load<Material>("materials/metal");
    std::vector<Ref<Renderer>> renderers;
    BodyLook look;
};

// A guest is shocked and frozen again and again in an evening.
TEST_F(BodyLookTest, LaidOverAndTakenOffAgainAndAgainItTakesNoMemoryAndGivesEachSlotItsOwnBack) {
    using Materials = std::vector<Asset<Material>>;
    const Materials skinOver{black, glass}, shirtOver{black}, skin{toon, glass}, shirt{unlit};
    const AllocationCounter allocations;
    for (int time = 0; time < 3; ++time) {
        look.LayOver(black, glass);
        EXPECT_TRUE(look.IsLaidOver());
        EXPECT_EQ(renderers[0]->SharedMaterials(), skinOver) << "the glass stays";
        EXPECT_EQ(renderers[1]->SharedMaterials(), shirtOver);
        look.TakeOff();
        EXPECT_EQ(renderers[0]->SharedMaterials(), skin);
        EXPECT_EQ(renderers[1]->SharedMaterials(), shirt);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace fernwick
