#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class IAudioService;

/// The player's mouth: whatever food reaches it is eaten there and then, with a mouthful of crumbs in its colours.
class FoodLogic final : public Component {
public:
    static void Describe(Schema<FoodLogic>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&);
    void OnAgentLeave(DistanceCheckAgent&, DistanceCheckArea&) {}

    CheckAgentType _eatAgentType;  ///< What food carries.
    Ref<DistanceCheckArea> _mouthCheckArea;
    Ref<ParticleSystem> _eatFx;
    Asset<Sound> _eatSound;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<IAudioService> _audioManager;
};

}  // namespace fernwick
