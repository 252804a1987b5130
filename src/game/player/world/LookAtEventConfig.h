#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Names a set piece that an advertisement unlocks.
class LookAtEventConfig {
public:
    static void Describe(Schema<LookAtEventConfig>& schema) {
        schema.Required("adId", &LookAtEventConfig::_adId).Field("saveId", &LookAtEventConfig::_saveId);
    }

    /// The rewarded placement.
    const std::string& AdId() const { return _adId; }
    /// The key that the unlock is saved under.
    const std::string& SaveId() const { return _saveId.empty() ? _adId : _saveId; }

private:
    std::string _adId;
    std::string _saveId;
};

}  // namespace fernwick
