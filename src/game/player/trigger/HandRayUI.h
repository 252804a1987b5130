#pragma once

#include "game/grab/buttons/ButtonRayUI.h"
#include "game/player/input/IPlayerInputFacade.h"

namespace engine {
class LineRenderer;
}

namespace fernwick {

/// A pointer ray: hovers the `ButtonRayUI` that it meets, and clicks it on the hit button.
class HandRayUI final : public Component {
public:
    static void Describe(Schema<HandRayUI>& schema);

private:
    void Inject(Container& services) override { services.Fill(_playerInput); }
    void OnEnable() override {
        ListenWhileEnabled(_playerInput, &IPlayerInputFacade::HitPressed, &HandRayUI::OnHitPressed);
    }
    void OnDisable() override;
    void FixedUpdate() override;
    void PointAt(Ref<ButtonRayUI> button);
    void OnHitPressed();

    Ref<SceneObject> _rayOrigin;
    Ref<LineRenderer> _line;  ///< Of two points, in the origin's space.
    LayerMask _layerMask;

    Ref<IPlayerInputFacade> _playerInput;
    Ref<ButtonRayUI> _lastButton;
};

}  // namespace fernwick
