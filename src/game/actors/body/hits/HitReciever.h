#pragma once

#include "engine/physics/Collision.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/props/fire/IFireAffectable.h"

namespace fernwick {

class GrabHistory;
class ImposterModule;

/// A solid collider of a guest's body. It takes blows from held and thrown items, bare hands that swing at it and
/// other bodies that fall on it, and flames, and raises each as a hit. Every contact is also told as it is.
class HitReciever final : public HitRecieverBase, public ICollisionListener, public IFireAffectable {
public:
    static void Describe(Schema<HitReciever>& schema);

    Event<const Collision&> OnCollide;

    /// Bodies of other guests do not count for a moment, while the two sort themselves out.
    void BeginSettleWindow();
    /// Every call is a hit of its own, of the flame's strength and on the player's account.
    void FireAffect(float fireStrength) override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool IsValidBareHandSwing(const Collision& collision, float& swingSpeed) const;
    static float GetPickupDamage(const PhysicsBody* body, float fallbackDamage);

    float _minHandSwingSpeed = 1.5f;       ///< Metres a second.
    float _handAttackDotThreshold = 0.3f;  ///< How squarely a hand must swing at it.
    float _postEnableSettleTime = 0.2f;    ///< Seconds.

    Ref<GrabHistory> _grabHistory;
    Ref<ImposterModule> _imposterModule;
    float _settleEndTime = 0;
};

}  // namespace fernwick
