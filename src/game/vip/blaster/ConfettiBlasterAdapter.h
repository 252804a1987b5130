#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

/// The confetti blaster's use: while use is held it blows a stream of confetti from its bell with a whoosh.
class ConfettiBlasterAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<ConfettiBlasterAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;
    bool IsBlowing() const { return _blowing; }

private:
    void OnDisable() override;

    Asset<Sprite> _useSprite;
    bool _blowing = false;
};

}  // namespace fernwick
