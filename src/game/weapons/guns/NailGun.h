#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/core/sound/Sound.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PickupPooling;
class PlayerAnimatorService;
class PlayerCamera;

/// Fires one nail a press, from the pool of nails, at what the crosshair is on.
class NailGun final : public Component {
public:
    static void Describe(Schema<NailGun>& schema);

    void OnPressed();
    void OnUnpressed() {}

private:
    void Inject(Container& services) override;
    void Start() override;

    Asset<Sound> _shootSound;
    float _shootForce = 5;  ///< Newton seconds given to a nail.
    PickupTypes _nailBulletType;
    Ref<SceneObject> _shootPoint;
    Ref<SceneObject> _fxPoint;

    Ref<PickupPooling> _pickupPooling;
    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;
    Ref<ParticlesPool> _shootFxPool;
};

/// The nail gun's button: a nail a press, and the hand squeezes.
class NailGunAdapter final : public GadgetTriggerOf<NailGun, &NailGun::OnPressed> {
public:
    static void Describe(Schema<NailGunAdapter>& schema);
};

}  // namespace fernwick
