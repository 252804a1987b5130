#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/world/LookAtEventConfig.h"
#include "game/player/world/WorldButton.h"

namespace engine {
class Image;
class RigidBody;
class Sprite;
}  // namespace engine

namespace fernwick {

class DebugService;
class SaveService;
class SatelliteService;

/// How often a set piece asks for an advertisement before it starts, as the remote configuration says.
enum class EventUnlockMode { AdEveryTime = 0, Session = 1, Permanent = 2, NoAd = 3 };

/// The button that starts a set piece, pressed by looking at it. Locked, it shows the advertisement's look and, once
/// it has been looked at long enough, plays the advertisement, which starts the set piece; unlocked, it fills a
/// shorter bar and starts it. Whether an advertisement unlocks it for one start, for the visit or for good is the
/// remote configuration's `EventType`. Offline a locked one does not fill. Its set piece hides it while it plays; back
/// from it, the button fills again only once the view has been off it, so that the player who comes back still facing
/// it is not sent straight back in. What lies on it falls as it is hidden, and shown again over something that fell
/// into its place meanwhile, it sets that down beside itself.
class LookAtEventButton final : public WorldButton {
public:
    static void Describe(Schema<LookAtEventButton>& schema);

    void OnHoverEnter() override;
    void OnHoverExit() override;
    void Interact() override;
    void OnAdWatched(bool watched);

    /// A number outside the four modes counts as the first.
    static EventUnlockMode UnlockMode();

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    std::vector<Ref<RigidBody>> LooseThingsInIt(float above) const;
    void SetAsideWhatLiesInIt() const;
    void Press();
    void ApplyConnection(bool online);
    void ShowLooks();
    void ResetFills();

    Ref<SceneObject> adButton;
    Ref<SceneObject> startButton;
    Ref<Image> adFillImage;
    Ref<Image> startFillImage;
    Ref<Image> adIcon;
    Asset<Sprite> adSprite;
    Asset<Sprite> noConnectionSprite;
    LookAtEventConfig config;
    float adProgressDuration = 5;        ///< Seconds of looking before the advertisement.
    float startProgressDuration = 1.5f;  ///< Seconds of looking before an unlocked set piece starts.

    Ref<SatelliteService> _satelliteService;
    Ref<DebugService> _debugService;
    Ref<SaveService> _saveService;

    bool _unlocked = false;
    /// Pressed, and not shown again since.
    bool _pressed = false;
    /// Shown again after a press, and not looked away from since.
    bool _waitsForLookAway = false;
    /// Shown, and not yet looked over for what lies in its place.
    bool _justShown = false;
    Tween _fillTween;
};

}  // namespace fernwick
