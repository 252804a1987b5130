#pragma once

#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/face/expressions/FaceBlendshapesModule.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/references/RagdollHitReciever.h"

namespace fernwick {

/// An actor with a face: two skinned meshes whose blend shapes are named as the test says, two eyes, a head that
/// takes blows and the hips half a metre below it.
class FaceTest : public ActorsTest {
protected:
    FaceTest() { Spawn(R"({"components": {"EyeTargets": {}, "EyeTargetsInstaller": {"eyeTargets": "."}}})"); }

    /// A cube whose shapes each lift its first corner.
    static Asset<Mesh> ShapedMesh(std::initializer_list<std::string_view> names) {
        auto mesh = std::make_shared<Mesh>(*Mesh::Load(AssetAddress::Parse("primitives#cube")));
        std::vector<BlendShape> shapes;
        for (const std::string_view name : names)
            shapes.push_back({std::string(name), {{0, Vec3(0, 0.1f, 0), Vec3(0)}}});
        mesh->SetBlendShapes(std::move(shapes));
        return mesh;
    }

    /// The modules go on the root, after the body's references.
    Actor& NewFace(std::string_view modules, std::string_view extraChildren = "") {
        Actor& actor = NewActor(fmt::format(R"("Actor": {{}}, "BodyReferencesModule": {{
                "skinRenderers": ["Face", "Body"], "leftEyeTransform": "Head/LeftEye",
                "rightEyeTransform": "Head/RightEye", "headPoint": "Head", "hipsPoint": "Hips",
                "headHitReciever": "Head"}}, {})",
                                            modules),
                                fmt::format(R"({{"Face": {{"components": {{"SkinnedMeshRenderer": {{}}}}}},
                "Body": {{"components": {{"SkinnedMeshRenderer": {{}}}}}}, "Hips": {{"position": [0, 1, 0]}},
                "Head": {{"position": [0, 1.5, 0], "children": {{
                    "LeftEye": {{"position": [-0.03, 0.05, 0.1]}}, "RightEye": {{"position": [0.03, 0.05, 0.1]}}}},
                    "components": {{"EyeTarget": {{"eyeTargetType": "Actors"}}, "RagdollHitReciever": {{}}}}}}{}}})",
                                            extraChildren));
        face = actor.Owner().Find("Face")->GetComponent<SkinnedMeshRenderer>();
        body = actor.Owner().Find("Body")->GetComponent<SkinnedMeshRenderer>();
        face->SetSharedMesh(ShapedMesh({"Blink_L", "Blink_R", "Smile", "Angry", "Sad", "smile"}));
        body->SetSharedMesh(ShapedMesh({"Smile", "Tits_Max"}));
        RunFrames(1);
        return actor;
    }

    static float WeightOf(const SkinnedMeshRenderer& renderer, std::string_view shape) {
        return renderer.BlendShapeWeight(renderer.BlendShapeIndex(shape));
    }

    Ref<SkinnedMeshRenderer> face;
    Ref<SkinnedMeshRenderer> body;
};

}  // namespace fernwick
