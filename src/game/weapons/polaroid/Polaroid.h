#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/weapons/polaroid/LerpableTransform.h"

namespace engine {
class Camera;
class MeshRenderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace fernwick {

class GripBase;
class HandsGrabber;
class IAudioService;
class PersistentUpdateService;
class Pickup;
class PickupPooling;

/// An instant camera that takes a real picture. Held, its lens looks out; a shot shows on its photo square as a card
/// slides out of its slot, and the next press swaps the camera in the hand for the card, which carries the picture.
class Polaroid final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Polaroid>& schema);

    /// The card is out and waits to be taken.
    Event<> OnPhotoReady;

    void StartCapture();
    /// Throws away a photo that is being printed or waits.
    void CancelCapture();
    void CollectPhotocard(HandType handType);
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    bool IsPhotoReady() const { return _photoReady; }
    bool IsCapturing() const { return _isBusy; }
    bool IsLiveViewOn() const { return _isActive; }
    const Asset<engine::RenderTexture>& LiveView() const { return _renderTexture; }
    Ref<fernwick::Pickup> Pickup() const { return _pickup; }
    const Asset<engine::RenderTexture>& Photo() const { return _photoTemp; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateStep(float deltaTime);
    void SetUpdatesRegistered(bool registered);
    Routine Develop();
    Routine HandOver(Ref<SceneObject> card, HandType handType);

    Ref<fernwick::Pickup> _pickup;
    Ref<engine::Camera> _camera;
    int _resolution = 0;       ///< Pixels on a side of the live view.
    int _resolutionPhoto = 0;  ///< Pixels on a side of a photo.
    Asset<Sound> _photoSound;
    PickupTypes photocardType;
    Ref<SceneObject> _photoCardTransform;  ///< The slot: where a collected card starts from.
    LerpableTransform _photoCardLerp;      ///< The card sliding out.
    Ref<engine::MeshRenderer> _photoSquare;
    Ref<engine::MeshRenderer> _liveViewScreen;  ///< On its back, showing the live view while it looks; may be none.
    float _photoCardDuration = 1;               ///< Seconds of the slide.
    float _alphaDuration = 1;                   ///< Seconds of the picture's fade on the square.
    float _emotionDuration = 10;                ///< Not used.
    float _emotionDotGreater = 0.5f;

    Ref<HandsGrabber> _handsGrabber;
    Ref<PickupPooling> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    bool _isActive = false;
    bool _isBusy = false;
    bool _photoReady = false;
    Asset<engine::RenderTexture> _renderTexture;
    Asset<engine::RenderTexture> _photoTemp;
    UpdateHandle _updateHandle{this};
    bool _areUpdatesRegistered = false;
    RoutineHandle _photoCardTween;
    RoutineHandle _alphaTween;
};

/// A printed photo from the pool: a card that carries its picture.
class Photocard final : public Component {
public:
    static void Describe(Schema<Photocard>& schema);

    /// The card shows it from now on; the one it showed before is let go.
    void SetupPhoto(Asset<engine::Texture> texture);
    Asset<engine::Texture> Photo() const { return _photo; }

    Ref<GripBase> Grip() const { return _gripBase; }
    Ref<class PickupScaler> PickupScaler() const { return _pickupScaler; }
    Ref<fernwick::Pickup> Pickup() const { return _pickup; }

private:
    void Awake() override;

    Ref<engine::MeshRenderer> _renderer;
    Ref<GripBase> _gripBase;
    Ref<class PickupScaler> _pickupScaler;
    Ref<fernwick::Pickup> _pickup;
    Asset<engine::Texture> _photo;
};

/// A marker for where photos may be pinned.
class Photoboard final : public Component {
public:
    static void Describe(Schema<Photoboard>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
