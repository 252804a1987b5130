/*
 * Moves a plate between clean, dirty and broken, and writes its dirt pattern and mask layer into
 * shader properties. DirtyPlatesManager calls MakeDirty; from there the paintable's events drive
 * it: OnStartDraw records the layer being wiped, OnEvicted drops it, and OnCleared leads to
 * BecomeClean, which tells the manager. Breaking a dirty plate starts a timed routine that also
 * ends in BecomeClean, unless a repair comes first. In both indices -1 stands for none.
 */
#include "game/messes/plates/DirtyPlateController.h"

#include "engine/render/renderers/Renderer.h"
#include "game/core/routines/CoroutineRunner.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/plates/DirtyPlateBatchElement.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"
#include "game/painting/progress/PaintableProgressDetector.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {
namespace {

using Self = DirtyPlateController;

const PropertyId DirtIndexId("_DirtIndex");
const PropertyId PaintableIndexId("_PaintableIndex");
const PropertyId CleaningMaskArrayId("_CleaningMaskArray");
const PropertyId BaseMapId("_BaseMap");
const PropertyId TextureIndexId("_TextureIndex");
const PropertyId LiquidEffectId("_LiquidEffect");

constexpr int Fillings = 4;  ///< Colours of food that the dirt may take.

}  // namespace

void DirtyPlateController::Describe(Schema<DirtyPlateController>& schema) {
    schema.Required("paintable", &Self::_paintable)
        .Field("batchElement", &Self::_batchElement)
        .Field("initialDirtIndex", &Self::_initialDirtIndex)
        .Field("shardDisappearTime", &Self::_shardDisappearTime);
}

void DirtyPlateController::Inject(Container& services) { services.Fill(_dirtyPlatesManager, _textureManager); }

void DirtyPlateController::Awake() {
    if (!_batchElement) _batchElement = GetComponent<DirtyPlateBatchElement>();
    _plate = GetComponentInParent<Plate>();
    _distanceCheckAgent = GetComponentInParent<DistanceCheckAgent>();
    _breakable = GetComponentInParent<Breakable>();
    // Repaired while the plate is away and this is switched off, so it listens for that all along.
    if (_breakable) _breakable->OnRepair.Add(this, &Self::OnRepair);
}

void DirtyPlateController::OnEnable() {
    _dirtyPlatesManager->Register(*this);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStartDraw, &Self::OnStartDraw);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnCleared, &Self::OnPaintableCleared);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnEvicted, &Self::OnEvicted);
    if (_breakable) ListenWhileEnabled(_breakable, &Breakable::OnBreak, &Self::OnBreak);
}

void DirtyPlateController::OnDisable() {
    if (_dirtyPlatesManager) _dirtyPlatesManager->Unregister(*this);
}

void DirtyPlateController::Start() {
    if (_initialDirtIndex >= 0) {
        // Goes through the manager instead of calling MakeDirty directly, so that the plate gets
        // its compare texture and is counted as dirty.
        _dirtyPlatesManager->MakeDirtyWithIndex(*this, _initialDirtIndex);
    } else {
        ShowDirt(false);
        ApplyInstancingData();
    }
}

void DirtyPlateController::MakeDirty(int dirtIndex, Asset<Texture> compareTexture) {
    if (_currentState != PlateState::Clean) return;
    _currentState = PlateState::Dirty;
    _dirtIndex = dirtIndex;
    // No mask layer yet; OnStartDraw supplies one when the wiping begins.
    _paintableIndex = -1;
    ShowDirt(true);
    _paintable->Properties().SetTexture(BaseMapId, compareTexture);
    // Patterns share the fillings in turn: with 4 fillings, pattern 6 takes filling 6 % 4 = 2.
    _paintable->Properties().SetInt(TextureIndexId, dirtIndex % Fillings);
    _paintable->SetCompareTexture(std::move(compareTexture));
    _paintable->CreateComparer();
    ApplyInstancingData();
    if (_batchElement) _batchElement->SetDirtyBatchExclusion(true);
    OnBecameDirty();
}

// The dirt is a layer of its own over the plate, there only while the plate is dirty.
void DirtyPlateController::ShowDirt(bool shown) {
    SceneObject& dirt = _paintable->Owner();
    // When the paintable sits on this very object it is left active, since switching it off would
    // disable this controller too.
    if (&dirt != &Owner()) dirt.SetActive(shown);
}

void DirtyPlateController::ApplyInstancingData() {
    PropertyBlock& properties = _paintable->Properties();
    if (_textureManager && _textureManager->SharedRenderTexture())
        properties.SetTexture(CleaningMaskArrayId, _textureManager->SharedRenderTexture());
    properties.SetFloat(DirtIndexId, static_cast<float>(_dirtIndex));
    properties.SetFloat(PaintableIndexId, static_cast<float>(_paintableIndex));
    _paintable->UpdatePropertyBlock();
}

void DirtyPlateController::OnStartDraw() {
    // Only a new layer is worth a property update, and a plate that isn't dirty has no dirt to tie
    // to one.
    if (_currentState != PlateState::Dirty || _paintable->RenderTextureArrayIndex() == _paintableIndex) return;
    _paintableIndex = _paintable->RenderTextureArrayIndex();
    ApplyInstancingData();
}

void DirtyPlateController::OnEvicted() {
    _paintableIndex = -1;
    ApplyInstancingData();
}

void DirtyPlateController::OnPaintableCleared() {
    if (_currentState != PlateState::Dirty) return;
    BecomeClean();
}

void DirtyPlateController::BecomeClean() {
    // Set before ResetTexture, so that an OnCleared raised during the reset would be ignored by
    // OnPaintableCleared.
    _currentState = PlateState::Clean;
    _dirtIndex = -1;
    _paintableIndex = -1;
    _paintable->ResetTexture();
    for (PaintableProgressDetector* detector : _paintable->GetComponentsInParent<PaintableProgressDetector>()) {
        detector->ResetProgress();
    }
    ApplyInstancingData();
    ShowDirt(false);
    if (_batchElement) _batchElement->SetDirtyBatchExclusion(false);
    // Plate answers OnCleaned by completing its hint, so this comes before the call to the
    // manager, which unregisters the hint.
    OnCleaned();
    _dirtyPlatesManager->NotifyPlateCleaned(*this);
}

void DirtyPlateController::OnBreak(Breakable& breakable) {
    std::vector<Ref<Renderer>> shards;
    for (const Ref<RigidBody>& part : breakable.BreakableParts()) {
        // A missing part keeps an empty entry, which Break skips.
        shards.push_back(part ? part->GetComponentInChildren<Renderer>(Inactive::Include) : nullptr);
    }
    Break(shards);
}

// Its shards are as dirty as it was, and once they are gone the dirt has gone with them.
void DirtyPlateController::Break(std::span<const Ref<Renderer>> shardRenderers) {
    if (_currentState == PlateState::Broken) return;
    const PlateState was = _currentState;
    _currentState = PlateState::Broken;
    for (const Ref<Renderer>& shard : shardRenderers) {
        if (!shard) continue;
        // A dirty plate with pattern 2 on layer 5 writes 2, 5 and 1 to its shards; a clean one
        // writes -1, -1 and 0.
        shard->Properties().SetFloat(DirtIndexId, static_cast<float>(_dirtIndex));
        shard->Properties().SetFloat(PaintableIndexId, static_cast<float>(_paintableIndex));
        shard->Properties().SetFloat(LiquidEffectId, _dirtIndex >= 0 ? 1.f : 0.f);
    }
    // A clean plate has no dirt to wait for and stays Broken until OnRepair.
    if (was != PlateState::Dirty) return;
    const Ref<CoroutineRunner> runner = FindComponent<CoroutineRunner>();
    // Copied because the span may view the local vector of OnBreak, which is gone before the
    // routine wakes.
    std::vector<Ref<Renderer>> shards(shardRenderers.begin(), shardRenderers.end());
    // Whichever object runs the routine, _shards holds it, so that OnRepair can stop it.
    if (runner) {
        runner->RestartRoutine(_shards, ShardsRoutine(std::move(shards)));
    } else {
        RestartRoutine(_shards, ShardsRoutine(std::move(shards)));
    }
}

Routine DirtyPlateController::ShardsRoutine(std::vector<Ref<Renderer>> shards) {
    const Ref<DirtyPlateController> self = *this;
    co_await Seconds(_shardDisappearTime);
    // The plate may have been destroyed during the wait, so self is checked before any member is
    // touched again.
    if (!self) co_return;
    for (const Ref<Renderer>& shard : shards) {
        if (shard) shard->Owner().SetActive(false);
    }
    BecomeClean();
}

// Mended, it is a clean plate again, to be dirtied like any other.
void DirtyPlateController::OnRepair(Breakable&) {
    if (_currentState != PlateState::Broken) return;
    // Left running, the routine would hide the shards and report the mended plate as cleaned.
    _shards.Stop();
    // Read before _dirtIndex is reset.
    const bool wasDirty = _dirtIndex >= 0;
    _currentState = PlateState::Clean;
    _dirtIndex = -1;
    _paintableIndex = -1;
    if (_paintable->RenderTextureArrayIndex() >= 0) _paintable->ResetTexture();
    ApplyInstancingData();
    ShowDirt(false);
    if (_batchElement) _batchElement->SetDirtyBatchExclusion(false);
    // Only the count is corrected: a repair raises neither OnCleaned nor the manager's
    // OnAnyPlateCleaned, so it pays nothing.
    if (wasDirty) _dirtyPlatesManager->Forget(*this);
}

void Plate::Describe(Schema<Plate>& schema) {
    schema.Field("hintOffset", &Plate::_hintOffset).Required("dirtyPlateController", &Plate::_dirtyPlateController);
}

void Plate::OnEnable() {
    // Completes the hint on either way into BecomeClean, by wiping or after breaking.
    ListenWhileEnabled(_dirtyPlateController, &DirtyPlateController::OnCleaned, [this] { OnCompleteHint(); });
}

}  // namespace fernwick
