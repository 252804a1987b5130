#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/props/fire/IFireProvider.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class PersistentUpdateService;

/// Tells when a lit flame comes into its area: a lit cigarette, the lighter, a candle. One that comes in unlit is
/// told of when it catches light there, once a stay.
class FireInteractArea final : public Component {
public:
    static void Describe(Schema<FireInteractArea>& schema) { schema.NoSettings(); }

    Event<IFireProvider&> OnFireEnterArea;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&);
    void LateStep(float deltaTime);

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _updates;
    Ref<DistanceCheckArea> _checkArea;
    std::vector<Ref<IFireProvider>> _nonFiredProviders;
    // What a step goes over and what it lit, in room that they keep.
    std::vector<Ref<IFireProvider>> _waiting;
    std::vector<Ref<IFireProvider>> _lit;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
