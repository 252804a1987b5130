#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
class CharacterController;
}

namespace fernwick {

class IPlayerInputFacade;

/// Walks, jumps and turns the player: the body yaws and the head pitches.
class PlayerMovement final : public Component {
public:
    static void Describe(Schema<PlayerMovement>& schema);

    bool CanMove() const { return _canMove; }
    /// Without it the player still falls and looks around.
    void SetCanMove(bool canMove) { _canMove = canMove; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Update() override;
    void Move();
    /// Whoever the walk ran into may step aside, so that a player is never walled in by a crowd.
    void ShoveWhoIsInTheWay(Vec3 walked);
    void UpdateVerticalVelocity();
    void Rotate();
    void OnJumpPressed();

    Ref<CharacterController> _characterController;
    Ref<SceneObject> _cameraTransform;    ///< The head, if there is one to pitch.
    float _moveSpeed = 3.0f;              ///< Metres per second.
    float _jumpForce = 8.0f;              ///< Metres per second upwards, at take-off.
    float _gravityMultiplier = 3.3f;      ///< While rising.
    float _fallGravityMultiplier = 4.2f;  ///< While falling; the greater pull keeps a jump from feeling floaty.
    float _pitchClamp = 80.0f;            ///< Degrees up or down.
    float _jumpRequestMemoryTime = 0.1f;  ///< Real seconds for which a press in the air waits for the ground.

    Ref<IPlayerInputFacade> _input;
    bool _canMove = true;
    float _verticalVelocity = 0.0f;
    float _cameraPitch = 0.0f;
    bool _jumpRequested = false;
    Tween _jumpRequestCache;
};

}  // namespace fernwick
