/*
 * Dresses small actors made of primitives and checks what their renderers then show: palette
 * colours, earrings, a finger offset, and whole skins put together from lists of parts. Some
 * choices are random, so those tests either count over many draws or spawn actors until both
 * genders have come up. Where a list has a single entry, the result is known whichever way the
 * draw goes. Actors need their first frames before their modules are called or their renderers
 * read.
 */
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/skins/variation/SkinColorModule.h"
#include "game/actors/skins/variation/SkinEarringsModule.h"
#include "game/actors/skins/variation/SkinFingerOffset.h"
#include "game/actors/skins/variation/SkinModule.h"
#include "support/ExpectedError.h"
#include "support/Near.h"

namespace fernwick {
namespace {

class SkinVariationTest : public ActorsTest {
protected:
    // The reference lasts as long as the renderer or the asset store holds that material, so fetch
    // it again after anything that may replace it.
    static Material& MaterialOf(Actor& actor, std::string_view path, int slot = 0) {
        return *actor.Owner().Find(path)->GetComponent<Renderer>()->SharedMaterial(slot);
    }

    /// A body of one level, a head, and hair, beard and moustache groups, dressed from these lists.
    static Actor& Dressable(std::string_view lists) {
        // The lists go in as bare JSON members at the end of SkinModule, so they must come without
        // enclosing braces or a trailing comma. The palettes have one colour each, which makes the
        // picked colours predictable. Each group starts out with a cube, so a mesh that was
        // swapped can be told from one that was left.
        return NewActor(fmt::format(R"("Actor": {{}}, "BodyReferencesModule": {{"bodyLODGroup": "Body",
            "headLODGroup": "Head", "hairLODGroup": "Hair", "beardLODGroup": "Beard", "mustacheLODGroup": "Moustache",
            "leftEyeTransform": "Eye"}}, "SkinModule": {{"skinColorData": {{"colors": ["#C08060"]}},
            "hairColorData": {{"colors": ["#402010"]}}, "hairMaterial": "materials/toon",
            "maleBodySkinMaterial": "materials/toon", "femaleBodySkinMaterial": "materials/toon",
            "browTextures": ["textures/fixtures/glare"], "shaveTextures": ["textures/fixtures/glare"], {}}})",
                                    lists),
                        R"({"Eye": {},
            "Body": {"components": {"LodGroup": {"levels": [["Mesh"]]}}, "children": {"Mesh": {"components": {
                "SkinnedMeshRenderer": {"mesh": "primitives#cube", "materials": ["materials/unlit", "materials/unlit"]}}}}},
            "Head": {"components": {"LodGroup": {"levels": [["Mesh"]]}}, "children": {"Mesh": {"components": {
                "SkinnedMeshRenderer": {"mesh": "primitives#cube"}}}}},
            "Hair": {"components": {"LodGroup": {"levels": [["Mesh"]]}}, "children": {"Mesh": {"components": {
                "MeshRenderer": {"mesh": "primitives#cube"}}}}},
            "Beard": {"components": {"LodGroup": {"levels": [["Mesh"]]}}, "children": {"Mesh": {"components": {
                "SkinnedMeshRenderer": {"mesh": "primitives#cube"}}}}},
            "Moustache": {"components": {"LodGroup": {"levels": [["Mesh"]]}}, "children": {"Mesh": {"components": {
                "MeshRenderer": {"mesh": "primitives#cube"}}}}}})");
    }
};

TEST_F(SkinVariationTest, APaletteColoursEveryMaterialOfTheSkin) {
    Actor& actor = NewActor(R"("Actor": {}, "BodyReferencesModule": {"skinRenderers": ["A", "B"]},
        "SkinColorModule": {"skinColorData": {"colors": ["#C08060"]}})",
                            R"({"A": {"components": {"SkinnedMeshRenderer": {"mesh": "primitives#cube",
            "materials": ["materials/toon", "materials/unlit"]}}},
        "B": {"components": {"SkinnedMeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"}}}})");
    RunFrames();
    actor.GetModule<SkinColorModule>()->SetupColor();
    // Slot 1 of A and the second renderer are read, so colouring just the first material or the
    // first renderer would fail.
    EXPECT_EQ(MaterialOf(actor, "A", 1).GetColor("_BaseColor").ToHex(), "#C08060");
    EXPECT_EQ(MaterialOf(actor, "B").GetColor("_BaseColor").ToHex(), "#C08060");
}

TEST_F(SkinVariationTest, EarringsShowOnSomeAndAllPointsWearOneModel) {
    // The points start with cubes and the one earring is a sphere, so the mesh shows whether a
    // model was really put on.
    const auto wearer = [&](int chance) -> Actor& {
        return NewActor(fmt::format(R"("Actor": {{}}, "SkinEarringsModule": {{"chance": {},
            "earringsPoints": [{{"MeshRenderer": "L"}}, {{"MeshRenderer": "R"}}],
            "earrings": [{{"Mesh": "primitives#sphere", "Materials": ["materials/unlit"]}}]}})",
                                    chance),
                        R"({"L": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}}},
                            "R": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}}}})");
    };
    // A chance of 1 means one in one, so a single call is enough here.
    Actor& always = wearer(1);
    RunFrames();
    always.GetModule<SkinEarringsModule>()->SetupEarrings();
    for (const char* point : {"L", "R"}) {
        const Ref<MeshRenderer> renderer = always.Owner().Find(point)->GetComponent<MeshRenderer>();
        EXPECT_TRUE(renderer->IsEnabled());
        EXPECT_EQ(renderer->SharedMesh(), Assets::Load<Mesh>("primitives#sphere"));
    }

    Actor& sometimes = wearer(4);
    RunFrames();
    int worn = 0;
    for (int i = 0; i < 400; ++i) {
        sometimes.GetModule<SkinEarringsModule>()->SetupEarrings();
        const Ref<MeshRenderer> left = sometimes.Owner().Find("L")->GetComponent<MeshRenderer>();
        worn += left->IsEnabled();
        // Both ears must agree after each draw. A separate draw for each point would soon leave
        // one ear bare.
        EXPECT_EQ(left->IsEnabled(), sometimes.Owner().Find("R")->GetComponent<MeshRenderer>()->IsEnabled());
    }
    // One in four of 400 draws makes 100. The standard deviation is about 8.7, so a margin of 30
    // is some three and a half of them, and a correct module very rarely falls outside it.
    EXPECT_NEAR(worn, 100, 30);
}

TEST_F(SkinVariationTest, AFingerMovesByItsOffsetOnceWhateverTheAnimationLeavesIt) {
    SceneObject& hand = Spawn(R"({"components": {"SkinFingerOffset": {"fingers": [{"Transform": "Index",
        "Offset": [0, 0.01, 0]}]}}, "children": {"Index": {"position": [0.1, 0, 0]}}})");
    SceneObject& index = *hand.Find("Index");
    // Several frames run with nothing animating the finger. An offset added to its own result
    // would have reached 0.03 by now instead of 0.01.
    RunFrames(3);
    EXPECT_TRUE(engine::test::Near(index.LocalPosition(), Vec3(0.1f, 0.01f, 0)));
    // The new pose has no offset in it, so the component must notice the change and add the offset
    // again, on top of 0.2 and not of the old 0.1.
    index.SetLocalPosition({0.2f, 0, 0});  // As an animation would pose it.
    RunFrames();
    EXPECT_TRUE(engine::test::Near(index.LocalPosition(), Vec3(0.2f, 0.01f, 0)));
}

TEST_F(SkinVariationTest, APartByPartSkinMatchesHeadToBodyAndShavesOnlyMen) {
    // This text is passed to fmt as an argument, so its braces stay single, while those in the
    // format string below are doubled.
    const char* sphere = R"({"lods": [{"meshes": ["primitives#sphere"]}]})";
    const std::string parts = fmt::format(R"(
        "maleSkinMeshDatas": [{0}], "femaleSkinMeshDatas": [{0}],
        "maleHeadMeshDatas": [{{"lods": [{{"meshes": ["primitives#sphere"]}}], "headMaterials": ["materials/toon"],
                                "leftEyePosition": [0.03, 0.07, 0.1]}}],
        "femaleHeadMeshDatas": [{{"lods": [{{"meshes": ["primitives#sphere"]}}], "headMaterials": ["materials/toon"]}}],
        "maleHairMeshData": [{0}], "femaleHairMeshData": [{0}], "beardMeshData": [{0}], "mustacheMeshData": [{0}])",
                                          sphere);
    std::set<Gender> seen;
    // The gender is drawn for each actor, so more are spawned until both have been seen. At even
    // odds, twelve actors would all be alike about once in 2048 runs.
    for (int i = 0; i < 12 && seen.size() < 2; ++i) {
        Actor& actor = Dressable(parts);
        // Nothing calls the module here: the skin is put on during these first frames.
        RunFrames();
        const Ref<SkinModule> skin = actor.GetModule<SkinModule>();
        seen.insert(skin->Gender());
        // Slot 1 of the body holds the skin and slot 0 the clothes.
        Material& body = MaterialOf(actor, "Body/Mesh", 1);
        Material& head = MaterialOf(actor, "Head/Mesh");
        // Shaders are compared and not materials, so the check holds even if the renderer has a
        // copy of its own.
        EXPECT_EQ(MaterialOf(actor, "Body/Mesh", 0).GetShader(), Assets::Load<Material>("materials/unlit")->GetShader())
            << "a body without clothes of its own keeps slot 0";
        EXPECT_EQ(body.GetColor("_BaseColor"), head.GetColor("_BaseColor"));
        // The head carries the hair's colour in a property of its own, and it must match the
        // colour of the separate hair mesh.
        EXPECT_EQ(head.GetColor("_HairColor"), MaterialOf(actor, "Hair/Mesh").GetColor("_BaseColor"));
        EXPECT_EQ(actor.Owner().Find("Body/Mesh")->GetComponent<SkinnedMeshRenderer>()->SharedMesh(),
                  Assets::Load<Mesh>("primitives#sphere"));
        EXPECT_EQ(actor.Owner().Find("Beard/Mesh")->IsActiveSelf(), skin->IsMale());
        EXPECT_EQ(actor.Owner().Find("Moustache/Mesh")->IsActiveSelf(), skin->IsMale());
        // A woman's head must have no shave texture at all, though the module has one in its list.
        EXPECT_EQ(head.GetTexture("_ShaveTexture") != nullptr, skin->IsMale());
        if (skin->IsMale()) {
            // Only the male head data gives an eye position, so there is nothing to compare for a
            // woman.
            EXPECT_EQ(actor.Owner().Find("Eye")->LocalPosition(), Vec3(0.03f, 0.07f, 0.1f));
        }
    }
    // Without this, a run that met a single gender would pass with half of the checks untested.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SkinVariationTest, AVariantWithTheWrongNumberOfMeshesLeavesItsGroupAlone) {
    // The variant brings two meshes for a level that has one renderer. Both genders get it, so the
    // draw does not matter.
    const char* two = R"({"lods": [{"meshes": ["primitives#sphere", "primitives#sphere"]}]})";
    // This is declared before the actor exists, so it is already in place when the frames below
    // report the error.
    test::ExpectedError mismatch("Mesh count doesn't match.");
    Actor& actor = Dressable(fmt::format(R"("maleSkinMeshDatas": [{0}], "femaleSkinMeshDatas": [{0}])", two));
    RunFrames();
    // The cube is what the group started with, so neither of the two spheres was put on.
    EXPECT_EQ(actor.Owner().Find("Body/Mesh")->GetComponent<SkinnedMeshRenderer>()->SharedMesh(),
              Assets::Load<Mesh>("primitives#cube"));
    // Having no variants is treated differently from a mismatch: the part is hidden, and its cube
    // is not left showing.
    EXPECT_FALSE(actor.Owner().Find("Hair/Mesh")->IsActiveSelf()) << "no hair to wear";
}

}  // namespace
}  // namespace fernwick
