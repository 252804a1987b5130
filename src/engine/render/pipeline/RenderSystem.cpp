#include "engine/render/pipeline/RenderSystem.h"

#include <chrono>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/Memory.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/ColorGradePass.h"
#include "engine/render/pipeline/CommandRunner.h"
#include "engine/render/pipeline/PostProcessor.h"
#include "engine/render/pipeline/RenderScene.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/frame/Clock.h"
#include "engine/scene/loading/SceneLoader.h"
#include "engine/scene/objects/ComponentSearch.h"

namespace engine {
namespace {

constexpr int ReadDelayFrames = 2;
constexpr float SmallestRenderScale = 0.25f;
constexpr float LargestRenderScale = 2;
/// The software renderer has the allocator keep what it frees for the next frame, tens of megabytes that it takes and
/// frees again in every frame. But what is freed lies in holes all over the heap, and those that no frame since has
/// taken back stay resident too: tens of megabytes more in an evening, that nothing holds. Handing them all back takes
/// a millisecond or two, and what the next frames take again costs a page fault a page, so it is done only so often.
constexpr double GiveBackSeconds = 5;

RenderView ScreenView() {
    RenderView view;
    view.size = Max(Vec2(Engine::Current().ScreenSize()), Vec2(1));
    view.projection = Orthographic(0, view.size.x, 0, view.size.y, -view.size.y, view.size.y);
    view.frustum = Frustum::From(view.projection);
    return view;
}

/// Has the device link the program that each draw handed to it will be drawn with, as it would at the draw.
class AheadOfPlay final : public IDrawSink {
public:
    AheadOfPlay(gl::Device& device, const RenderScene& scene) : _device(device) {
        // Those switched off now too, such as a lamp that comes on with the evening's show.
        for (const Ref<Light>& light : FindComponents<Light>(Inactive::Include)) _lights.push_back(light.Get());
        _selector.GatherZones(scene);
    }

    void Draw(const DrawCall& draw) override {
        if (!draw.material || !draw.material->GetShader()) return;
        const gl::Device::LightsAhead reaching = LightsReaching(draw);
        _programs += _device.Prepare(draw, reaching);
        // Two draws of one mesh in one material may go as copies in one draw.
        if (draw.mesh && DrawQueue::MayGoAsCopies(draw, _device) && !_met.emplace(draw.mesh, draw.material).second) {
            static constexpr DrawInstance One;
            DrawCall copies = draw;
            copies.instances = {&One, 1};
            _programs += _device.Prepare(copies, reaching);
        }
    }

    int Programs() const { return _programs; }

private:
    /// As the draw will find them, but for whether they shine: a spot's cone that points away lights nothing.
    gl::Device::LightsAhead LightsReaching(const DrawCall& draw) const {
        gl::Device::LightsAhead reaching{.plain = false, .shaped = false};
        if (!draw.mesh) return reaching;
        const Bounds bounds = draw.mesh->LocalBounds().Transformed(draw.transform);
        for (const Light* light : _lights) {
            const LightSelector::Reach reach = _selector.WouldReach(*light, bounds);
            if (reach == LightSelector::Reach::Plain) reaching.plain = true;
            if (reach == LightSelector::Reach::Shaped) reaching.shaped = true;
        }
        return reaching;
    }

    gl::Device& _device;
    std::vector<const Light*> _lights;
    LightSelector _selector;
    std::set<std::pair<const Mesh*, const Material*>> _met;
    int _programs = 0;
};

}  // namespace

RenderSystem::RenderSystem()
    : settings(*Assets::Load<RenderSettings>("config/rendering")), _scene(GetSystem<RenderScene>()) {
    FrameLoop::Insert(Phase::FrameStart, "Rendering.Reads", this, &RenderSystem::DeliverReads);
    FrameLoop::Insert(Phase::Culling, "Rendering.Cull", this, &RenderSystem::Cull);
    FrameLoop::Insert(Phase::Drawing, "Rendering.Draw", this, &RenderSystem::Draw);
    FrameLoop::Insert(Phase::EndRender, "Rendering.Prepare", this, &RenderSystem::PrepareScene);
    Scenes::OnLoaded().Add(this, &RenderSystem::OnSceneLoaded);
}

RenderSystem::~RenderSystem() = default;

gl::Device& RenderSystem::GetDevice() {
    if (!_device) {
        auto device = std::make_unique<gl::Device>(globals, stats);
        _runner = std::make_unique<CommandRunner>(*device, globals, _lights);
        _postProcessor = std::make_unique<PostProcessor>(*device);
        _device = std::move(device);
        _nextGiveBack = Time::Real() + GiveBackSeconds;
        WarmUpDevice();
    }
    return *_device;
}

void RenderSystem::WarmUpDevice() {
    // A driver that builds each shader at its first draw, as the software renderer does, also loads and sets up its
    // compiler then, which takes tens of megabytes and a long frame. One copy into a pixel as the device is made gets
    // that done while the scene loads, not at the first picture or stroke in the middle of play.
    const gl::TargetScope scope(*_device);
    const RenderStats counted = stats;
    RenderTexture pixel({.width = 1, .height = 1});
    pixel.CopyFrom(Texture(Bitmap(1, 1), Sampling{.mipmaps = false}));
    stats = counted;
}

void RenderSystem::PrepareScene() {
    if (!std::exchange(_scenePending, false) || !prepareScenes) return;
    // After the first frame, so that what the scene's objects set up as they start is drawn as they set it.
    const auto start = std::chrono::steady_clock::now();
    AheadOfPlay ahead(GetDevice(), _scene);
    for (const Ref<Renderer>& renderer : FindComponents<Renderer>(Inactive::Include)) renderer->SubmitAhead(ahead);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Log::Info("Ahead of play: {} programs built in {:.0f} ms", ahead.Programs(), took.count());
}

void RenderSystem::AddPass(RenderPass& pass) {
    RemovePass(pass);
    const auto rank = [](const Ref<RenderPass>& other) { return std::pair(other->Point(), other->Order()); };
    _passes.emplace(std::ranges::upper_bound(_passes, rank(pass), {}, rank), pass);
}

void RenderSystem::RemovePass(RenderPass& pass) {
    std::erase_if(_passes, [&](const Ref<RenderPass>& other) { return !other || other == &pass; });
}

void RenderSystem::Execute(const CommandBuffer& commands) {
    GetDevice().SetDrawKind("Commands");
    _runner->Run(commands, ScreenView());
    _device->SetDrawKind({});
    _device->ReportErrors();
}

void RenderSystem::DrawScreen(const RenderTexture* texture) {
    gl::Device& device = GetDevice();
    const gl::TargetScope scope(device);
    for (size_t i = 0; i < _scene.cameras.size(); ++i) {
        if (_scene.cameras[i]->Target()) _scene.cameras[i]->Render();
    }
    const gl::Target screen{.texture = texture, .screen = true};
    if (const Ref<Camera> camera = Camera::Main()) {
        DrawView(camera->MakeView(), screen, Clamp(settings.renderScale, SmallestRenderScale, LargestRenderScale),
                 true);
    } else {
        ShowLastFrame();
        device.SetTarget(screen);
        device.Clear(Color::Black, false, false);
    }
    device.Clear(std::nullopt, true, true);
    RunPasses(PassPoint::Overlay, ScreenView());
    device.ReportErrors();
}

void RenderSystem::DrawCamera(Camera& camera, const RenderTexture& texture) {
    const gl::TargetScope scope(GetDevice());
    DrawView(camera.MakeView(texture.Size()), {&texture}, 1, false);
    _device->ReportErrors();
}

Bitmap RenderSystem::Read(const RenderTexture& texture, int layer) { return StartRead(texture, layer)->Take(); }

void RenderSystem::ReadAsync(const RenderTexture& texture, int layer, std::function<void(Bitmap)> onRead) {
    _reads.push_back({StartRead(texture, layer), std::move(onRead), Time::FrameCount() + ReadDelayFrames});
}

void RenderSystem::DeliverReads() {
    while (!_reads.empty() && _reads.front().dueFrame <= Time::FrameCount()) {
        const PendingRead read = std::move(_reads.front());
        _reads.pop_front();
        Bitmap pixels;
        Guarded("RenderTexture::ReadAsync", [&] { pixels = read.pixels->Take(); });
        Guarded("RenderTexture::ReadAsync", [&] { read.onRead(std::move(pixels)); });
    }
}

void RenderSystem::Cull() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const RenderView view = camera->MakeView();
    _scene.ChooseDetail(view, settings.detailBias);
    _scene.UpdateVisibility(view);
}

void RenderSystem::Draw() {
    stats.Restart();
    GiveBackFreedNowAndThen();
    RunPasses(PassPoint::Offscreen, ScreenView());
    if (_device) _device->ReportErrors();

    const Engine& engine = Engine::Current();
    if (!engine.DrawsMainCamera()) {
        ShowLastFrame();
        return;
    }
    const Vec2i size = engine.ScreenSize();
    if (!engine.GetWindow() && (!_windowlessScreen || Vec2i(_windowlessScreen->Size()) != size)) {
        _windowlessScreen =
            std::make_unique<RenderTexture>(RenderTextureSettings{.width = size.x, .height = size.y, .depth = true});
    }
    DrawScreen(engine.GetWindow() ? nullptr : _windowlessScreen.get());
    _lastFrameUnshown = true;
    // A software renderer fills the pixels on threads of its own, and the last of them, the screen's finishing and the
    // overlays, would keep the game waiting. They are left to fill while the next frame is worked out and set up, and
    // the frame is shown when the next one is about to finish the screen, which has to wait for its own pixels anyway.
    // A graphics card, or a frame after which the scene is replaced, is shown at once; so is a scene's first, since
    // nothing of it is on the screen yet, and the next frame can take long, building the software renderer's code for
    // whatever first comes into sight then, such as the views that cameras draw into textures.
    const auto* loader = FindSystem<SceneLoader>();
    const double sceneLoadedAt = Engine::Current().GetClock().sceneLoadedAt;
    const bool firstOfScene = _shownSceneLoadedAt != sceneLoadedAt;
    if (!_device->IsSoftware() || firstOfScene || (loader && loader->ChangesAfterThisFrame())) ShowLastFrame();
    _shownSceneLoadedAt = sceneLoadedAt;
}

void RenderSystem::ShowLastFrame() {
    if (!std::exchange(_lastFrameUnshown, false)) return;
    if (Window* window = Engine::Current().GetWindow()) {
        window->Present();
    } else {
        // Presenting would wait too; without that, frames would pile up in the driver.
        _device->Finish();
    }
}

void RenderSystem::GiveBackFreedNowAndThen() {
    if (!_device || !_device->IsSoftware() || Time::Real() < _nextGiveBack) return;
    _nextGiveBack = Time::Real() + GiveBackSeconds;
    Memory::GiveBackFreed();
}

void RenderSystem::DrawView(const RenderView& view, const gl::Target& destination, float scale, bool toScreen) {
    gl::Device& device = GetDevice();
    _scene.ChooseDetail(view, settings.detailBias);
    _lights.Prepare(_scene, view, settings.maxLights);
    _queue.Begin(view.position);
    _scene.Collect(view, _queue);
    _queue.Sort();

    const Color background = view.camera->Background();
    const bool keepsAlpha = background.a < 1;
    _postProcessor->Begin(view.size, scale, settings);
    device.Clear(background, true, true);
    _runner->SetView(view);
    _runner->SetGlowInAlpha(!keepsAlpha);
    RunPasses(PassPoint::BeforeOpaques, view);
    _queue.Flush(RenderQueue::LastOpaque, device, _lights);
    RunPasses(PassPoint::AfterOpaques, view);
    _queue.Flush(std::numeric_limits<int>::max(), device, _lights);
    RunPasses(PassPoint::AfterTransparents, view);
    _runner->SetGlowInAlpha(false);
    device.SetDrawKind("PostProcessing");
    // The glow waits for this frame's pixels, and so for the last frame's too: it costs nothing to show that first.
    if (toScreen) ShowLastFrame();
    _postProcessor->Finish(destination, keepsAlpha ? std::nullopt : std::optional(settings.glowStrength),
                           ActiveGrade());
    device.SetDrawKind({});
}

const ColorGradePass* RenderSystem::ActiveGrade() const {
    for (const Ref<RenderPass>& pass : _passes) {
        if (pass && pass->IsActive())
            if (const auto* grade = dynamic_cast<const ColorGradePass*>(pass.Get())) return grade;
    }
    return nullptr;
}

void RenderSystem::RunPasses(PassPoint point, const RenderView& view) {
    // A pass may add or remove others.
    _runningPasses = _passes;
    for (size_t i = 0; i < _runningPasses.size(); ++i) {
        RenderPass* pass = _runningPasses[i];
        if (!pass || pass->Point() != point || !pass->IsActive()) continue;
        Guarded(pass->Name(), [&] {
            _commands.Clear();
            pass->Record(_commands, view);
            if (_commands.IsEmpty()) return;
            GetDevice().SetDrawKind(pass->Name());
            _runner->Run(_commands, view);
            _device->SetDrawKind({});
        });
    }
}

std::unique_ptr<gl::Readback> RenderSystem::StartRead(const RenderTexture& texture, int layer) {
    const gl::TargetScope scope(GetDevice());
    _device->SetTarget({&texture, layer});
    return std::make_unique<gl::Readback>(texture.Size());
}

}  // namespace engine
