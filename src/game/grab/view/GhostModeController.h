#pragma once

#include "engine/input/actions/InputActionAsset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// Free flight through walls, for looking the club over. It reads the actions "RightThumbstick", "LeftThumbstick",
/// "GhostMode" and "Boost" of its own action document.
class GhostModeController final : public Component {
public:
    static void Describe(Schema<GhostModeController>& schema);

    void SwitchMode();

private:
    void Start() override;
    void FixedUpdate() override;
    const InputAction& Action(std::string_view name) const { return *_input->FindAction(name, true); }
    void SnapTurn(float push);

    std::string _actions;             ///< The address of that document.
    Ref<SceneObject> _xrOrigin;       ///< What flies.
    Ref<SceneObject> _trackingSpace;  ///< What turns, about the head.
    Ref<SceneObject> _head;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<RigidBody>> _rigidbodies;
    float _normalSpeed = 15;  ///< Metres per second.
    float _boostedSpeed = 30;
    float _snapTurningAngle = 30;  ///< Degrees for each push of the stick.

    std::optional<InputActionAsset> _input;
    bool _ghostModeEnabled = false;
    bool _thumbstickPressed = false;
};

}  // namespace fernwick
