#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Cigarette;
class HandsGrabber;
class IAudioService;
class PersistentUpdateService;
class Pickup;
class PickupPooling;
class PickupPoolingItem;

/// A pack of cigarettes in the hand. Opened, its lid flips up and one cigarette peeps out; from there a cigarette
/// comes into the hand in place of the pack, or a sharp flick up and down throws one out. Each closes the pack.
class CigaPack final : public Component {
public:
    static void Describe(Schema<CigaPack>& schema);

    void Open();
    /// Without `force`, only an open pack closes.
    void Close(bool force);
    /// Swaps the pack in the hand for a fresh cigarette.
    void TryTakeCigarette();
    bool IsOpen() const { return _isOpen; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrop(bool fromRegrab);
    void UpdateStep(float deltaTime);
    bool IsHeld() const;
    Ref<PickupPoolingItem> TakeCigarette();
    void HidePreview();
    void DropCiga();
    Routine DeactivateCollision(Ref<Pickup> cigarette);

    Ref<Pickup> _pickup;
    float _openDuration = 0.15f;  ///< Seconds of each step of opening and closing.
    Ref<SceneObject> _cigaPackCap;
    Vec3 _capCloseRotation;
    Vec3 _capOpenRotation;
    Ref<SceneObject> _cigaPreview;  ///< The cigarette that peeps out of the open pack.
    Vec3 _cigaPreviewClosePosition;
    Vec3 _cigaPreviewOpenPosition;
    PickupTypes _cigarettesPoolType;
    Asset<Sound> _openSound;
    Asset<Sound> _closeSound;
    Asset<Sound> _getCigaSound;
    float _dropCigForceThreshold = 0.2f;  ///< Upward step, in centimetres a tick, that a flick must beat.
    float _dropCigaForce = 1;             ///< Impulse on a cigarette thrown out.

    Ref<PickupPooling> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<HandsGrabber> _handsGrabber;

    bool _isOpen = false;
    Vec3 _previousPosition;
    float _deltaY = 0;
    Tween _animation;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
