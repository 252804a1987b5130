#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/core/Game.h"

namespace fernwick {

/// The spray bottle. While pressed it mists agent along a few short rays from its nozzle, onto the first thing they
/// meet.
class CleaningSpray final : public Component {
public:
    static void Describe(Schema<CleaningSpray>& schema);

    void Press();
    void UnPress();
    /// Only the cloud, for a press that something else counts.
    void OnPressed();
    void OnUnpressed();

private:
    void FixedUpdate() override;
    std::optional<RaycastHit> SprayHit() const;

    Ref<ParticleSystem> _pressFx;
    float _cleanSpeed = 1;  ///< Soaking given to a stain, per second.
    LayerMask _hitLayer;    ///< Solids that take the spray.
    LayerMask _hitTriggerLayer;
    std::vector<Ref<SceneObject>> _hitPoints;  ///< Rays along their forward axes.
    float _hitPointDistance = 1;               ///< Metres.

    bool _isPressed = false;
};

}  // namespace fernwick
