#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Knows which grip a hand is about to take.
class IGripHoverProvider {
public:
    virtual ~IGripHoverProvider() = default;
    virtual HandType GetHandType() const = 0;
    virtual Ref<GripBase> GripHover() const = 0;
    virtual bool IsHover() const = 0;
};

/// Passes another provider off as the right hand's.
class RightHandHoverProvider final : public IGripHoverProvider {
public:
    explicit RightHandHoverProvider(Ref<IGripHoverProvider> inner) : _inner(inner) {}

    HandType GetHandType() const override { return HandType::Right; }
    Ref<GripBase> GripHover() const override { return _inner ? _inner->GripHover() : nullptr; }
    bool IsHover() const override { return _inner && _inner->IsHover(); }

private:
    Ref<IGripHoverProvider> _inner;
};

}  // namespace fernwick
