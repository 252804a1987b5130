#pragma once

#include "engine/assets/Asset.h"
#include "game/core/Game.h"

namespace engine {
struct AnimationClip;
class Sprite;
}  // namespace engine

namespace fernwick {

/// Is told when the player starts and stops looking at its item.
class IHoverable {
public:
    virtual void OnHoverEnter() = 0;
    virtual void OnHoverExit() = 0;

protected:
    ~IHoverable() = default;
};

/// What the grab button or a tap does to an item that is looked at.
class IInteractable {
public:
    virtual void Interact() = 0;

protected:
    ~IInteractable() = default;
};

/// An interactable that ends up in the hand.
class IGrabbable : public IInteractable {
public:
    /// How the hand holds it; null for the usual way.
    virtual Asset<AnimationClip> GrabAnimationClip() const = 0;

protected:
    ~IGrabbable() = default;
};

/// What the use button does with an item in the hand. A stop may come without a begin.
class IUsable {
public:
    virtual Asset<Sprite> UseSprite() const = 0;
    virtual void BeginUse() = 0;
    virtual void StopUse() = 0;

protected:
    ~IUsable() = default;
};

/// What the hit button does with an item in the hand. An end may come without a start.
class IAttackable {
public:
    virtual Asset<Sprite> AttackSprite() const = 0;
    virtual void StartAttack() = 0;
    virtual void EndAttack() = 0;

protected:
    ~IAttackable() = default;
};

/// What the use button does to an item that is looked at.
class IExternalUsable {
public:
    /// When the tool that it asks for changes, and with it the use button's icon.
    Event<> UseChanged;

    virtual Asset<Sprite> UseSprite() const = 0;
    virtual bool IsRequiredToolHeld() const = 0;
    virtual void BeginUse() = 0;
    virtual void StopUse() = 0;

protected:
    ~IExternalUsable() = default;
};

/// What the throw button does with an item in the hand.
class IThrowable {
public:
    virtual void Throw() = 0;

protected:
    ~IThrowable() = default;
};

/// Anything that the player can look at and act on. A capability that it lacks is null, and may change with the
/// item's state, so ask at the moment of the input.
class IItem {
public:
    /// Asked of every candidate in every frame: keep it cheap and free of side effects.
    virtual bool Available() const = 0;

    virtual Ref<IHoverable> Hoverable() const = 0;
    virtual Ref<IThrowable> Throwable() const = 0;
    virtual Ref<IInteractable> Interactable() const = 0;
    virtual Ref<IAttackable> Attackable() const = 0;
    virtual Ref<IUsable> Usable() const = 0;
    virtual Ref<IExternalUsable> ExternalUsable() const = 0;

protected:
    ~IItem() = default;
};

}  // namespace fernwick
