/*
 * Hands a set of texture coordinates to a mesh through one renderer and reads it back through
 * another renderer that shares that mesh. It then applies a set of the wrong size and checks that
 * the mesh is left without it.
 */
#include "engine/render/mesh/Primitives.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/skins/UVExpanderData.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using UVExpanderTest = test::EngineTest;

TEST_F(UVExpanderTest, PutsItsSetIntoTheSharedMeshOnlyWhenItFits) {
    const auto mesh = std::make_shared<Mesh>(Primitives::Quad());
    const int vertices = mesh->Contents().vertexCount;
    SceneObject& first = Spawn(R"({"components": {"MeshRenderer": {}, "UVExpander": {}}})");
    SceneObject& second = Spawn(R"({"components": {"MeshRenderer": {}}})");
    for (SceneObject* object : {&first, &second}) object->GetComponent<MeshRenderer>()->SetSharedMesh(mesh);
    EXPECT_FALSE(mesh->Contents().layout.Has(VertexAttribute::TexCoord2));

    auto data = std::make_shared<UVExpanderData>();
    std::vector<Vec2> uvs(static_cast<size_t>(vertices), Vec2(0.25f, 0.75f));
    data->SetUVs(2, uvs, 256);
    // The data goes in through the first object alone. Finding it at the last vertex by way of the
    // second shows that the shared mesh was filled, not a private copy.
    first.GetComponent<UVExpander>()->SetData(first.GetComponent<MeshRenderer>(), data);
    const Ref<MeshRenderer> other = second.GetComponent<MeshRenderer>();
    EXPECT_EQ(Vec2(other->SharedMesh()->Contents().Get(VertexAttribute::TexCoord2, vertices - 1)), Vec2(0.25f, 0.75f));

    // One coordinate fewer than the mesh has vertices, so Apply must not add channel 3.
    uvs.pop_back();
    data->SetUVs(3, uvs, 256);
    data->Apply(other.Get());
    EXPECT_FALSE(mesh->Contents().layout.Has(VertexAttribute::TexCoord3)) << "a set of another mesh is left out";
}

}  // namespace
}  // namespace fernwick
