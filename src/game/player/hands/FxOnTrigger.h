#pragma once

#include "game/core/Game.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

/// Particles that run while a held item's button is down.
class FxOnTrigger final : public Component {
public:
    static void Describe(Schema<FxOnTrigger>& schema);

    void OnPressed();
    /// What is in the air fades out by itself.
    void OnUnpressed();

private:
    void Start() override { OnUnpressed(); }

    Ref<ParticleSystem> _pressFx;
};

}  // namespace fernwick
