#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class ThrowService;

/// The hit button on an explosive that is thrown: a tap sets it off, then lobs it a moment later. Set off first, it
/// stays armed in the hand if the throw is refused.
class ThrowExplosiveAdapter : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<ThrowExplosiveAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override { StopPressFeedback(); }

protected:
    /// What the tap does to the explosive before it is thrown.
    virtual void SetOff() = 0;

private:
    void Inject(Container& services) override;

    Vec2 throwForce = {7.0f, 2.0f};  ///< Metres a second, forward and up.
    float throwDelay = 0.2f;         ///< Seconds from the tap to the throw.
    Asset<Sprite> _useSprite;
    Ref<ThrowService> _throwService;
};

}  // namespace fernwick
