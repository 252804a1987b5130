#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "game/core/Game.h"

namespace fernwick {

class Pickup;

/// The head of the scrubbing brush: bristles that spin and spray while it is in use.
class CleanBrush final : public Component {
public:
    static void Describe(Schema<CleanBrush>& schema);

    void Use();
    void Stop();
    /// True takes the head's colliders away.
    void ExcludeCollidersState(bool state);

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnUngrabbed();
    void StopEffects();

    Ref<SceneObject> _clearPoint;   ///< The head.
    Ref<SceneObject> _rotatePoint;  ///< What tilts it.
    Ref<SceneObject> _whirlPoint;   ///< The bristles, which spin about their forward axis.
    float _whirlSpeed = 0;          ///< Turns a second.
    std::vector<Ref<Collider>> _clearColliders;
    Ref<TrailRenderer> _trailRenderer;
    Ref<ParticleSystem> _clearFx;

    Ref<Pickup> _pickup;
    Pose _defaultPos;
    bool _isActive = false;
};

}  // namespace fernwick
