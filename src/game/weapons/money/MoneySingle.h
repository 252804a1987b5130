#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

/// One banknote off a money pack, from the pickup pool: it flutters down a little faster than it would on its own,
/// lies a moment and shrinks away.
class MoneySingle final : public Component {
public:
    static void Describe(Schema<MoneySingle>& schema);

    std::span<const Ref<Collider>> Colliders() const { return _colliders; }
    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    /// Touches nothing for a moment, or it would knock against the wad that it leaves from. The bill keeps the time
    /// itself: a guest may put the pack away at once.
    void LeavePack();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    Routine Lifetime();
    Routine TouchAgainSoon();

    float _deactivateDelay = 2;    ///< Seconds before it starts to shrink.
    float _scaleDownDuration = 1;  ///< Seconds of shrinking.
    float _gravity = 1;            ///< Extra downward pull, in g.

    std::vector<Ref<Collider>> _colliders;
    Ref<engine::RigidBody> _rigidbody;
    RoutineHandle _lifetime;
    RoutineHandle _leaving;
};

}  // namespace fernwick
