#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Starts the publisher's kit. It belongs among the project's objects, which wake before the first scene loads.
class OrswayStartHook final : public Component {
public:
    static void Describe(Schema<OrswayStartHook>& schema);

private:
    void Awake() override;
};

}  // namespace fernwick
