#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/player/input/touch/ITouchButton.h"

namespace fernwick {

class HintTarget;
class ToolPickupService;
class ZoneInteractionBase;

/// Lets the player tap a marker, once near enough to it, to have a tool that fits its target put in the hand.
class ExternalUsableHintTarget final : public Component, public ITouchButton {
public:
    static void Describe(Schema<ExternalUsableHintTarget>& schema);

    /// It takes a finger only while its marker is approached: from afar a press would do nothing, so the finger goes
    /// through to whatever lies behind the badge (another button, or the world's own controls under the tap).
    bool Hovering() const override;
    bool MustHover() const override { return true; }
    bool AllowCameraMovementOnDrag() const override { return allowCameraMovementOnDrag; }
    void OnPressDown() override;
    void OnPressUp() override;
    void OnDrag(Vec2) override {}

private:
    void Inject(Container& services) override;
    void OnEnable() override { scalePoint->SetLocalScale(Vec3(1)); }
    void ScaleTo(Vec3 scale, Ease ease);

    Ref<HintTarget> hintTarget;
    Ref<SceneObject> scalePoint;
    float pressAnimationDuration = 0.5f;
    Vec3 pressDownScale{1.2f, 1.2f, 1.2f};
    Ease pressDownEase = Ease::OutBack;
    Ease pressUpEase = Ease::OutBack;
    bool allowCameraMovementOnDrag = false;

    Ref<ToolPickupService> _toolPickupService;
    Tween _scaleAnimation;
};

/// Shows a hint of the tutorial's while the player stands in a zone.
class ZoneTutorialHint final : public Component {
public:
    static void Describe(Schema<ZoneTutorialHint>& schema);

private:
    void Start() override;
    void OnEnable() override;
    void OnPlayerInZoneChanged(bool inZone) { hintObject->SetActive(inZone); }

    Ref<SceneObject> hintObject;
    Ref<ZoneInteractionBase> zoneInteraction;
};

}  // namespace fernwick
