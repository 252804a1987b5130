/*
 * Starts and stops a list of particle systems as agents of one type enter and leave one area.
 * `OnEnable` registers the two handlers with the distance system under the area's instance id, and
 * from then on that system's events drive the effects. Start also queues a routine that ends in
 * the leave handler after half a second.
 */
#include "game/spatial/effects/AreaParticlesActivator.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = AreaParticlesActivator;

}  // namespace

void AreaParticlesActivator::Describe(Schema<AreaParticlesActivator>& schema) {
    schema.Required("playerAgentType", &Self::_playerAgentType)
        .Required("checkArea", &Self::_checkArea)
        .Required("fxes", &Self::_fxes);
}

void AreaParticlesActivator::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void AreaParticlesActivator::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_playerAgentType, area, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnAgentLeaveArea});
}

void AreaParticlesActivator::OnDisable() {
    const int area = _checkArea->InstanceId();
    // Each removal repeats the type, area id and method of its registration in `OnEnable`. A
    // handler added there needs its counterpart here.
    _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnAgentLeaveArea});
}

void AreaParticlesActivator::OnAgentInArea() {
    for (const Ref<ParticleSystem>& fx : _fxes) fx->Play();
}

void AreaParticlesActivator::OnAgentLeaveArea() {
    for (const Ref<ParticleSystem>& fx : _fxes) fx->Stop();
}

Routine AreaParticlesActivator::StopSoonRoutine() {
    co_await Seconds(0.5f);
    OnAgentLeaveArea();
}

}  // namespace fernwick
