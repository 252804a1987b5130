#include "game/spatial/effects/MultiAreasParticlesActivator.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = MultiAreasParticlesActivator;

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
    for (const Ref<DistanceCheckArea>& area : _checkAreas) {
        _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area->InstanceId(), {this, &Self::OnAgentInArea});
        _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area->InstanceId(),
                                                       {this, &Self::OnAgentLeaveArea});
    }
}

void MultiAreasParticlesActivator::OnAgentInArea() {
    Show(true);
    _hideCheck.Stop();
    OnActiveStateChanged(true);
}

void MultiAreasParticlesActivator::Show(bool shown) {
    for (const Ref<ParticleSystem>& fx : _fxes) fx->Owner().SetActive(shown);
}

Routine MultiAreasParticlesActivator::HideSoonRoutine() {
    co_await Seconds(Grace);
    Show(false);
}

Routine MultiAreasParticlesActivator::HideCheckRoutine(Ref<DistanceCheckAgent> agent) {
    co_await Seconds(Grace);
    if (agent && std::ranges::find_first_of(agent->Areas(), _checkAreas) != agent->Areas().end()) co_return;
    Show(false);
    OnActiveStateChanged(false);
}

}  // namespace fernwick
