#pragma once

#include <deque>
#include <optional>

#include "engine/render/lighting/LightSelector.h"
#include "engine/render/material/PropertyBlock.h"
#include "engine/render/pipeline/DrawQueue.h"
#include "engine/render/pipeline/RenderPass.h"
#include "engine/render/pipeline/RenderSettings.h"
#include "engine/render/pipeline/RenderStats.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/scene/System.h"

namespace engine {

class CommandRunner;
class ColorGradePass;
class PostProcessor;
class RenderScene;
namespace gl {
class Readback;
struct Target;
}  // namespace gl

/// Culls and draws each frame. Nothing touches the graphics device until there is something to draw, so a run without
/// a window pays only for culling. Code outside the module uses `Rendering`.
class RenderSystem final : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    RenderSettings settings;
    PropertyBlock globals;
    RenderStats stats;

    gl::Device& GetDevice();

    void AddPass(RenderPass& pass);
    void RemovePass(RenderPass& pass);
    const std::vector<Ref<RenderPass>>& Passes() const { return _passes; }

    void Execute(const CommandBuffer& commands);
    /// The cameras with targets, the main camera and the overlays. A null texture stands for the window.
    void DrawScreen(const RenderTexture* texture);
    void DrawCamera(Camera& camera, const RenderTexture& texture);

    /// The lights of the view being drawn, as its passes find them.
    const LightSelector& Lights() const { return _lights; }

    /// Whether each scene, at the end of its first frame, has the device link the programs that its renderers will
    /// draw with, so that none is linked in the middle of play.
    bool prepareScenes = false;

    Bitmap Read(const RenderTexture& texture, int layer);
    void ReadAsync(const RenderTexture& texture, int layer, std::function<void(Bitmap)> onRead);

private:
    struct PendingRead {
        std::unique_ptr<gl::Readback> pixels;
        std::function<void(Bitmap)> onRead;
        int dueFrame = 0;
    };

    void DeliverReads();
    void Cull();
    void Draw();
    void WarmUpDevice();
    void OnSceneLoaded() { _scenePending = true; }
    void PrepareScene();
    void DrawView(const RenderView& view, const gl::Target& destination, float scale, bool toScreen);
    /// Waits for the last frame's picture and shows it, unless that has been done.
    void ShowLastFrame();
    /// Hands back to the system, every few seconds, the memory that the software renderer keeps free between frames.
    void GiveBackFreedNowAndThen();
    void RunPasses(PassPoint point, const RenderView& view);
    /// The first grade that is switched on, or null.
    const ColorGradePass* ActiveGrade() const;
    std::unique_ptr<gl::Readback> StartRead(const RenderTexture& texture, int layer);

    RenderScene& _scene;
    /// Ahead of whatever holds objects of the device, so that it outlives them.
    std::unique_ptr<gl::Device> _device;
    std::unique_ptr<CommandRunner> _runner;
    std::unique_ptr<PostProcessor> _postProcessor;
    std::unique_ptr<RenderTexture> _windowlessScreen;
    bool _lastFrameUnshown = false;
    /// When the scene whose frame was last drawn was loaded, of game time; none before the first frame.
    std::optional<double> _shownSceneLoadedAt;
    double _nextGiveBack = 0;    ///< Of real time.
    bool _scenePending = false;  ///< A scene has been loaded whose first frame has not ended yet.
    std::deque<PendingRead> _reads;

    std::vector<Ref<RenderPass>> _passes;
    std::vector<Ref<RenderPass>> _runningPasses;
    CommandBuffer _commands;
    DrawQueue _queue;
    LightSelector _lights;
};

}  // namespace engine
