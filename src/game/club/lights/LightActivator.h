#pragma once

#include "game/club/lights/SimpleLight.h"
#include "game/grab/activators/ArticulateActivator.h"

namespace fernwick {

/// Turns a lamp on and off with each press of a button or lever.
class LightActivator final : public Component {
public:
    static void Describe(Schema<LightActivator>& schema);

    /// Switches the lamp only: the next press still flips what the switch remembers.
    void UpdateState(bool newState);

private:
    void OnEnable() override;
    void Start() override { Switch(_isActiveOnStart); }
    void OnSerachlightButtonPressed() { Switch(!_isActive); }
    void Switch(bool on);

    Ref<ArticulateActivator> _searchlightActivator;
    Ref<SimpleLight> _simpleLight;
    bool _isActiveOnStart = false;

    bool _isActive = false;
};

}  // namespace fernwick
