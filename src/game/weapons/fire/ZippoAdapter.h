#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class Zippo;

/// The lighter's use: open and burning while use is held.
class ZippoAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<ZippoAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<Zippo> _zippo;
};

}  // namespace fernwick
