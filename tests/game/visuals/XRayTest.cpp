#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/renderers/Renderer.h"
#include "game/visuals/xray/XRayRenderObjectsPass.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

using namespace engine;
using namespace engine::test;

/// A guest of three levels of detail, seen in perspective by the main camera, as the x-ray glasses' pass records it.
class XRay : public PictureTest {
protected:
    XRay() {
        camera->SetOrthographic(false);
        guest = &Spawn(R"({"model": "models/people/guests/tourist", "rotation": [0, 180, 0],
            "components": {"LodGroup": {"distances": [7, 12]}, "XRayRenderObject": {}}})");
    }

    /// The names of the objects whose renderers the pass draws, with the guest that far before the camera.
    std::vector<std::string> DrawnAt(float distance) {
        guest->SetPosition({0, -1, camera->Owner().Position().z + distance});
        Rendering::Screenshot();
        CommandBuffer commands;
        XRayRenderSystem::Instance().Pass().Record(commands, camera->MakeView());
        std::vector<std::string> drawn;
        for (const CommandBuffer::Command& command : commands.Commands()) {
            if (const auto* draw = std::get_if<CommandBuffer::RendererCommand>(&command))
                drawn.emplace_back(draw->renderer->Owner().Name());
        }
        return drawn;
    }

    SceneObject* guest = nullptr;
};

TEST_F(XRay, DrawsEachGuestOnceAtTheLevelOfDetailThatTheViewShows) {
    const struct {
        float distance;
        std::vector<std::string> drawn;
    } cases[] = {
        {4, {"Mesh_LOD0"}}, {9.5f, {"Mesh_LOD1"}}, {16, {"Mesh_LOD2"}}, {XRayRenderObjectsPass::MaxDistance + 3, {}},
        {-3, {}},  // behind the camera
    };
    for (const auto& [distance, drawn] : cases) EXPECT_EQ(DrawnAt(distance), drawn) << distance << " m off";
}

}  // namespace
}  // namespace fernwick
