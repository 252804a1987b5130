#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;

/// A finger bone, and how far to move it after each animation update, in its parent's space.
struct ActorFingerOffset {
    static void Describe(Schema<ActorFingerOffset>& schema);

    Ref<SceneObject> Transform;
    Vec3 Offset;  ///< Metres.
};

/// Moves finger bones by fixed offsets once after every animation update: each frame, or each physics step for an
/// animator that animates there. A bone that the animation left where it was written is moved from its base again,
/// so that the offset never piles up.
class SkinFingerOffset final : public Component {
public:
    static void Describe(Schema<SkinFingerOffset>& schema);

private:
    void OnEnable() override;
    void LateUpdate() override;
    Routine PhysicsStepRoutine();
    bool AnimatesInPhysics() const;
    void Apply();

    std::vector<ActorFingerOffset> _fingers;
    Ref<AnimatorModule> _animatorModule;

    RoutineHandle _physicsStep;
    std::vector<std::optional<std::pair<Vec3, Vec3>>> _written;  ///< For each finger: its base, and what was written.
};

}  // namespace fernwick
