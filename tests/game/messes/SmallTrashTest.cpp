/*
 * Lays out heaps of small trash under an owner in a hall zone and checks how they are shown,
 * cleared and laid out again. Most tests call Open, which builds the scene from nested JSON pieces
 * and runs it until the owner has chosen its heaps; they then clear or freeze pieces and wait past
 * the one-second reset interval. The floor test instead spawns a pack on its own and calls its
 * reset directly, and the last test spawns an owner with no heaps to provoke its error.
 */
#include "engine/physics/Collider.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/trash/SmallTrashLogic.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// Three heaps of four pieces in the hall, under an owner of little patience. The player is elsewhere.
class SmallTrash : public engine::test::EngineTest {
protected:
    // Builds the JSON from the inside out: a piece, a heap holding four of them, then the scene
    // holding three heaps. A non-empty pieceComponents must end with a comma, because "RigidBody"
    // follows it directly in the same object.
    void Open(int minCount, int maxCount, float capacity = 1, std::string_view pieceComponents = "") {
        const std::string piece = fmt::format(
            R"({{"components": {{{}"RigidBody": {{}}, "BoxCollider": {{"size": 0.05}}, "VacuumableObject": {{}}}}}})",
            pieceComponents);
        // The heap is the inside of an object, without its outer braces, so that H1 and H3 can put
        // a position before it.
        const std::string heap = fmt::format(R"("components": {{"SmallTrashPack": {{"trashCapacity": {0}}},
                "DistanceCheckAgent": {{"agentType": "Prop", "collectAreas": true}}}},
            "children": {{"A": {1}, "B": {1}, "C": {1}, "D": {1}}})",
                                             capacity, piece);
        // The floor box is 1 high and centred at -0.5, so its top is at y = 0, level with the
        // heaps' origins.
        scene = Spawn(fmt::format(R"({{"components": {{
                "PersistentUpdateService": {{}}, "PersistentUpdateServiceInstaller": {{"persistentUpdateService": "."}},
                "DistanceCheckSystem": {{}}, "DistanceCheckSystemInstaller": {{"distanceCheckSystem": "."}}}},
            "children": {{
                "Floor": {{"position": [0, -0.5, 0], "components": {{"BoxCollider": {{"size": [40, 1, 40]}}}}}},
                "Zone": {{"prefab": "prefabs/spatial/zone", "scale": 4,
                          "components": {{"DistanceCheckArea": {{"areaZoneType": "Hall"}}}}}},
                "Player": {{"tag": "MainCamera", "position": [9, 0, 0], "components": {{"Camera": {{}},
                            "DistanceCheckAgent": {{"agentType": "Player", "collectAreas": true}}}}}},
                "Owner": {{"components": {{"SmallTrashLogic": {{"resetPacksInterval": 1,
                               "smallTrashPacksByAreas": [{{"areaType": "Hall", "minCount": {2}, "maxCount": {3}}}]}}}},
                           "children": {{"H1": {{"position": [-1, 0, 0], {0}}}, "H2": {{{0}}},
                                        "H3": {{"position": [1, 0, 0], {0}}}}}}}}}}})",
                                  heap, "", minCount, maxCount));
        logic = scene->Find("Owner")->GetComponent<SmallTrashLogic>();
        RunSeconds(0.2f);
    }

    // Inactive heaps are not returned, so this is the set that the owner has on show.
    std::vector<Ref<SmallTrashPack>> Shown() const { return logic->GetComponentsInChildren<SmallTrashPack>(); }
    /// As the vacuum does when it has swallowed it.
    static void Vacuum(VacuumableObject& piece) { piece.OnCleared(piece); }
    // Pieces() also holds the hidden ones, hence the check for each piece's activity.
    static int ShownPieces(const SmallTrashPack& pack) {
        return static_cast<int>(
            std::ranges::count_if(pack.Pieces(), [](VacuumableObject* piece) { return piece->Owner().IsActive(); }));
    }

    Ref<SceneObject> scene;
    Ref<SmallTrashLogic> logic;
};

TEST_F(SmallTrash, AVacuumedHeapIsStrewnAnewAndTheZoneToppedUpOnlyBelowItsLeast) {
    Open(1, 2);
    const size_t shownAtFirst = Shown().size();
    ASSERT_GE(shownAtFirst, 1u);
    const Ref<SmallTrashPack> heap = Shown().front();
    VacuumableObject& piece = *heap->Pieces().front();
    // Moved off and shrunk to nothing, the piece must get back both its scale and its place when
    // the heap is laid out.
    piece.Owner().SetPosition({5, 3, 5});
    piece.Owner().SetLocalScale(Vec3(0));
    Vacuum(piece);
    EXPECT_TRUE(heap->IsInClearProcess());
    // 0.9 seconds is still short of the interval of 1; the further 0.3 below brings it to 1.2,
    // past the reset.
    RunSeconds(0.9f);
    EXPECT_TRUE(heap->IsInClearProcess());

    RunSeconds(0.3f);
    EXPECT_FALSE(heap->IsInClearProcess());
    EXPECT_TRUE(heap->IsReseted());
    EXPECT_EQ(piece.Owner().LocalScale(), Vec3(1));
    EXPECT_LT(Distance(piece.Owner().Position(), heap->Owner().Position()), 0.5f) << "back in its heap";
    // Two on show leave one, which is enough; one on show leaves none, and one more is laid out.
    EXPECT_EQ(Shown().size(), 1u);
    // If it was the only heap on show, this same heap is expected back; if there were two, it
    // stays hidden.
    EXPECT_EQ(heap->Owner().IsActive(), shownAtFirst == 1);
}

TEST_F(SmallTrash, AHeapLaidOutAgainLetsEveryPieceFallWhateverFrozeItWhereItWas) {
    Open(1, 1, 1, R"("Pickup": {}, )");
    const Ref<SmallTrashPack> heap = Shown().front();
    VacuumableObject& swallowed = *heap->Pieces()[0];
    const Ref<Pickup> frozen = heap->Pieces()[1]->GetComponent<Pickup>();
    // One piece is held by the vacuum's pull and another by a freeze, two separate ways for a body
    // to be kept from falling. Swallowing the first also starts the heap's clearing, and 1.4
    // seconds cover the pull of 0.05 and the interval of 1.
    swallowed.SuckIn(*scene, 0.05f, Curve::Linear(0, 0, 1, 1));
    frozen->SetFrozen(true);
    RunSeconds(1.4f);
    // Without a finished reset, the checks on the bodies below would say nothing about a new
    // layout.
    ASSERT_TRUE(heap->IsReseted());
    for (VacuumableObject* piece : heap->Pieces()) {
        EXPECT_FALSE(piece->Rigidbody()->IsKinematic()) << piece->Owner().Name();
        EXPECT_TRUE(piece->Rigidbody()->DetectsCollisions()) << piece->Owner().Name();
    }
    // The freeze must give up its claim as well; a body that merely moves again is not enough.
    EXPECT_FALSE(frozen->Arbiter().IsClaimed());
}

TEST_F(SmallTrash, AFullHeapShowsEveryPiece) {
    Open(3, 3, 1);
    for (SmallTrashPack* pack : Shown()) EXPECT_EQ(ShownPieces(*pack), 4);
}

TEST_F(SmallTrash, AnEmptyHeapShowsAPieceOnlyOnceInAHundred) {
    Open(3, 3, 0);
    int shown = 0;
    for (SmallTrashPack* pack : Shown()) shown += ShownPieces(*pack);
    // Three heaps hold twelve pieces. At a chance of one in a hundred for each, three or more
    // would show about once in five thousand runs, so a limit of 2 leaves room for luck.
    EXPECT_LE(shown, 2);
}

// A piece turned about its origin, the middle of its underside, would dip into the floor or hang above it; each lies
// on it however it is turned.
TEST_F(SmallTrash, TurnedPiecesLieOnTheFloor) {
    // There is no floor in this scene, so the bodies are kinematic to keep them from falling
    // during the frame that is run. The straw's box reaches exactly down to its origin (0.006 -
    // 0.012 / 2 = 0), while the ball reaches 0.002 below its own.
    SmallTrashPack& pack = *Spawn(R"({"position": [0, 0.5, 0], "components": {"SmallTrashPack": {}}, "children": {
        "Straw": {"position": [0.2, 0, 0], "components": {"RigidBody": {"kinematic": true}, "VacuumableObject": {},
                  "BoxCollider": {"size": [0.17, 0.012, 0.03], "center": [0, 0.006, 0]}}},
        "Ball": {"position": [-0.2, 0, 0], "components": {"RigidBody": {"kinematic": true}, "VacuumableObject": {},
                 "SphereCollider": {"radius": 0.035, "center": [0, 0.033, 0]}}}}})")
                                .GetComponent<SmallTrashPack>();
    RunFrames(1);
    const auto lowest = [](const VacuumableObject& piece) {
        return piece.GetComponent<Collider>()->WorldBounds().Min().y;
    };
    // The first pass measures the layout made at the start; later ones measure what the ResetState
    // call before them left, with no frame run in between.
    for (int layout = 0; layout < 20; ++layout) {
        for (const Ref<VacuumableObject>& piece : pack.Pieces()) {
            // The pack stands at 0.5, so the ball's lowest point is 0.5 + 0.033 - 0.035 = 0.498.
            // That slight sinking must be kept, not levelled out.
            const float expected = piece->Owner().Name() == "Ball" ? 0.498f : 0.5f;
            EXPECT_NEAR(lowest(*piece), expected, 1e-5f) << piece->Owner().Name() << " in layout " << layout;
        }
        pack.ResetState();
    }
}

TEST_F(SmallTrash, AnOwnerWithoutHeapsSaysSo) {
    // Declared before Spawn, so that it is already in place when the owner reports the error.
    const ExpectedError error("SmallTrashLogic: No small trash packs found in children!");
    Spawn(R"({"components": {"SmallTrashLogic": {},
        "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
    RunSeconds(0.2f);
}

}  // namespace
}  // namespace fernwick::test
