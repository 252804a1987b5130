#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ArticulateActivator;

/// Lets content react to a lever or switch.
class ArticulateToggler final : public Component {
public:
    static void Describe(Schema<ArticulateToggler>& schema);

    Event<> OnActive;
    Event<> OnDisabled;

private:
    void Start() override;

    Ref<ArticulateActivator> _articulateActivator;
};

}  // namespace fernwick
