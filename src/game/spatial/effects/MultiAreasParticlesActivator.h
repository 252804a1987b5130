#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

/// Shows ambient effects while the player is in any of several areas, with a second's grace for passing between them.
class MultiAreasParticlesActivator final : public Component {
public:
    static void Describe(Schema<MultiAreasParticlesActivator>& schema);

    Event<bool> OnActiveStateChanged;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { StartRoutine(HideSoonRoutine()); }
    void OnDisable() override;

    void OnAgentInArea();
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
        RestartRoutine(_hideCheck, HideCheckRoutine(agent));
    }
    void Show(bool shown);
    Routine HideSoonRoutine();
    Routine HideCheckRoutine(Ref<DistanceCheckAgent> agent);
    bool IsInAnyArea(const Ref<DistanceCheckAgent>& agent) const;

    CheckAgentType _playerAgentType;
    std::vector<Ref<DistanceCheckArea>> _checkAreas;
    std::vector<Ref<ParticleSystem>> _fxes;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    RoutineHandle _hideCheck;
};

}  // namespace fernwick
