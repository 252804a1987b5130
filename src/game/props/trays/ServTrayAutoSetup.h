#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ServItem;
class ServTray;

/// Loads a tray with what lies on it when the club opens.
class ServTrayAutoSetup final : public Component {
public:
    static void Describe(Schema<ServTrayAutoSetup>& schema);

private:
    void Start() override;

    Ref<ServTray> _servTray;
    std::vector<Ref<ServItem>> _initialItems;
};

}  // namespace fernwick
