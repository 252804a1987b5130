#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class GripBase;
class HandsGrabber;
class PlayerAnimatorService;
class Polaroid;
enum class HandType;

/// The camera's button: held a moment, it takes a photo; once the card is out, the next press takes the card.
class PolaroidAdapter final : public PressFeedback, public IUsable {
public:
    enum class CaptureState { Idle = 0, Capturing = 1, PhotoReady = 2 };

    static void Describe(Schema<PolaroidAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return useSprite; }
    void BeginUse() override;
    void StopUse() override;

    CaptureState State() const { return _state; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhotoReady();
    void OnEndUngrab(GripBase& grip, HandType hand);
    Routine Hold();

    Ref<Polaroid> polaroid;
    Asset<AnimationClip> startUseClip;
    Asset<AnimationClip> usingClip;
    Asset<Sprite> useSprite;
    float snapshotDelay = 1;  ///< Seconds that use must be held for a photo.

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<HandsGrabber> _handsGrabber;
    CaptureState _state = CaptureState::Idle;
    RoutineHandle _holdRoutine;
};

}  // namespace fernwick
