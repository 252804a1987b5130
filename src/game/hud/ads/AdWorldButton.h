#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/items/IItem.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace fernwick {

class DebugService;
class OutlineRenderer;
class ProgressBar;
class SatelliteService;

/// A button in the club that plays a rewarded advertisement once the player has looked at it long enough. Offline it
/// lights up but neither fills nor plays. Like any control it needs an item beside it to be found.
class AdWorldButton final : public Component, public IHoverable, public IInteractable {
public:
    static void Describe(Schema<AdWorldButton>& schema);

    Event<> OnAdWatched;
    Event<> OnHoverStart;
    Event<> OnHoverEnd;

    void OnHoverEnter() override;
    void OnHoverExit() override;
    void Interact() override;
    void AdWatched(bool watched);

    bool Enabled() const { return Owner().IsActive(); }

    /// Lit while the button is looked at. A stand that lends its items sets them to the items' own outlines.
    std::vector<Ref<OutlineRenderer>> OutlineRenderers;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void ApplyConnection(bool online);
    void SetOutlines(bool on);

    Ref<ProgressBar> _progressBar;
    float _progressDuration = 5;  ///< Seconds of looking before the advertisement plays.
    std::string _adId;            ///< The rewarded placement.
    Ref<engine::Image> _adIcon;
    Asset<engine::Sprite> _noConnectionSprite;

    Ref<SatelliteService> _satelliteService;
    Ref<DebugService> _debugService;

    Asset<engine::Sprite> _adSprite;
    Tween _progressTween;
};

}  // namespace fernwick
