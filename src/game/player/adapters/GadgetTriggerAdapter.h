#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class PlayerAnimatorService;

/// The base of a gadget's trigger: each press and release of the hit button goes to the gadget, then the button's
/// feedback follows and, where the item has a use clip, the hands take it up and put it down.
class GadgetTriggerAdapter : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<GadgetTriggerAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() final;
    void EndAttack() final;

protected:
    virtual void Press() {}
    virtual void Release() {}

    void Inject(Container& services) override;

private:
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;  ///< Without it the hands keep their holding pose.
    Asset<AnimationClip> _usingClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

/// The trigger of one kind of gadget, found beside the adapter unless content names it: `press` goes with the
/// button's press, and `release`, if one is given, with its release. (A pack of at most one rather than a null
/// default: whether a pointer to a member is null is no constant that every compiler and build can test.)
template <class Gadget, void (Gadget::*press)(), void (Gadget::*... release)()>
class GadgetTriggerOf : public GadgetTriggerAdapter {
protected:
    void Awake() override {
        if (!_gadget) _gadget = GetComponent<Gadget>();
        if (!_gadget) Log::Error("{}: the trigger has nothing beside it to work", Owner().Path());
    }
    void Press() override {
        if (_gadget) (_gadget.Get()->*press)();
    }
    void Release() override {
        static_assert(sizeof...(release) <= 1, "a trigger has one release at most");
        if (_gadget) ((_gadget.Get()->*release)(), ...);
    }

    Ref<Gadget> _gadget;
};

}  // namespace fernwick
