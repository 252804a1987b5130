/*
 * Runs the cycle of one family of messes over its areas. After a short delay the setup lets each
 * area choose, hides the others and starts listening to work on the messes. From then on the work
 * events mark areas and restart their idle time, and the regular update ages them and resets those
 * left alone. What is cleaned or dirtied again is noted in the save service under the path of the
 * mess's owner.
 */
#include "game/messes/cycle/MessesLogic.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/progress/save/SaveService.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

void MessesLogic::Inject(Container& services) {
    services.Fill(_updates);
    // These two may be absent: without a tutorial state the game counts as out of the tutorial,
    // and without a save service no mess counts as cleaned.
    _tutorial = services.TryResolve<ITutorialState>();
    _saveService = services.TryResolve<SaveService>();
    if (_rules.hinted) services.Fill(_hintTargeter);
}

void MessesLogic::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &MessesLogic::UpdateStep}, _updateHandle,
                             _rules.highPriority);
}

void MessesLogic::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

Routine MessesLogic::SetupRoutine() {
    co_await Seconds(_rules.setupDelay);
    // A hidden mess leaves its zone, so every area chooses before anything is hidden.
    const auto cleaned = [this](const Mess& mess) {
        return _saveService && _saveService->IsMessCleaned(mess.Owner().Path());
    };
    for (MessByArea* area : _areas) area->Initialize(_messes, cleaned);
    for (Mess* mess : _messes) {
        const bool placed = std::ranges::any_of(_areas, [&](MessByArea* area) { return area->Holds(*mess); });
        // A stray is hidden only under `hidesStrays`; otherwise it is left as it is.
        if (!mess->IsInitialized() && (placed || _rules.hidesStrays)) mess->SetShown(false);
        if (mess->IsInitialized()) RegisterHint(*mess);
        mess->OnWorkStarted.Add(this, &MessesLogic::OnWorkStarted);
        mess->OnWorkStopped.Add(this, &MessesLogic::OnWorkStopped);
    }
}

void MessesLogic::UpdateStep(float deltaTime) {
    const bool tutorial = _tutorial && _tutorial->IsTutorial();
    if (!tutorial || _rules.agesInTutorial) AgeAreas(deltaTime);
    if (tutorial) return;
    _globalAutoSpawnTimer += deltaTime;
    // The timer stands still during the tutorial. It fires on reaching the interval, while an area
    // has to exceed it.
    if (_globalAutoSpawnTimer < _resetInterval) return;
    RestartAutoSpawnTimer();
    AutoSpawn();
}

void MessesLogic::AgeAreas(float deltaTime) {
    for (MessByArea* area : _areas) {
        // Age comes first because it also adds up the time. If the player is still in the zone, or
        // not found yet, the area keeps its due state and is tried again on the next step.
        if (!area->Age(deltaTime, _resetInterval)) continue;
        if (!_playerAgent) _playerAgent = DistanceCheckAgent::OfPlayer();
        if (!_playerAgent || _playerAgent->IsInArea(area->Zone())) continue;
        area->Reinitialize();
        // These include unfinished messes that were on show before the reset, not just the newly
        // drawn.
        for (Mess* mess : area->Active()) {
            NoteDirtied(*mess);
            RegisterHint(*mess);
        }
        OnAreaReinitialized(*area);
    }
}

void MessesLogic::OnWorkStarted(Mess& mess) {
    for (MessByArea* area : _areas) {
        if (area->Holds(mess)) area->MarkWorked();
    }
}

void MessesLogic::OnWorkStopped(Mess& mess) {
    for (MessByArea* area : _areas) {
        if (area->Holds(mess)) area->RestartIdleTime();
    }
}

MessByArea& MessesLogic::AreaOf(Mess& mess) const {
    const auto found = std::ranges::find_if(_areas, [&](MessByArea* area) { return area->Holds(mess); });
    // A stray ends up here, so spawning one throws before anything is noted as dirtied.
    if (found == _areas.end()) throw std::invalid_argument(mess.Owner().Name() + " belongs to no area");
    return **found;
}

void MessesLogic::RegisterHint(Mess& mess) {
    if (_hintTargeter) _hintTargeter->RegisterHintable(Ref(mess).As<IHintableTarget>());
}

void MessesLogic::Spawn(Mess& mess) {
    AreaOf(mess).Spawn(mess);
    NoteDirtied(mess);
    RegisterHint(mess);
}

void MessesLogic::NoteCleaned(const Mess& mess) {
    if (_saveService) _saveService->MarkMessCleaned(mess.Owner().Path());
}

void MessesLogic::NoteDirtied(const Mess& mess) {
    // Spawning a mess that is on show and already cleaned changes nothing in its area, so its
    // cleaned mark has to stay.
    if (_saveService && !mess.IsCleared()) _saveService->UnmarkMessCleaned(mess.Owner().Path());
}

}  // namespace fernwick
