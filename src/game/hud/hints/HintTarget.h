#pragma once

#include "engine/render/material/Material.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/hud/hints/HintRequest.h"

namespace engine {
class Camera;
class Canvas;
struct Frustum;
}  // namespace engine

namespace fernwick {

class IncomeLogic;
class OutlineRenderer;

/// One marker: a badge over its target, or an arrow at the edge of the screen. Its ring fills as work goes on, and it
/// gets out of the way when the player comes close. Whoever owns it decides what it points at and where it stands.
class HintTarget final : public Component {
public:
    static void Describe(Schema<HintTarget>& schema);

    /// It has been taken back.
    Event<> OnUntarget;

    /// Neither the badge nor the arrow shows until `SetAsInScreen` or `SetAsOutScreen` says which.
    void SetTarget(const HintSpawnData& spawnData, bool updatePosition, const HintPalette& palette);
    /// Makes its canvases' lists and meshes, with room for the longer of the palette's lines, as the club loads:
    /// a canvas is woken only when it first shows, which for a marker is in the middle of the evening.
    void PrepareCanvases(const HintPalette& palette);
    void UnTarget();
    /// From 0 to 1. Once it is complete, reports are ignored until it is reset or handed out again.
    void UpdateProgress(float progress);
    void ResetProgress();
    /// Tints that object until the marker is taken back.
    void AddTargetOutline(SceneObject& target, Asset<Material> tintMaterial);

    bool IsBusy() const { return _isBusy; }
    bool IsInScreen() const { return _isInScreen; }
    bool IsInProgress() const { return _work == Work::InProgress; }
    bool IsApproached() const { return _isApproached; }
    /// While set, it gives way as it does to a player who has come up to what it marks.
    void GiveWay(bool giveWay) { _givingWay = giveWay; }
    /// Null while it is free, and once the target is destroyed.
    Ref<SceneObject> TargetTransform() const { return _targetTransform; }
    Vec3 SpawnOffset() const { return _spawnOffset; }
    /// Where it stands when it is on screen. There must be a target.
    Vec3 TargetPoint() const { return _targetTransform->Position() + _spawnOffset; }
    /// Where what it marks stands, under its point: the thing itself, or what a point hung over somebody hangs on.
    Vec3 MarkedPoint() const { return _marked ? _marked->Position() : TargetPoint(); }
    /// That thing, or else the target. Null while it is free.
    Ref<SceneObject> MarkedObject() const { return _marked ? _marked : _targetTransform; }
    float DistanceToTarget() const { return _distance; }
    HintType PoolType() const { return _poolType; }
    void SetPoolType(HintType type) { _poolType = type; }

    void SetProximityVisible(bool visible) { _visualRoot->SetActive(visible); }
    /// A badge over something beyond a wall fades, so that it reads as seen through the wall and not as part of what
    /// hangs on it.
    void SetBehindScenery(bool behind);
    bool IsBehindScenery() const { return _behindScenery; }
    /// Whether its badge may stand in that view: false only when each of the badge's canvases lies wholly outside it.
    bool MayBeIn(const Frustum& view) const;
    void SetAsInScreen() { SetInScreen(true); }
    void SetAsOutScreen() { SetInScreen(false); }
    /// Degrees clockwise from straight down, as the player sees it.
    void SetOutOfScreenDirection(float angle) { _outOfScreenContainer->SetLocalRotation(Euler(0, 0, angle)); }
    void SetWorldPosition(Vec3 position) { Owner().SetPosition(position); }
    void RestoreTargetPosition() { SetWorldPosition(TargetPoint()); }
    /// The pixels that the badge covers from its point to its line of text, if it has one; a mere point while the
    /// badge has shrunk away.
    Rect BadgeScreenRect() const;
    /// Shows or hides the line of text under the badge, as when another badge in front would run into it.
    void SetInfoTextShown(bool shown);
    /// Parallel to the picture, so that it stays round and upright in the corners too.
    void FaceTowards(const SceneObject& camera) { Owner().SetRotation(LookRotation(-camera.Forward(), camera.Up())); }

    float PulseSoundLeadTime() const { return _pulseSoundLeadTime; }
    void PlayPulsePeakSound();

private:
    enum class Work { Idle, InProgress, Completed };

    /// What a measure of the badge was taken from: where its canvas stood, and the camera that saw it.
    struct BadgeView {
        int frame = -1;
        const Camera* camera = nullptr;
        Mat4 canvas{0.0f};
        Mat4 eye{0.0f};
        Vec2 pixels{0.0f};
        float fieldOfView = 0;
        float orthographicSize = 0;
        bool orthographic = false;

        bool operator==(const BadgeView&) const = default;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step(float deltaTime);
    void SetInScreen(bool inScreen);
    void ShowIcon(IncomeType type);
    void ShowWork(Work work, float fill);
    Rect MeasureBadge(Canvas& badge, bool textOnBadge) const;
    /// Something on the badge has changed: the next measure starts afresh.
    void ForgetBadgeMeasure() { _badgeView.frame = -1; }
    /// Whether the ring, as it shows now, would look any different at that fill.
    bool MovesRing(float progress) const;
    float CenterScale(float influence) const;
    void AnimateApproach(bool approached);
    void ResetApproach();
    void RemoveTargetOutline();

    Ref<SceneObject> _visualRoot;
    Ref<SceneObject> _inScreenContainer;
    Ref<SceneObject> _outOfScreenContainer;  ///< Holds an arrow that points down.
    Ref<SceneObject> _center;                ///< The badge, which keeps its size on screen.
    Ref<SceneObject> _centerResolve;         ///< Takes its place near a paying target, growing to scale 1; optional.
    Ref<SceneObject> _pulseRoot;             ///< Swells from scale 1 while work goes on; optional.
    Ref<Image> _fill;
    std::vector<Ref<Image>> _tinted;  ///< Take the palette's colour.
    std::vector<Ref<Image>> _icons;   ///< Show the target's kind of income.
    Asset<Sprite> _defaultIcon;       ///< For a target that pays nothing.
    Ref<Text> _infoText;
    std::vector<Ref<CanvasGroup>> _fadedBehindScenery;  ///< The badge's canvases, which fade beyond a wall.
    std::vector<Ref<Canvas>> _badgeCanvases;            ///< Those groups' canvases.
    float _behindSceneryAlpha = 0.35f;                  ///< Of them, then.
    Vec2 _minMaxScale{2, 9};                            ///< Metres between which the badge grows with its distance.
    float _distanceScaleInfluence = 1;                  ///< Multiplies that distance.
    float _approachDistance = 2;                        ///< Metres from the camera.
    float _approachAnimDuration = 0.3f;                 ///< Seconds.
    float _inProgressScaleMultiplier = 1.5f;            ///< Of the pulse root.
    float _pulseSoundLeadTime = 0.05f;                  ///< Seconds before a pulse peaks.
    Asset<Sound> _pulsePeakSound;

    Ref<IncomeLogic> _incomeLogic;
    Ref<PersistentUpdateService> _updates;
    Ref<IAudioService> _audioService;

    UpdateHandle _updateHandle{this};
    HintType _poolType = HintType::Auto;
    HintPalette _palette;
    Ref<SceneObject> _targetTransform;
    Ref<SceneObject> _marked;
    Ref<OutlineRenderer> _targetOutline;
    Vec3 _spawnOffset;
    std::optional<float> _approachDistanceOverride;
    float _distance = 0;
    Work _work = Work::Idle;
    Tween _approachTween;
    Tween _resolveTween;
    Tween _outlineDelay;
    bool _isBusy = false;
    bool _isInScreen = true;
    bool _isApproached = false;
    bool _givingWay = false;
    bool _behindScenery = false;
    bool _followsTarget = false;
    bool _centerResolveAllowed = false;
    /// The badge is measured several times a frame, by its placing and by the other badges and panels, mostly with
    /// nothing moved in between.
    mutable BadgeView _badgeView;
    mutable Rect _badgeRect;
};

}  // namespace fernwick
