/*
 * Holds the list of enabled plates and the list of those it has made dirty, and adds dirt from
 * UpdateStep. Plates enter through Register and leave through Unregister. The first update fills
 * up to the cap and later ones add at most one plate per interval, while the debug switch dirties
 * every clean plate instead. A plate that becomes clean reports to NotifyPlateCleaned, which takes
 * it off the dirty list, raises OnAnyPlateCleaned and withdraws its hint.
 */
#include "game/messes/plates/DirtyPlatesManager.h"

#include "engine/base/Random.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/plates/DirtyPlateBatchElement.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"

namespace fernwick {
namespace {

using Self = DirtyPlatesManager;

const PropertyId CleaningMaskArrayId("_CleaningMaskArray");

}  // namespace

void DirtyPlatesManager::Describe(Schema<DirtyPlatesManager>& schema) {
    schema.Field("maxDirtyPlates", &Self::_maxDirtyPlates)
        .Field("dirtyInterval", &Self::_dirtyInterval)
        .Required("dirtCompareTextures", &Self::_dirtCompareTextures)
        .Field("batchGroups", &Self::_batchGroups)
        .Field("debugMakeAllPlatesDirty", &Self::_debugMakeAllPlatesDirty);
}

void DirtyPlatesManager::Inject(Container& services) {
    services.Fill(_textureManager, _updates);
    // The targeter is optional, hence the null checks before its uses.
    _hintTargeter = services.TryResolve<HintTargeter>();
}

void DirtyPlatesManager::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, false);
}

void DirtyPlatesManager::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void DirtyPlatesManager::Start() {
    if (!_textureManager || !_textureManager->SharedRenderTexture()) return;
    for (const Ref<DirtyPlateBatchGroup>& group : _batchGroups) {
        const Ref<Renderer> renderer = group ? group->GetComponent<Renderer>() : nullptr;
        // Each plate sets this mask texture in its own property block; the shared materials of the
        // groups get it here.
        if (renderer && renderer->SharedMaterial())
            renderer->SharedMaterial()->SetTexture(CleaningMaskArrayId, _textureManager->SharedRenderTexture());
    }
}

bool DirtyPlatesManager::IsLiveAndClean(const DirtyPlateController* plate) const {
    return plate && plate->CurrentState() == DirtyPlateController::PlateState::Clean;
}

void DirtyPlatesManager::Register(DirtyPlateController& plate) {
    const Ref<DirtyPlateController> added = plate;
    // A plate registers each time it is enabled, so a repeat must not list it twice.
    if (std::ranges::count(_allPlates, added) == 0) _allPlates.push_back(added);
    if (_debugMakeAllPlatesDirty && _initialSpawnDone) MakeDirtyIfClean(plate);
}

void DirtyPlatesManager::Unregister(DirtyPlateController& plate) {
    std::erase_if(_allPlates, [&](const Ref<DirtyPlateController>& one) { return one.Get() == &plate; });
    Forget(plate);
    if (_hintTargeter && plate.GetPlate()) _hintTargeter->UnregisterHintable(plate.GetPlate());
}

void DirtyPlatesManager::Forget(DirtyPlateController& plate) {
    std::erase_if(_dirtyPlates, [&](const Ref<DirtyPlateController>& one) { return one.Get() == &plate; });
}

void DirtyPlatesManager::MakeDirtyWithIndex(DirtyPlateController& plate, int dirtIndex) {
    // Checked here because MakeDirty returns silently for a plate that isn't clean, and the push
    // below would then list it wrongly.
    if (!IsLiveAndClean(&plate) || dirtIndex < 0 || dirtIndex >= std::ssize(_dirtCompareTextures)) return;
    plate.MakeDirty(dirtIndex, _dirtCompareTextures[dirtIndex]);
    _dirtyPlates.push_back(plate);
    if (_hintTargeter && plate.GetPlate()) _hintTargeter->RegisterHintable(plate.GetPlate());
}

void DirtyPlatesManager::MakeDirtyIfClean(DirtyPlateController& plate) {
    if (!IsLiveAndClean(&plate) || _dirtCompareTextures.empty()) return;
    MakeDirtyWithIndex(plate, Random::Range(0, static_cast<int>(_dirtCompareTextures.size())));
}

void DirtyPlatesManager::TryMakeRandomPlateDirty() {
    for (DirtyPlateController* plate : _allPlates) {
        if (IsLiveAndClean(plate)) _cleanPlatesBuffer.push_back(plate);
    }
    if (!_cleanPlatesBuffer.empty() && !_dirtCompareTextures.empty()) {
        DirtyPlateController& chosen =
            *_cleanPlatesBuffer[Random::Range(0, static_cast<int>(_cleanPlatesBuffer.size()))];
        MakeDirtyWithIndex(chosen, Random::Range(0, static_cast<int>(_dirtCompareTextures.size())));
    }
    // Emptied after each draw, so no raw pointer is kept between calls and the next draw starts
    // from nothing.
    _cleanPlatesBuffer.clear();
}

void DirtyPlatesManager::FillToMaxDirty() {
    while (std::ssize(_dirtyPlates) < _maxDirtyPlates) {
        const size_t before = _dirtyPlates.size();
        TryMakeRandomPlateDirty();
        // No growth means that no clean plate or no pattern is left, and going on would loop for
        // ever: with a cap of 3 and two clean plates, the third pass ends here.
        if (_dirtyPlates.size() == before) return;
    }
}

void DirtyPlatesManager::MakeAllPlatesDirty() {
    // Iterates over a copy, since listeners of OnBecameDirty could enable or disable plates and so
    // change _allPlates.
    const std::vector<Ref<DirtyPlateController>> plates = _allPlates;
    for (DirtyPlateController* plate : plates) {
        if (plate) MakeDirtyIfClean(*plate);
    }
}

void DirtyPlatesManager::NotifyPlateCleaned(DirtyPlateController& plate) {
    Forget(plate);
    OnPlayerActivity();
    OnAnyPlateCleaned();
    if (_hintTargeter && plate.GetPlate()) _hintTargeter->UnregisterHintable(plate.GetPlate());
}

Ref<DirtyPlateController> DirtyPlatesManager::FindCleanPlateForTask() const {
    for (const Ref<DirtyPlateController>& plate : _allPlates) {
        if (IsLiveAndClean(plate.Get())) return plate;
    }
    return nullptr;
}

void DirtyPlatesManager::MakeDirtyForTask(DirtyPlateController& plate) {
    if (!IsLiveAndClean(&plate) || _dirtCompareTextures.empty()) return;
    const int index = Random::Range(0, static_cast<int>(_dirtCompareTextures.size()));
    plate.MakeDirty(index, _dirtCompareTextures[index]);
    // Still counted, so with a cap of 3 and three dirty plates this makes four, and the timer adds
    // none until two are left.
    _dirtyPlates.push_back(plate);
}

// Plates get dirty in the tutorial too.
void DirtyPlatesManager::UpdateStep(float deltaTime) {
    if (!_initialSpawnDone) {
        if (_debugMakeAllPlatesDirty) {
            MakeAllPlatesDirty();
        } else {
            FillToMaxDirty();
        }
        _initialSpawnDone = true;
        return;
    }
    _timer += deltaTime;
    if (_timer < _dirtyInterval) return;
    // Drops destroyed plates and clean ones; a plate broken while dirty still counts until it is
    // mended or its shards are gone.
    std::erase_if(_dirtyPlates, [](const Ref<DirtyPlateController>& plate) {
        return !plate || plate->CurrentState() == DirtyPlateController::PlateState::Clean;
    });
    // Reset even at the cap, so a place that comes free just after this check waits almost a full
    // interval, 10 seconds by default.
    _timer = 0;
    if (_debugMakeAllPlatesDirty) {
        MakeAllPlatesDirty();
    } else if (std::ssize(_dirtyPlates) < _maxDirtyPlates) {
        TryMakeRandomPlateDirty();
    }
}

}  // namespace fernwick
