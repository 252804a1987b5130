/*
 * Keeps one sorted list of canvases and walks it at three points: layout of the screen's canvases
 * at the end of the frame, layout and mesh of the world's just before the culling, and drawing of
 * the screen's in the overlay pass. The pass refers to the same list, so whatever is added or
 * removed shows in all three. The materials are made on first request and shared from then on.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/render/material/Material.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

/// After the steps before drawing, which may still change what a canvas shows (the hints' markers), and before the
/// cameras cull.
constexpr int BeforeTheCulling = -50;

}  // namespace

CanvasSystem::CanvasSystem() {
    FrameLoop::Insert(Phase::FrameEnd, "Canvases", this, &CanvasSystem::RefreshOnScreen);
    FrameLoop::Insert(Phase::Culling, "Canvases.InWorld", this, &CanvasSystem::RefreshInWorld, BeforeTheCulling);
    Rendering::AddPass(_screenPass);
}

void CanvasSystem::Add(Canvas& canvas) {
    // Equal sort orders fall back to the instance id, so the order of enabling does not matter:
    // (0, 7) goes between (0, 3) and (5, 1). The key is read only here, on insertion.
    const auto height = [](const Canvas* other) { return std::pair(other->SortOrder(), other->InstanceId()); };
    _canvases.insert(std::ranges::upper_bound(_canvases, height(&canvas), {}, height), &canvas);
}

const Asset<Material>& CanvasSystem::GetMaterial(bool onTop, float hiddenWithin) {
    if (!_materialInWorld) {
        _materialInWorld = Material::Create("shaders/ui");
        _materialInWorld->SetBlending(Blending::Premultiplied);
        _materialInWorld->SetTexture("_GlyphAtlas", _atlases.GlyphTexture());
        _materialInWorld->SetTexture("_SpriteAtlas", _atlases.SpriteTexture());

        // Cloned only once the blending and both atlases are set, so that it starts out with them.
        _materialOnTop = _materialInWorld->Clone();
        _materialOnTop->SetInt("_ZTest", static_cast<int>(CompareFunction::Always));
        _materialOnTop->SetQueue(RenderQueue::Overlay);
    }
    if (!onTop) return _materialInWorld;
    if (hiddenWithin <= 0) return _materialOnTop;

    const auto found = std::ranges::find(_materialsHiddenNear, hiddenWithin, &std::pair<float, Asset<Material>>::first);
    if (found != _materialsHiddenNear.end()) return found->second;
    // Drawn at that depth whatever its own, so that the depth test lets only what is nearer hide it.
    Asset<Material> material = _materialOnTop->Clone();
    material->SetInt("_ZTest", static_cast<int>(CompareFunction::LessEqual));
    material->SetFloat("_HiddenWithin", hiddenWithin);
    // The reference points into the vector, so it holds only until another new distance is added.
    return _materialsHiddenNear.emplace_back(hiddenWithin, std::move(material)).second;
}

void CanvasSystem::RefreshOnScreen() {
    for (Canvas* canvas : _canvases) {
        if (canvas->Mode() == CanvasMode::Screen) canvas->Refresh();
    }
}

void CanvasSystem::RefreshInWorld() {
    for (Canvas* canvas : _canvases) {
        if (canvas->Mode() == CanvasMode::World) canvas->RefreshMesh();
    }
}

CanvasSystem::ScreenPass::ScreenPass(const std::vector<Canvas*>& canvases)
    : RenderPass("ScreenCanvases", PassPoint::Overlay), _canvases(canvases) {}

void CanvasSystem::ScreenPass::Record(CommandBuffer& commands, const RenderView&) {
    for (Canvas* canvas : _canvases) {
        if (canvas->Mode() == CanvasMode::Screen) canvas->Submit(commands);
    }
}

}  // namespace engine
