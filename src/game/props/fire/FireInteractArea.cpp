/*
 * Turns agents entering and leaving a distance-check area into a single event for burning flames.
 * A flame already lit on entry is announced at once; an unlit one is put on a waiting list, which
 * the late update polls until the flame lights, leaves or is destroyed.
 */
#include "game/props/fire/FireInteractArea.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = FireInteractArea;

void FireInteractArea::Inject(Container& services) { services.Fill(_distanceCheckSystem, _updates); }

void FireInteractArea::Awake() {
    _checkArea = GetComponent<DistanceCheckArea>();
    // OnEnable uses the area without a test, so a missing one has to stop here.
    if (!_checkArea) throw std::invalid_argument(Owner().Name() + " watches for fire without a DistanceCheckArea");
}

void FireInteractArea::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &Self::LateStep}, _updateHandle, false);
}

void FireInteractArea::OnDisable() {
    // At shutdown the club's services may be gone first.
    if (_distanceCheckSystem && _checkArea) {
        // Removal repeats the area id and the handlers used in OnEnable; the two lists must stay
        // in step.
        const int area = _checkArea->InstanceId();
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
    }
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void FireInteractArea::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<IFireProvider> provider = agent.GetComponent<IFireProvider>();
    if (!provider) return;
    if (provider->IsFireActive()) {
        OnFireEnterArea(*provider);
    } else if (std::ranges::count(_nonFiredProviders, provider) == 0) {
        // Only unlit flames wait, and each is listed once. One that was lit on entry never joins
        // the list, so LateStep cannot announce it again.
        _nonFiredProviders.push_back(provider);
    }
}

void FireInteractArea::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const Ref<IFireProvider> provider = agent.GetComponent<IFireProvider>())
        std::erase(_nonFiredProviders, provider);
}

void FireInteractArea::LateStep(float) {
    if (_nonFiredProviders.empty()) return;
    // Handlers of OnFireEnterArea may make agents enter or leave, which changes the waiting list;
    // walking a copy keeps the loop's iterators valid.
    _waiting.assign(_nonFiredProviders.begin(), _nonFiredProviders.end());
    _lit.clear();
    for (const Ref<IFireProvider>& provider : _waiting) {
        if (!provider || !provider->IsFireActive()) continue;
        OnFireEnterArea(*provider);
        _lit.push_back(provider);
    }
    // Goes by what was announced rather than asking IsFireActive again, since a handler may have
    // changed a flame. With A lit, B unlit and C destroyed, A and C are dropped and B goes on
    // waiting.
    std::erase_if(_nonFiredProviders, [&](const Ref<IFireProvider>& provider) {
        return !provider || std::ranges::count(_lit, provider) > 0;
    });
}

}  // namespace fernwick
