#pragma once

#include "engine/physics/Query.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace engine {
class Collider;
}

namespace fernwick {

class Pickup;
class Sticker;
class StickersPool;

/// A hand-held sticker dispenser with one sticker in its slot. Pressed on a surface and pulled back, it leaves the
/// sticker there and shows the next; pulled too far along the way it pointed before the sticker is off, it tears the
/// sticker loose instead.
class StickerMachine final : public Component {
public:
    static void Describe(Schema<StickerMachine>& schema);

    /// A sticker of this machine stays on a surface.
    Event<const RaycastHit&> OnStickerSticked;

    void CreateSticker();
    int Cost() const { return cost; }
    Ref<Sticker> ActiveSticker() const { return activeSticker; }
    Ref<SceneObject> StickerPoint() const { return stickerPoint; }

    /// The length of the part of `offset` that lies along `axis`; none for an axis too short to point anywhere.
    static float ProjectionLength(Vec3 offset, Vec3 axis);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void Listen(Sticker& sticker, bool listen);
    void OnStickerJointed();
    void OnStickered(const RaycastHit& hit);
    void SetCollisionsWith(Sticker& sticker, bool collide);

    Ref<SceneObject> stickerPoint;
    Ref<SceneObject> spawnPoint;
    float unjointStickerProjection = 0.3f;  ///< Metres along the anchor's axis that tear a pinned sticker loose.
    int cost = 3;                           ///< The price on the stickers.
    Asset<Sound> peelSound;                 ///< As a sticker comes off onto the surface.

    Ref<StickersPool> pool;
    Ref<IAudioService> _audioManager;

    /// Metres along the anchor's axis between the machine and its pinned sticker, as last measured.
    float unjointProjection = 0;
    std::vector<Ref<engine::Collider>> colliders;
    Ref<Sticker> activeSticker;
    bool _listening = false;
    Ref<Pickup> _pickup;  ///< Unused.
    Vec3 moveDir;
    Vec3 savedPos;
};

}  // namespace fernwick
