#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// A waiter's memory of a tray knocked away or emptied whose reaction has not come yet: the waiter's next state
/// finds it and reacts at once, should the state that saw it end first.
class GarconModule final : public ActorModule {
public:
    static void Describe(Schema<GarconModule>& schema) { schema.NoSettings(); }

    bool IsTrayKnockoutReactionPending() const { return _isTrayKnockoutReactionPending; }
    void SetTrayKnockoutReactionPending() { _isTrayKnockoutReactionPending = true; }
    void ClearTrayKnockoutReactionPending() { _isTrayKnockoutReactionPending = false; }
    void InitializeModule() override {}

private:
    void OnDisable() override { _isTrayKnockoutReactionPending = false; }

    bool _isTrayKnockoutReactionPending = false;
};

}  // namespace fernwick
