#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class ThrowService;

/// Lets an item be thrown.
class Throwable final : public Component, public IThrowable {
public:
    static void Describe(Schema<Throwable>& schema);

    void Throw() override;

private:
    void Inject(Container& services) override;

    Asset<AnimationClip> _throwClipOverride;
    Vec2 _throwForce{7, 2};    ///< Metres a second, forward and up.
    float _throwDelay = 0.2f;  ///< Seconds of swing before it leaves the hand.

    Ref<ThrowService> _throwService;
};

}  // namespace fernwick
