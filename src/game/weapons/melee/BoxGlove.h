#pragma once

#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace engine {
class Renderer;
}

namespace fernwick {

class GripBase;
class OutlineRenderer;
class Pickup;

/// A boxing glove, with a model for each hand: the one for the hand that holds it, and the left one while it lies
/// about.
class BoxGlove final : public Component {
public:
    static void Describe(Schema<BoxGlove>& schema);

    void SwitchHand(HandType hand);
    /// Puts the shown model's outline on the pickup, and switches the hidden one's off.
    void ChangeOutline(bool isLeft);
    bool IsLeft() const { return _isLeft; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);
    void Show(bool isLeft);

    Ref<SceneObject> _switchHandBone;
    Ref<engine::Renderer> _leftBoxHandRenderer;
    Ref<engine::Renderer> _rightBoxHandRenderer;
    Ref<OutlineRenderer> _outlineRendererLeft;
    Ref<OutlineRenderer> _outlineRendererRight;

    Ref<Pickup> _pickup;
    bool _isGrabbed = false;
    bool _isLeft = false;
};

/// Marks the fire axe, which hangs in a socket of its own on the wall.
class FireAxe final : public Component {
public:
    static void Describe(Schema<FireAxe>& schema);
};

}  // namespace fernwick
