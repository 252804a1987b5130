/*
 * Switches the objects of a list of effects on and off as the player enters and leaves a set of
 * areas. Entry shows them at once; leaving starts a delayed check that hides them unless the agent
 * is still in one of the areas. `_hideCheck` holds that pending check, so a new entry can cancel
 * it and a new leave restarts it. A separate routine from Start settles the state for a player who
 * begins outside.
 */
#include "game/spatial/effects/MultiAreasParticlesActivator.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = MultiAreasParticlesActivator;

// Seconds, for both the check after leaving and the one after the start.
constexpr float Grace = 1;

}  // namespace

void MultiAreasParticlesActivator::Describe(Schema<MultiAreasParticlesActivator>& schema) {
    schema.Required("playerAgentType", &Self::_playerAgentType)
        .Required("checkAreas", &Self::_checkAreas)
        .Required("fxes", &Self::_fxes);
}

void MultiAreasParticlesActivator::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void MultiAreasParticlesActivator::OnEnable() {
    for (const Ref<DistanceCheckArea>& area : _checkAreas) {
        _distanceCheckSystem->RegisterEventOnInAreaId(_playerAgentType, area->InstanceId(),
                                                      {this, &Self::OnAgentInArea});
        _distanceCheckSystem->RegisterEventOnLeaveAreaId(_playerAgentType, area->InstanceId(),
                                                         {this, &Self::OnAgentLeaveArea});
    }
}

void MultiAreasParticlesActivator::OnDisable() {
    // At shutdown the club's services may be gone first.
    if (!_distanceCheckSystem) return;
    for (const Ref<DistanceCheckArea>& area : _checkAreas) {
        _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area->InstanceId(), {this, &Self::OnAgentInArea});
        _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area->InstanceId(),
                                                       {this, &Self::OnAgentLeaveArea});
    }
}

void MultiAreasParticlesActivator::OnAgentInArea() {
    Show(true);
    // Drops the check left by an earlier exit, so walking from one area into the next does not
    // hide the effects.
    _hideCheck.Stop();
    // Raised on each entry, even when the effects are already shown, so listeners may get true
    // several times running.
    OnActiveStateChanged(true);
}

void MultiAreasParticlesActivator::Show(bool shown) {
    for (const Ref<ParticleSystem>& fx : _fxes) fx->Owner().SetActive(shown);
}

Routine MultiAreasParticlesActivator::HideSoonRoutine() {
    co_await Seconds(Grace);
    // A player who was already inside as the club opened never comes in again to bring them back.
    if (IsInAnyArea(DistanceCheckAgent::OfPlayer())) co_return;
    // Hides without raising `OnActiveStateChanged`, unlike the check after leaving.
    Show(false);
}

bool MultiAreasParticlesActivator::IsInAnyArea(const Ref<DistanceCheckAgent>& agent) const {
    // A missing agent or one of another type counts as outside.
    return agent && agent->AgentType() == _playerAgentType &&
           std::ranges::find_first_of(agent->Areas(), _checkAreas) != agent->Areas().end();
}

Routine MultiAreasParticlesActivator::HideCheckRoutine(Ref<DistanceCheckAgent> agent) {
    co_await Seconds(Grace);
    // Needed where areas overlap: leaving one while still inside another brings no new entry to
    // cancel this check. An agent that has gone missing meanwhile falls through, and the effects
    // are hidden.
    if (agent && std::ranges::find_first_of(agent->Areas(), _checkAreas) != agent->Areas().end()) co_return;
    Show(false);
    OnActiveStateChanged(false);
}

}  // namespace fernwick
