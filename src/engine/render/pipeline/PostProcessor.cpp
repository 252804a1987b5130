/*
 * Gives a camera's scene a buffer to be drawn into, then writes it to its destination with glow,
 * edge filtering and grading as asked. Begin finds or makes a set of buffers and puts it at the
 * front of the list; Finish reads that front set, so a Begin must come before it. The glow is made
 * between the two, in small buffers, and every draw shares one property block.
 */
#include "engine/render/pipeline/PostProcessor.h"

#include "engine/render/pipeline/ColorGradePass.h"

namespace engine {
namespace {

/// The screen, and a second camera or two.
constexpr size_t KeptBufferSets = 3;
/// Rows of the two glow buffers. Fixed, so that the halo covers the same share of the picture at any resolution.
constexpr int NearGlowHeight = 180;
constexpr int FarGlowHeight = 60;

const PropertyId MainTexId("_MainTex");
const PropertyId GlowTexId("_GlowTex");
const PropertyId StepId("_Step");
const PropertyId GlowStrengthId("_GlowStrength");

RenderTextureSettings Shrunk(Vec2i size, int height) {
    // Never enlarges: 1920x1080 at 180 rows becomes 320x180, while a scene 100 rows high keeps its
    // size.
    height = Min(height, size.y);
    return {.width = Max(size.x * height / size.y, 1), .height = height};
}

Asset<Material> WithKeyword(std::string_view shader, std::string_view keyword) {
    const Asset<Material> material = Material::Create(shader);
    material->EnableKeyword(keyword);
    return material;
}

}  // namespace

PostProcessor::Buffers::Buffers(Vec2i size, int samples)
    : shape(size, samples),
      scene({.width = size.x, .height = size.y, .depth = samples == 1}),
      nearGlow(Shrunk(size, NearGlowHeight)),
      nearScratch(Shrunk(size, NearGlowHeight)),
      farGlow(Shrunk(size, FarGlowHeight)),
      farScratch(Shrunk(size, FarGlowHeight)) {}

PostProcessor::PostProcessor(gl::Device& device)
    : _device(device),
      _extract(WithKeyword("shaders/glow", "EXTRACT")),
      _blur(Material::Create("shaders/glow")),
      _blurAndAdd(WithKeyword("shaders/glow", "ADD_FAR_GLOW")),
      _compose(Material::Create("shaders/compose")) {}

void PostProcessor::Begin(Vec2 viewSize, float scale, const RenderSettings& settings) {
    const Vec2i size = glm::max(Vec2i(glm::round(viewSize * scale)), 1);
    _filtersEdges = settings.samples > 1 && settings.filterEdgesInSoftware && _device.IsSoftware();
    // The inner Max keeps the upper bound from falling below the lower one if the device reports
    // no samples.
    const int samples = _filtersEdges ? 1 : Clamp(settings.samples, 1, Max(_device.MaxSamples(), 1));
    const auto found = std::ranges::find(_buffers, Vec3i(size, samples), &Buffers::shape);
    if (found == _buffers.end()) {
        // The back holds the set unused for longest, since each use moves a set to the front.
        if (_buffers.size() == KeptBufferSets) _buffers.pop_back();
        _buffers.emplace_front(size, samples);
    } else {
        _buffers.splice(_buffers.begin(), _buffers, found);
    }
    Buffers& buffers = _buffers.front();
    _device.SetTarget({.texture = &buffers.scene,
                       .multisampled = samples > 1 ? &buffers.multisampled : nullptr,
                       .samples = samples,
                       .viewSize = viewSize});
}

void PostProcessor::Finish(const gl::Target& destination, std::optional<float> glowStrength,
                           const ColorGradePass* grade) {
    const Buffers& buffers = _buffers.front();
    const bool glows = glowStrength.value_or(0) > 0;
    // The scene must be resolved while it is still the target, as both the glow and the final draw
    // read its texture.
    _device.Resolve();
    if (glows) MakeGlow(buffers);

    _device.SetTarget(destination);
    _compose->SetKeyword("GLOW", glows);
    _compose->SetKeyword("FILTER_EDGES", _filtersEdges);
    // No strength and a strength of 0 differ: both skip the glow, but only the first keeps alpha.
    _compose->SetKeyword("KEEP_ALPHA", !glowStrength);
    _compose->SetKeyword("RESIZE", Vec2i(buffers.shape) != _device.TargetSize());
    _compose->SetKeyword("GRADE", grade != nullptr);
    if (grade) {
        for (const PropertyId id : {ColorGradePass::ExposureLerpId, ColorGradePass::ContrastId,
                                    ColorGradePass::SaturationId, ColorGradePass::HueShiftId})
            _properties.SetFloat(id, grade->Properties().GetFloat(id));
    }
    // The glow's steps leave their own textures and step in the shared block, so these are set
    // again after them.
    _properties.SetTexture(MainTexId, Borrowed(buffers.scene));
    _properties.SetTexture(GlowTexId, Borrowed(buffers.nearGlow));
    _properties.SetVector(StepId, {1.0f / buffers.scene.Size(), 0, 0});
    _properties.SetFloat(GlowStrengthId, glowStrength.value_or(0));
    _device.Cover(*_compose, &_properties);
}

void PostProcessor::MakeGlow(const Buffers& buffers) {
    _properties.SetTexture(GlowTexId, Borrowed(buffers.farGlow));
    Filter(*_extract, buffers.scene, buffers.nearGlow, {0.25f, 0.25f});
    Filter(*_blur, buffers.nearGlow, buffers.nearScratch, {1, 0});
    // Shrinking needs a narrow blur of its own, or thin lines would leave stripes.
    Filter(*_blur, buffers.nearScratch, buffers.farGlow, {0, 0.3f});
    Filter(*_blur, buffers.farGlow, buffers.farScratch, {1, 0});
    Filter(*_blur, buffers.farScratch, buffers.farGlow, {0, 1});
    // Last, because it needs the finished far glow. The near scratch still holds the sideways blur
    // of the extract, so the near glow can be overwritten with the sum of both.
    Filter(*_blurAndAdd, buffers.nearScratch, buffers.nearGlow, {0, 1});
}

void PostProcessor::Filter(const Material& material, const Texture& source, const RenderTexture& destination,
                           Vec2 texels) {
    _properties.SetTexture(MainTexId, Borrowed(source));
    // Steps are counted in the destination's texels: 0.25 into a 320 wide buffer is 1/1280 of the
    // picture, or 1.5 texels of a 1920 wide scene.
    _properties.SetVector(StepId, {texels / destination.Size(), 0, 0});
    _device.SetTarget({&destination});
    _device.Cover(material, &_properties);
}

}  // namespace engine
