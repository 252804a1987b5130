/*
 * Checks that an actor draws one eye colour from its data, or none when the data is empty, and
 * that a colour can be set on an iris renderer when asked.
 */
#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/eyes/EyesColorModule.h"

namespace fernwick {
namespace {

class EyesColorTest : public FaceTest {};

TEST_F(EyesColorTest, DrawsOneOfItsColoursAndTintsAnIrisOnRequest) {
    WriteContent("config/test_irises.json",
                 R"({"type": "EyesColorData", "colors": ["#3a6bd1", "#5b3a1e", "#2f8a4a"]})");
    Actor& actor = NewFace(R"("EyesColorModule": {"eyesColorData": "config/test_irises"})",
                           R"(, "Iris": {"components": {"MeshRenderer": {"mesh": "primitives#sphere",
                                                                         "material": "materials/unlit"}}})");
    const EyesColorModule& module = *actor.GetModule<EyesColorModule>();
    // The draw is random, so only its range can be checked: three colours allow 0, 1 or 2.
    EXPECT_GE(module.ColorIndex(), 0);
    EXPECT_LT(module.ColorIndex(), 3);

    MeshRenderer& iris = *actor.Owner().Find("Iris")->GetComponent<MeshRenderer>();
    // The renderer's own material goes into the shared slot first, because the tint is read back
    // through that slot below.
    iris.SetSharedMaterial(iris.OwnMaterial());
    module.SetIrisColor(iris, Color(0.2f, 0.4f, 0.8f, 1));
    EXPECT_EQ(iris.SharedMaterial()->GetColor(std::string(EyesColorModule::IRIS_COLOR)), Color(0.2f, 0.4f, 0.8f, 1));
}

TEST_F(EyesColorTest, WithoutColoursNothingIsDrawn) {
    WriteContent("config/test_irises.json", R"({"type": "EyesColorData"})");
    Actor& actor = NewFace(R"("EyesColorModule": {"eyesColorData": "config/test_irises"})");
    // An index of -1 means that no colour was drawn, so it must be checked before it is used to
    // look one up.
    EXPECT_EQ(actor.GetModule<EyesColorModule>()->ColorIndex(), -1);
}

}  // namespace
}  // namespace fernwick
