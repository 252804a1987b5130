/*
 * Spawns a guest's head with HairGrowRotation, lets two frames run, then calls Process by hand and
 * reads what it wrote into the material of Mesh_LOD0. The head's capsule is expected with or
 * without fake physics, the shake offset with it alone.
 */
#include "engine/scene/Time.h"
#include "game/actors/skins/hair/HairGrowRotation.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

/// A mannequin whose hair is its own mesh, with the capsule a little above the head.
class HairGrowRotationTest : public test::EngineTest {
protected:
    // The flag fills useFakePhysic through the single pair of braces, which fmt prints as true or
    // false, both valid JSON. The doubled braces come out as single ones.
    static SceneObject& Head(bool sways) {
        return Spawn(fmt::format(R"({{"model": "models/people/guests/tourist", "position": [1, 0, 2],
        "components": {{"Animator": {{"controller": {{"layers": {{"Base": {{"states": {{
            "Idle": "clips/people/idles#Idle"}}}}}}}}}},
            "HairGrowRotation": {{"animator": ".", "renderer": "Mesh_LOD0", "offset": [0, 0.1, 0], "radius": 0.15,
                                  "useFakePhysic": {}, "shakeLerpSpeed": 10}}}},
        "children": {{"Mesh_LOD0": {{"components": {{"SkinnedMeshRenderer": {{"material": {{"base": "materials/toon"}}}}}}}}}}}})",
                                 sways));
    }
};

TEST_F(HairGrowRotationTest, GivesTheHairItsHeadAsACapsuleAndSwaysOnlyWhenAsked) {
    SceneObject& still = Head(false);
    RunFrames(2);
    const Ref<SkinnedMeshRenderer> hair = still.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    const SceneObject& root = *hair->Bones()[0];
    const SceneObject& head = *still.Find("**/Head");
    still.GetComponent<HairGrowRotation>()->Process();
    const Material& material = *hair->SharedMaterial();
    // The offset is in head space, so the expected point goes from the head to the world and then
    // into the space of the hair's first bone. The model stands off the origin to keep those
    // spaces apart.
    EXPECT_TRUE(test::Near(Vec3(material.GetVector("_HairCapsulePoint")),
                           root.InverseTransformPoint(head.TransformPoint({0, 0.1f, 0}))));
    EXPECT_EQ(material.GetFloat("_HairCapsuleRadius"), 0.15f);
    EXPECT_EQ(material.GetVector("_HairShakeOffset"), Vec4(0));

    SceneObject& swaying = Head(true);
    RunFrames(2);
    swaying.GetComponent<HairGrowRotation>()->Process();
    const Ref<SkinnedMeshRenderer> other = swaying.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_GT(Length(Vec3(other->SharedMaterial()->GetVector("_HairShakeOffset"))), 0.1f)
        << "the first frames see the head's whole distance from the root as movement";
}

}  // namespace
}  // namespace fernwick
