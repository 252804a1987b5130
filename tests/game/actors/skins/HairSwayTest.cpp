#include "engine/render/renderers/MeshRenderer.h"
#include "support/render/PictureTest.h"

namespace engine::test {
namespace {

/// The skin shader's hair, drawn head-on: a triangle of hair-tinted vertices, and the head a sphere round the origin.
class HairSwayTest : public PictureTest {
protected:
    HairSwayTest() {
        material = Assets::Load<Material>("materials/people/skin")->Clone();
        material->SetColor("_EmissionColor", Color(1, 1, 1, 1));
        material->SetMatrix("_HairCapsuleFrame", Mat4(1));
        material->SetVector("_HairCapsuleAxis", {0, 1, 0, 0});
        material->SetFloat("_HairCapsuleHeight", 0);
        material->SetFloat("_HairSwayMax", 1);
        SceneObject& object = SceneObject::Create("Hair");
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.SetSharedMesh(mesh);
    }

    /// Tinted as hair, which the shader tells by the tint's slot; corners clockwise, to face the camera.
    void Triangle(std::array<Vec3, 3> corners) const {
        mesh->Edit().Write(VertexAttribute::Position, corners);
        mesh->Edit().Write(VertexAttribute::Normal, std::array{Vec3(0, 0, -1), Vec3(0, 0, -1), Vec3(0, 0, -1)});
        mesh->Edit().Write(VertexAttribute::Color, std::array{Vec4(1), Vec4(1), Vec4(1)});
        mesh->Edit().Write(VertexAttribute::TexCoord2, std::array{Vec2(2, 0), Vec2(2, 0), Vec2(2, 0)});
        mesh->Edit().SetIndices(std::array<uint16_t, 3>{0, 1, 2});
        mesh->RecalculateBounds();
    }
    bool Drawn(Vec3 point) const { return !Shows(At(point), Color::Black); }

    Asset<Material> material;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

TEST_F(HairSwayTest, HairInsideTheHeadIsPushedOutToItsSurface) {
    Triangle({Vec3(-0.3f, -0.3f, 0), Vec3(0, 0.3f, 0), Vec3(0.3f, 0, 0)});
    material->SetFloat("_HairCapsuleRadius", 0);
    EXPECT_TRUE(Drawn({0, 0, 0}));
    EXPECT_FALSE(Drawn({0.5f, 0.2f, 0})) << "without a head, where it lies";

    material->SetFloat("_HairCapsuleRadius", 1);
    EXPECT_TRUE(Drawn({0.5f, 0.2f, 0})) << "its corners out on the head's surface, a metre from the middle";
    EXPECT_FALSE(Drawn({1.1f, 0, 0})) << "and no further";
}

TEST_F(HairSwayTest, HairFarOffTheHeadLagsBehindItAndHairOnItStays) {
    // A tail standing well off a head of 0.6 m, and a strand lying on the head.
    material->SetFloat("_HairCapsuleRadius", 0.6f);
    material->SetVector("_HairShakeOffset", {0, 0.5f, 0, 0});
    Triangle({Vec3(1, -0.3f, 0), Vec3(1.3f, 0.3f, 0), Vec3(1.6f, -0.3f, 0)});
    EXPECT_FALSE(Drawn({1.3f, 0.1f, 0})) << "the head moves up, so the tail hangs half a metre lower";
    EXPECT_TRUE(Drawn({1.3f, -0.5f, 0}));

    Triangle({Vec3(-0.4f, 0.45f, 0), Vec3(0, 0.62f, 0), Vec3(0.4f, 0.45f, 0)});
    EXPECT_TRUE(Drawn({0, 0.52f, 0})) << "the strand on the head stays";
}

}  // namespace
}  // namespace engine::test
