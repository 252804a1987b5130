/*
 * Draws a highlighted item with a throbbing outline, a streak on a quad that faces the camera, and
 * sparks shaped by its mesh. Awake finds the assets and creates the sparks, and Start builds the
 * item's own materials, since the streak needs the measured size. After that the manager triggers
 * a glint by writing start times into those materials, and Draw adds the streak on top of the
 * item. Skinned items take a separate path in measuring, drawing and sparking.
 */
#include "game/visuals/outline/shine/ShineOutlineRenderer.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/loading/CodePrefab.h"
#include "game/visuals/batcher/SingleMeshBatch.h"
#include "game/visuals/outline/OutlineNormals.h"
#include "game/visuals/outline/OutlineProperties.h"
#include "game/visuals/outline/shine/ShineManager.h"

namespace fernwick {
namespace {

/// Seconds after the streak at which the outline's throb starts.
constexpr float PulseDelay = 0.1f;
constexpr float SweepRowOffset = -16;
const CodePrefab DefaultSparks{"effects/shine_sparks"};

}  // namespace

void ShineOutlineRenderer::Describe(Schema<ShineOutlineRenderer>& schema) {
    schema.Extends<OutlineRenderer>()
        .Field("quad", &ShineOutlineRenderer::_quad)
        .Field("shineMaterial", &ShineOutlineRenderer::_shineMaterial)
        .Field("dustTemplate", &ShineOutlineRenderer::_dustTemplate)
        .Field("skinnedMeshRenderer", &ShineOutlineRenderer::_skinnedMeshRenderer)
        .Field("additionalPulseWidth", &ShineOutlineRenderer::_additionalPulseWidth)
        .Field("pulseSpeed", &ShineOutlineRenderer::_pulseSpeed)
        .Field("uvScale", &ShineOutlineRenderer::_uvScale)
        .Field("shineAngle", &ShineOutlineRenderer::_shineAngle);
}

Mat4 ShineOutlineRenderer::CalculateLocalToWorldMatrix(Vec3 position, Vec3 scale, const RenderView& camera,
                                                       float rollDegrees, bool useCameraUp) {
    const Vec3 forward = Direction(position, camera.position);
    // World up keeps the streak's angle steady when the camera rolls; camera up makes it roll
    // along.
    const Vec3 right = Normalized(Cross(forward, useCameraUp ? camera.up : Vector::Up));
    const Quat roll = AngleAxis(rollDegrees, forward);
    // The columns are the scaled right, up and forward axes, then the position. Forward is not
    // rolled, because it is the axis of the roll.
    return {Vec4(roll * right * scale.x, 0), Vec4(roll * Cross(right, forward) * scale.y, 0),
            Vec4(forward * scale.z, 0), Vec4(position, 1)};
}

// Null in a scene without a manager: the item then never registers, and the sweep falls back on
// the default ranges.
void ShineOutlineRenderer::Inject(Container& services) { _shineManager = services.TryResolve<ShineManager>(); }

void ShineOutlineRenderer::Awake() {
    OutlineRenderer::Awake();
    if (!_quad) _quad = Assets::Load<Mesh>("primitives#quad");
    if (!_shineMaterial) _shineMaterial = Assets::Load<Material>("materials/outline/shine_sweep");
    if (!_dustTemplate) _dustTemplate = DefaultSparks.Load();

    SceneObject& dust = Instantiate(*_dustTemplate, &Owner());
    // The sparks' space has to match the item's own, because the skinned shape mesh is handed over
    // in that space.
    dust.SetLocalPose({});
    dust.SetLocalScale(Vector::One);
    _sparks = dust.GetComponent<ParticleSystem>();
}

void ShineOutlineRenderer::OnEnable() {
    OutlineRenderer::OnEnable();
    if (_shineManager) _shineManager->RegisterOutline(*this);
}

void ShineOutlineRenderer::OnDisable() {
    if (_shineManager) _shineManager->UnregisterOutline(*this);
}

void ShineOutlineRenderer::Start() {
    OutlineRenderer::Start();
    if (IsSkinned()) PrepareRendererForOutline(*_skinnedMeshRenderer);
    // The sparks learn the item's shape now, so that its first shine lays out no surface in the middle of the evening.
    if (_sparks && !IsSkinned() && ProcessedMesh()) {
        _sparks->SetShapeMesh(ProcessedMesh());
        _sparks->Prepare();
    }
    if (OutlineMaterial()) PrepareFill();
    PrepareSweep();
    PropertyBlock& globals = Rendering::Globals();
    // Set only when missing, so that a colour already faded by the manager is not reset by an item
    // that starts later.
    if (!globals.HasProperty(OutlineProperties::GlobalShineColor)) {
        globals.SetColor(OutlineProperties::GlobalShineColor, Color::White);
    }
}

// A baked mesh takes precedence: the item is then drawn and sparked like a rigid one, even if a
// skinned renderer is assigned.
bool ShineOutlineRenderer::IsSkinned() const { return _skinnedMeshRenderer && !HasBakedMesh(); }

Bounds ShineOutlineRenderer::MeasureItem() const {
    // Starts as an empty box at the object's position, so an item without renderers measures zero
    // and counts as the smallest.
    Bounds bounds{Owner().Position(), {}};
    for (const Renderer* renderer : RenderersToOutline()) {
        if (renderer) bounds.Encapsulate(renderer->WorldBounds());
    }
    if (IsSkinned() && _skinnedMeshRenderer->SharedMesh()) {
        bounds.Encapsulate(
            {_skinnedMeshRenderer->Owner().Position(), _skinnedMeshRenderer->SharedMesh()->LocalBounds().extents});
    }
    return bounds;
}

void ShineOutlineRenderer::PrepareFill() {
    // Has to come first: the settings below belong to this item and must not reach a material that
    // others share.
    MakeFillPrivate();
    Material& fill = *OutlineMaterial();
    fill.EnableKeyword("SHINE");
    fill.SetKeyword(OutlineProperties::UV4Keyword, IsSkinned());
    fill.SetFloat("OutlineWidthPulseSpeed", _pulseSpeed);
    // A random phase, so that neighbouring items do not throb in step.
    fill.SetFloat("OutlineWidthPulseOffset", Random::Range(0.0f, 360.0f));
    // Writes the width again, because an earlier call may have found no fill, or one that was not
    // yet private.
    UpdateWidth();
}

void ShineOutlineRenderer::PrepareSweep() {
    const ShineRanges ranges = _shineManager ? _shineManager->Ranges() : ShineRanges();
    const Bounds bounds = MeasureItem();
    const Vec2 heights = ranges.ShineHeightRemapDiapason;
    // With the default ranges, an item whose longest side is 0.5 m gets (0.5 - 0.1) / (0.9 - 0.1)
    // = 0.5, hence a speed of 1 and an offset of -1.5.
    const float size = InverseLerp(heights.x, heights.y, MaxComponent(bounds.Size()));
    const float offset = Lerp(ranges.ShineTextureRemapDiapason.x, ranges.ShineTextureRemapDiapason.y, size);
    // Measured once, in world axes: it follows the item's position afterwards, but not its
    // rotation.
    _worldOffset = bounds.center - Owner().Position();
    // Cloned because the stencil group, the speed and the start time differ from item to item.
    _sweep = _shineMaterial->Clone();
    _sweep->SetInt("_StencilRef", OutlineGroup());
    _sweep->SetFloat("_ShineSpeed", Lerp(ranges.ShineSpeedDiapason.x, ranges.ShineSpeedDiapason.y, size));
    _sweep->SetVector("_ShineDiapasonOffset", {offset, SweepRowOffset, 0, 0});
}

void ShineOutlineRenderer::Deactivate() {
    // The manager's delayed call may come after the highlight was already switched off; it then
    // does nothing.
    if (!IsActive()) return;
    OutlineRenderer::Deactivate();
    if (_sparks) _sparks->Stop();
}

void ShineOutlineRenderer::SetOutlineWidth(float width) {
    OutlineRenderer::SetOutlineWidth(width);
    // A width of 2 with the default addition of 1 peaks at 3. Before the fill exists only the base
    // class takes the width, and PrepareFill passes it on later.
    if (OutlineMaterial())
        OutlineMaterial()->SetFloat(OutlineProperties::OutlineWidthMax, width + _additionalPulseWidth);
}

void ShineOutlineRenderer::SpawnShine() {
    // Both materials get a start time on the same clock, so nothing here has to advance the effect
    // frame by frame.
    if (_sweep) _sweep->SetFloat("_ShineTime", Time::Now());
    if (OutlineMaterial()) OutlineMaterial()->SetFloat("_StartTime", Time::Now() + PulseDelay);
}

void ShineOutlineRenderer::SpawnSpark() {
    if (!_sparks) return;
    if (IsSkinned()) {
        // The pose changes with the bones, so the surface is baked anew for each burst.
        const auto posed = std::make_shared<Mesh>();
        _skinnedMeshRenderer->BakeMesh(*posed);
        // Carries the baked pose from the skinned object's space into the item's, where the sparks
        // live.
        CreateSingleMeshBatch({&posed, 1}, {&_skinnedMeshRenderer->Owner().LocalToWorld(), 1}, Owner().WorldToLocal(),
                              *posed, {.batchOnlyBaseAttributes = true});
        _sparks->SetShapeMesh(posed);
    } else if (ProcessedMesh()) {
        _sparks->SetShapeMesh(ProcessedMesh());
    }
    _sparks->Play();
}

void ShineOutlineRenderer::Draw(const RenderView& view, CommandBuffer& commands, const Material& material,
                                const InternalDrawParams& params) {
    if (params.drawMode == CurrentDrawMode::Tint) return;
    if (IsSkinned()) {
        // The base Draw is not called on this path, so the fade has to be recorded here, ahead of
        // the draw that uses it.
        SetFadeGlobals(commands, params);
        commands.DrawRenderer(*_skinnedMeshRenderer, material, DrawCall::AllSubMeshes, OverridesFor(params));
    } else {
        OutlineRenderer::Draw(view, commands, material, params);
    }
    // The streak belongs to the outline pass alone, and there is no sweep until Start has run.
    if (params.drawMode != CurrentDrawMode::Outline || !_sweep) return;
    const Vec3 center = Owner().Position() + _worldOffset;
    commands.DrawMesh(*_quad,
                      CalculateLocalToWorldMatrix(center, Owner().LocalScale() * _uvScale, view, _shineAngle, false),
                      *_sweep);
}

}  // namespace fernwick
