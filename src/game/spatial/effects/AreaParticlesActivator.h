/*
 * Declares a component that ties a list of particle systems to the enter and leave events of one
 * area.
 */
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

/// Lets ambient effects emit only while the player is in an area.
class AreaParticlesActivator final : public Component {
public:
    static void Describe(Schema<AreaParticlesActivator>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { StartRoutine(StopSoonRoutine()); }
    void OnDisable() override;

    void OnAgentInArea();
    void OnAgentLeaveArea();
    Routine StopSoonRoutine();

    // Read again with `_checkArea` in `OnDisable` to name the registrations, so neither may change
    // while the component is enabled.
    CheckAgentType _playerAgentType;
    Ref<DistanceCheckArea> _checkArea;
    std::vector<Ref<ParticleSystem>> _fxes;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
};

}  // namespace fernwick
