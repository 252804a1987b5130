#pragma once

#include "engine/physics/Collision.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/buttons/UICollider.h"

namespace fernwick {

/// A plate that a finger tip pushes in from the front. It fires past one threshold, springs back, and is armed again
/// below a lower one.
class UIButton final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<UIButton>& schema);

    Event<UIButton&> Press;
    /// The same, for content.
    Event<> OnPress;

    /// Both in 0..1: how far it is pushed in, and how far it has faded towards being inactive.
    float Value() const { return _touchProgress; }
    float Inactivity() const { return _inactiveProgress; }
    bool IsDown() const { return _isDown; }
    bool ForcePressed() const { return _forcePressed; }
    void SetForcePressed(bool pressed) { _forcePressed = pressed; }

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Awake() override { _localPositionFrom = Owner().LocalPosition(); }
    void OnEnable() override { Press.Add(this, &UIButton::RaiseOnPress); }
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void RaiseOnPress() { OnPress(); }
    Vec3 PressDirection() const;
    Vec3 RestPoint() const;
    void GoDown();

    Asset<Sound> _pressSound;
    Vec3 _touchDirection = Vector::Forward;
    float _travelDistance = 0.01f;  ///< Metres; when negative, it is pushed against that direction.
    float _animationSpeed = 5;      ///< Strokes per second.
    float _activationThreshold = 0.75f;
    float _deactivationThreshold = 0.5f;
    bool _forcePressed = false;  ///< It is held in.
    bool _inactive = false;      ///< It moves, but does not fire.

    Ref<IAudioService> _audioManager;

    Ref<UICollider> _finger;
    Vec3 _localPositionFrom;
    float _touchOffset = 0;
    float _touchProgress = 0;
    float _inactiveProgress = 0;
    bool _isDown = false;
};

}  // namespace fernwick
