/*
 * Checks that a dancer is dressed at random from a pool of costumes. The costumes are content
 * files that must be written before the randomizer naming them is spawned; their meshes then load
 * over some frames, and a draw has an effect only once the randomizer is ready. Tests read the
 * outcome from the meshes on her renderers. Failures of loading are provoked with files that point
 * at things which do not exist.
 */
#include "engine/render/material/Material.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/player/pause/GamePauseService.h"
#include "game/vip/skins/DancerSkinRandomizer.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

/// What the club's own service installer would give the dancer.
struct CostumeTestServicesInstaller final : Installer {
    static void Describe(Schema<CostumeTestServicesInstaller>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override { services.BindNew<GamePauseService>().OnRequest(); }
};

/// A dancer with a body of two detail levels, and costumes told apart by their meshes.
class DancerSkinRandomizerTest : public test::EngineTest {
protected:
    DancerSkinRandomizerTest() {
        // Spawned ahead of any dancer, so that the services are there when her components ask for
        // them.
        Spawn(R"({"components": {"CostumeTestServicesInstaller": {}}, "children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Navigation": null, "Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"}}})");
        Spawn(R"({"tag": "MainCamera", "layer": "Player", "components": {"Camera": {}}})");
        const std::array meshes{"cube", "cylinder", "disc"};
        for (size_t i = 0; i < meshes.size(); ++i) {
            // Costume 0 is the cube, 1 the cylinder and 2 the disc, with the same mesh for both
            // levels. The body starts as a sphere, which no costume uses, so an unchanged look can
            // be told from a drawn one.
            WriteContent(fmt::format("config/costume{}.json", i),
                         fmt::format(R"({{"type": "ActorSkin", "Gender": "Female",
                "LODReferences": ["primitives#{0}", "primitives#{0}"], "RuntimeMaterial": "materials/toon"}})",
                                     meshes[i]));
        }
    }

    /// A dancer of her own beside it.
    DancerSkinRandomizer& Randomizer(std::string_view pool) {
        // The pool is pasted into a JSON array as it is, so it must consist of quoted addresses
        // with commas between them.
        SceneObject& root = Spawn(fmt::format(R"({{"children": {{
            "Dancer": {{"components": {{"ObjectContext": {{}}, "Actor": {{}},
                "BodyReferencesModule": {{"leftEyeTransform": "Eyes/L", "rightEyeTransform": "Eyes/R"}},
                "ActorSkinModule": {{"lodRenderers": ["Near", "Far"], "cullingGroupElement": "."}}, "CullingGroupElement": {{}}}},
                "children": {{"Eyes": {{"children": {{"L": {{}}, "R": {{}}}}}},
                "Near": {{"components": {{"SkinnedMeshRenderer": {{"mesh": "primitives#sphere", "material": "materials/toon"}}}}}},
                "Far": {{"components": {{"SkinnedMeshRenderer": {{"mesh": "primitives#sphere", "material": "materials/toon"}}}}}}}}}},
            "Costumes": {{"components": {{"DancerSkinRandomizer": {{"module": "../Dancer:ActorSkinModule", "skinPool": [{}]}}}}}}}}}})",
                                              pool));
        // Points at the latest dancer; after a second call the checks of what is worn speak of her
        // and no longer of the first.
        module = root.Find("Dancer")->GetComponent<ActorSkinModule>();
        return *root.Find("Costumes")->GetComponent<DancerSkinRandomizer>();
    }
    /// The primitive that a level of detail wears.
    std::string Worn(size_t level = 0) const {
        // Meshes are compared by identity, which works because loading an address again yields the
        // same asset the renderer was given.
        for (const char* name : {"sphere", "cube", "cylinder", "disc"}) {
            const std::string address = fmt::format("primitives#{}", name);
            if (module->LodRenderers()[level]->SharedMesh() == Assets::Load<Mesh>(address)) return address;
        }
        return "something else";
    }

    Ref<ActorSkinModule> module;
};

TEST_F(DancerSkinRandomizerTest, EachDrawDressesHerInACostumeOfThePoolOnceItIsLoaded) {
    DancerSkinRandomizer& costumes = Randomizer(R"("config/costume0", "config/costume1", "config/costume2")");
    costumes.Randomize();
    EXPECT_EQ(Worn(), "primitives#sphere") << "not before the costumes are loaded";
    // Being ready does not dress her; it takes another draw, and the loop below starts with one.
    ASSERT_TRUE(RunUntil([&] { return costumes.IsReady(); }));

    std::map<std::string, int> worn;
    int twiceRunning = 0;
    std::string last;
    // If the three are equally likely, the chance that 60 draws miss one of them, or bring no
    // repeat, is below one in a billion, so these checks do not fail by bad luck.
    for (int draw = 0; draw < 60; ++draw) {
        costumes.Randomize();
        // The first draw is compared with an empty string, which is no mesh's address, and so
        // cannot count as a repeat.
        twiceRunning += Worn() == last;
        last = Worn();
        ++worn[last];
        EXPECT_EQ(Worn(1), last) << "the far level too";
        EXPECT_FALSE(module->IsMale());
    }
    EXPECT_EQ(worn.size(), 3u) << "every costume comes up";
    EXPECT_GT(twiceRunning, 0) << "each draw is its own: the same may come twice";
    EXPECT_TRUE(costumes.LastSkin());
}

TEST_F(DancerSkinRandomizerTest, ACostumeThatFailsToLoadLeavesHerLookAndAFailedMaterialOnlyItsColours) {
    WriteContent("config/broken.json", R"({"type": "ActorSkin", "LODReferences": ["primitives#nothing"]})");
    DancerSkinRandomizer* broken = nullptr;
    {
        // The expected errors must be alive while the messages are logged, so the frames in which
        // loading fails run inside this block. The pointer is declared outside because the dancer
        // is examined afterwards.
        test::ExpectedError failed("[DancerSkinRandomizer] Batch load of LOD meshes failed");
        test::ExpectedError notThere("there is no primitive \"nothing\"");
        // The first costume is sound, but the meshes are loaded as one batch: a single failure
        // keeps the whole pool from becoming ready.
        broken = &Randomizer(R"("config/costume0", "config/broken")");
        RunFrames(10);
    }
    EXPECT_FALSE(broken->IsReady());
    broken->Randomize();
    EXPECT_EQ(Worn(), "primitives#sphere") << "she keeps her look";

    // Here the mesh exists and the material does not. That is reported, yet the costume still
    // counts as loaded, so this time readiness can be waited for.
    WriteContent("config/unpainted.json", R"({"type": "ActorSkin", "LODReferences": ["primitives#cube"],
        "RuntimeMaterial": "materials/nothing"})");
    DancerSkinRandomizer* unpainted = nullptr;
    {
        test::ExpectedError failed("[DancerSkinRandomizer] Failed to load RuntimeMaterial for 'unpainted'");
        test::ExpectedError notThere("materials/nothing");
        unpainted = &Randomizer(R"("config/unpainted")");
        ASSERT_TRUE(RunUntil([&] { return unpainted->IsReady(); }));
    }
    unpainted->Randomize();
    EXPECT_EQ(Worn(), "primitives#cube") << "worn without a material of its own";
}

}  // namespace
}  // namespace fernwick
