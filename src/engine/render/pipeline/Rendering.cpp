/*
 * Passes calls on to the one RenderSystem, which holds the settings, globals, passes and counts,
 * so nothing is kept here between calls. Screenshot and Picture draw into a texture of their own
 * and read it back before they return. BuildFirstFramesAhead goes round the system: it turns the
 * listed ways into shader sources and hands them to threads.
 */
#include "engine/render/pipeline/Rendering.h"

#include "engine/assets/Schema.h"
#include "engine/platform/Device.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/DrawingAhead.h"
#include "engine/render/pipeline/RenderSystem.h"
#include "engine/scene/Engine.h"

namespace engine {

void RenderSettings::Describe(Schema<RenderSettings>& schema) {
    schema.Field("renderScale", &RenderSettings::renderScale)
        .Field("samples", &RenderSettings::samples)
        .Field("glowStrength", &RenderSettings::glowStrength)
        .Field("detailBias", &RenderSettings::detailBias)
        .Field("filterEdgesInSoftware", &RenderSettings::filterEdgesInSoftware)
        .Field("maxLights", &RenderSettings::maxLights);
}

namespace Rendering {
namespace {

RenderSystem& TheSystem() { return GetSystem<RenderSystem>(); }

}  // namespace

RenderSettings& Settings() { return TheSystem().settings; }

PropertyBlock& Globals() { return TheSystem().globals; }

void AddPass(RenderPass& pass) { TheSystem().AddPass(pass); }

void RemovePass(RenderPass& pass) { TheSystem().RemovePass(pass); }

std::vector<Ref<RenderPass>> Passes() {
    std::vector<Ref<RenderPass>> passes = TheSystem().Passes();
    // The system's list keeps a null for a pass that has gone until the next AddPass or
    // RemovePass, so the copy is cleared of them.
    std::erase(passes, nullptr);
    return passes;
}

Ref<RenderPass> FindPass(std::string_view name) {
    for (const Ref<RenderPass>& pass : TheSystem().Passes()) {
        if (pass && pass->Name() == name) return pass;
    }
    return nullptr;
}

void Execute(const CommandBuffer& commands) { TheSystem().Execute(commands); }

void WarmUp(const Material& material) {
    // GetDevice makes the device at its first call, so the test must come first to keep a run that
    // does not draw from making one.
    if (Engine::Current().DrawsMainCamera()) TheSystem().GetDevice().WarmUp(material);
}

void PrepareEachScene(bool prepare) { TheSystem().prepareScenes = prepare; }

Bitmap Screenshot() {
    TheSystem().stats.Restart();
    const Vec2i size = Engine::Current().ScreenSize();
    const RenderTexture screen({.width = size.x, .height = size.y, .depth = true});
    TheSystem().DrawScreen(&screen);
    // Nothing shows through a screen, whatever alpha the overlays leave in it.
    Bitmap picture = screen.Read();
    // Four bytes a pixel with alpha last: a picture of two pixels has 8 bytes, and those at 3 and
    // 7 are set.
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}

Bitmap Picture(Camera& camera, Vec2i size) {
    TheSystem().stats.Restart();
    const RenderTexture picture({.width = size.x, .height = size.y});
    // Drawn at full scale, where Screenshot follows the renderScale setting.
    TheSystem().DrawCamera(camera, picture);
    return picture.Read();
}

bool LitAlike(const Bounds& whole, const Bounds& part) { return TheSystem().Lights().LitAlike(whole, part); }

bool FillsInSoftware() { return TheSystem().GetDevice().IsSoftware(); }

void BuildFirstFramesAhead() {
    std::vector<gl::DrawingAhead::Way> ways;
    for (const gl::WayOfDrawing& way : Assets::Load<gl::FirstFrameWays>(FirstFrameWaysAddress)->ways) {
        const Asset<Shader> shader = Assets::Load<Shader>(way.shader);
        KeywordMask keywords = 0;
        bool known = true;
        for (const std::string& keyword : way.keywords) {
            const KeywordMask bit = shader->Keyword(keyword);
            // One missing keyword rules out the whole way, even if later ones are found: bits 1, 0
            // and 4 leave known false.
            known = known && bit != 0;
            keywords |= bit;
        }
        // A keyword that the shader has lost would build a variant that nothing draws.
        if (known) ways.push_back({way, shader->Defines(keywords) + shader->Text()});
    }
    // A quarter of the cores, and four at most: the load keeps others busy, and each way being built holds some ten
    // megabytes of its compiler's while the load holds its most.
    const char* asked = std::getenv("FERNWICK_AHEAD_THREADS");
    // Whole division, so 2 cores give 0, raised to 1, 12 give 3, and 32 give 8, cut to 4. A number
    // from the environment is not clamped.
    const int threads = asked ? std::atoi(asked) : Clamp(engine::Device::ProcessorCount() / 4, 1, 4);
    gl::DrawingAhead::Start(std::move(ways), threads);
}

void RecordWays(bool recording) { TheSystem().GetDevice().RecordWays(recording); }

const std::vector<gl::WayOfDrawing>& RecordedWays() { return TheSystem().GetDevice().RecordedWays(); }

const RenderStats& Stats() { return TheSystem().stats; }

void CountDrawsByKind(bool enabled) {
    TheSystem().stats.countsByKind = enabled;
    // Emptied whether counting goes on or off, so that no counts from before the switch are left
    // among the new ones.
    TheSystem().stats.byKind.clear();
    TheSystem().stats.byMesh.clear();
}

}  // namespace Rendering
}  // namespace engine
