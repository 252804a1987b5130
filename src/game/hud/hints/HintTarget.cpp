#include "game/hud/hints/HintTarget.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/visuals/outline/OutlineRendererAlternative.h"

namespace fernwick {
namespace {

constexpr float CompleteAbove = 0.99f;
constexpr float ScalePerMetre = 0.1f;
/// The badge comes back too large and then settles, which catches the eye.
constexpr float RetreatInfluence = 2;
/// Apart from the hover outline's group, so that both can show at once.
constexpr int TintOutlineGroup = 100;

}  // namespace

void HintTarget::Describe(Schema<HintTarget>& schema) {
    schema.Required("visualRoot", &HintTarget::_visualRoot)
        .Required("inScreenContainer", &HintTarget::_inScreenContainer)
        .Required("outOfScreenContainer", &HintTarget::_outOfScreenContainer)
        .Required("center", &HintTarget::_center)
        .Field("centerResolve", &HintTarget::_centerResolve)
        .Field("pulseRoot", &HintTarget::_pulseRoot)
        .Required("fill", &HintTarget::_fill)
        .Field("tinted", &HintTarget::_tinted)
        .Field("icons", &HintTarget::_icons)
        .Field("defaultIcon", &HintTarget::_defaultIcon)
        .Required("infoText", &HintTarget::_infoText)
        .Field("fadedBehindScenery", &HintTarget::_fadedBehindScenery)
        .Field("behindSceneryAlpha", &HintTarget::_behindSceneryAlpha)
        .Field("minMaxScale", &HintTarget::_minMaxScale)
        .Field("distanceScaleInfluence", &HintTarget::_distanceScaleInfluence)
        .Field("approachDistance", &HintTarget::_approachDistance)
        .Field("approachAnimDuration", &HintTarget::_approachAnimDuration)
        .Field("inProgressScaleMultiplier", &HintTarget::_inProgressScaleMultiplier)
        .Field("pulseSoundLeadTime", &HintTarget::_pulseSoundLeadTime)
        .Field("pulsePeakSound", &HintTarget::_pulsePeakSound);
}

void HintTarget::Inject(Container& services) { services.Fill(_incomeLogic, _updates, _audioService); }

// A marker shows the icon of its kind of mess the first time that such a mess is found, in the middle of the evening,
// and putting a picture into the canvases' atlas reads its file and may grow the atlas: all of them go in as the club
// loads.
void HintTarget::Awake() {
    UiAtlases& atlases = GetSystem<CanvasSystem>().Atlases();
    if (_defaultIcon) atlases.Find(*_defaultIcon);
    for (const IncomeLogic::IncomeEntry& entry : _incomeLogic->GetEntries()) {
        if (entry.data && entry.data->hintIcon) atlases.Find(*entry.data->hintIcon);
    }
    for (const Ref<CanvasGroup>& group : _fadedBehindScenery) {
        if (group) _badgeCanvases.push_back(group->Owner().GetComponentInParent<Canvas>(Inactive::Include));
    }
}

void HintTarget::PrepareCanvases(const HintPalette& palette) {
    const std::string shown = _infoText->GetText();
    const std::string& progress = palette.progressInfoText;
    const std::string& complete = palette.completeProgressInfoText;
    _infoText->SetText(progress.size() >= complete.size() ? progress : complete);
    for (const Ref<Canvas>& canvas : GetComponentsInChildren<Canvas>(Inactive::Include)) canvas->Prepare();
    _infoText->SetText(shown);
    ForgetBadgeMeasure();
}

void HintTarget::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &HintTarget::Step}, _updateHandle, true);
}

void HintTarget::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void HintTarget::SetTarget(const HintSpawnData& spawnData, bool updatePosition, const HintPalette& palette) {
    const IncomeType incomeType = spawnData.hintableTarget->GetIncomeType();
    _isBusy = true;
    _palette = palette;
    _targetTransform = spawnData.Anchor();
    SceneObject* hungOn = spawnData.hintConnectPoint ? spawnData.hintConnectPoint->Parent() : nullptr;
    _marked = hungOn ? Ref(*hungOn) : Ref(spawnData.hintableTarget->Transform());
    _spawnOffset = spawnData.spawnOffset;
    _approachDistanceOverride = spawnData.approachDistanceOverride;
    _followsTarget = updatePosition;
    _centerResolveAllowed = _centerResolve && incomeType != IncomeType::None;

    ShowIcon(incomeType);
    ShowWork(Work::Idle, 1);
    ResetApproach();
    RestoreTargetPosition();

    _isInScreen = false;
    _inScreenContainer->SetActive(false);
    _outOfScreenContainer->SetActive(false);
    SetProximityVisible(true);
    Owner().SetActive(true);
    Step(0);
}

void HintTarget::UnTarget() {
    _isBusy = false;
    _targetTransform = nullptr;
    _marked = nullptr;
    SetBehindScenery(false);
    ShowWork(Work::Idle, 1);
    ResetApproach();
    RemoveTargetOutline();
    Owner().SetActive(false);
    OnUntarget();
}

void HintTarget::UpdateProgress(float progress) {
    if (_work == Work::Completed) return;
    if (progress > CompleteAbove) {
        ShowWork(Work::Completed, 1);
    } else if (_work != Work::InProgress || MovesRing(progress)) {
        ShowWork(Work::InProgress, progress);
    }
}

bool HintTarget::MovesRing(float progress) const {
    const float shown = _fill->FillAmount();
    if (progress == shown) return false;
    // Put away, it costs nothing to change: it is drawn again only once it shows.
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !_fill->Owner().IsActive()) return true;
    // A meal or a clean-up reports in every frame, a few thousandths of a turn each time, and any change draws the
    // whole badge again: its ring takes the new fill once the end would move by a pixel. A whole turn of a ring is pi
    // times its width, and a bar is no longer than its width. Written so that a measure that makes no sense redraws.
    const Rect ring = _fill->GetComponentInParent<Canvas>(Inactive::Include)->ScreenRect(_fill->Owner());
    const float rim = Pi * Max(ring.width, ring.height);
    return !(Abs(progress - shown) * rim < 1);
}

void HintTarget::ResetProgress() { ShowWork(Work::InProgress, 0); }

void HintTarget::ShowWork(Work work, float fill) {
    ForgetBadgeMeasure();
    _work = work;
    const bool working = IsInProgress();
    _fill->SetFillAmount(fill);
    _infoText->SetText(working ? _palette.progressInfoText : _palette.completeProgressInfoText);
    for (Image* image : _tinted) image->SetColor(working ? _palette.hintColor : _palette.hintCompleteColor);
    if (_pulseRoot) _pulseRoot->SetLocalScale(Vec3(working ? _inProgressScaleMultiplier : 1));
}

void HintTarget::ShowIcon(IncomeType type) {
    ForgetBadgeMeasure();
    const Asset<IncomePanelData> income = _incomeLogic->GetIncomePanelData(type);
    for (Image* icon : _icons) icon->SetSprite(income ? income->hintIcon : _defaultIcon);
}

void HintTarget::SetInScreen(bool inScreen) {
    if (inScreen != _isInScreen) ForgetBadgeMeasure();
    _isInScreen = inScreen;
    _inScreenContainer->SetActive(inScreen);
    _outOfScreenContainer->SetActive(!inScreen);
}

void HintTarget::SetBehindScenery(bool behind) {
    if (behind == _behindScenery) return;
    _behindScenery = behind;
    for (CanvasGroup* group : _fadedBehindScenery) group->SetAlpha(behind ? _behindSceneryAlpha : 1.0f);
}

bool HintTarget::MayBeIn(const Frustum& view) const {
    // What a canvas draws lies within its rectangle, but for a label's outline or a shadow that reaches a little past
    // it: a ball round the rectangle, a quarter wider, holds it all.
    constexpr float Reach = 1.25f;
    // Hidden or not: a badge that stops giving way shows again later in the same placing.
    return std::ranges::any_of(_badgeCanvases, [&](const Ref<Canvas>& canvas) {
        if (!canvas) return false;
        const SceneObject& root = canvas->Owner();
        const Vec3 scale = Abs(root.WorldScale());
        const float radius = Reach * Length(canvas->LocalRect().Size()) / 2 * std::max({scale.x, scale.y, scale.z});
        return view.Intersects(root.Position(), radius);
    });
}

void HintTarget::SetInfoTextShown(bool shown) {
    SceneObject& text = _infoText->Owner();
    if (text.IsActiveSelf() == shown) return;
    text.SetActive(shown);
    ForgetBadgeMeasure();
}

Rect HintTarget::BadgeScreenRect() const {
    Canvas& badge = *_fill->GetComponentInParent<Canvas>(Inactive::Include);
    const Canvas* textCanvas = _infoText->GetText().empty()
                                   ? &badge
                                   : _infoText->Owner().GetComponentInParent<Canvas>(Inactive::Include).Get();
    const Camera* camera = Camera::Main().Get();
    BadgeView view{.frame = Time::FrameCount(), .camera = camera, .canvas = badge.Owner().LocalToWorld()};
    if (camera) {
        view.eye = camera->Owner().LocalToWorld();
        view.pixels = camera->PixelSize();
        view.fieldOfView = camera->FieldOfView();
        view.orthographicSize = camera->OrthographicSize();
        view.orthographic = camera->IsOrthographic();
    }
    // Within a frame, and while neither the badge's canvas nor the camera has moved and nothing on the badge has been
    // changed from here, a measure would give what the last one gave. Its canvas is gone over for changes at least
    // once a frame. A line of text on a canvas of its own moves with that canvas, which is not followed here.
    if (view != _badgeView || textCanvas != &badge) {
        _badgeRect = MeasureBadge(badge, textCanvas == &badge);
        _badgeView = view;
    }
    return _badgeRect;
}

Rect HintTarget::MeasureBadge(Canvas& badge, bool textOnBadge) const {
    badge.Refresh();
    const Vec2 point = badge.ScreenPoint(badge.Owner());
    const auto join = [](const Rect& one, const Rect& other) {
        return Rect::FromMinMax(Min(one.Min(), other.Min()), Max(one.Max(), other.Max()));
    };
    Rect covered = join(Rect::FromMinMax(point, point), badge.ScreenRect(_fill->Owner()));
    if (!_infoText->GetText().empty()) {
        const SceneObject& text = _infoText->Owner();
        covered = join(covered, textOnBadge ? badge.ScreenRect(text) : Canvas::ScreenRectOf(text));
    }
    return covered;
}

void HintTarget::PlayPulsePeakSound() {
    if (_pulsePeakSound) _audioService->PlaySound(_pulsePeakSound, Ref(Owner()));
}

void HintTarget::Step(float) {
    const Ref<Camera> camera = Camera::Main();
    if (!_targetTransform || !camera) return;
    if (_followsTarget && _isInScreen) RestoreTargetPosition();

    _distance = Distance(camera->Owner().Position(), TargetPoint());
    const bool near = _givingWay || _distance <= _approachDistanceOverride.value_or(_approachDistance);
    if (near != _isApproached) AnimateApproach(near);
    if (!_isApproached && !_approachTween) _center->SetLocalScale(Vec3(CenterScale(_distanceScaleInfluence)));
}

float HintTarget::CenterScale(float influence) const {
    return Clamp(_distance * influence, _minMaxScale.x, _minMaxScale.y) * ScalePerMetre;
}

void HintTarget::AnimateApproach(bool approached) {
    _isApproached = approached;
    _approachTween.Kill();
    _resolveTween.Kill();
    _approachTween = Tweens::Scale(*_center, approached ? 0 : CenterScale(RetreatInfluence), _approachAnimDuration)
                         .SetEase(approached ? Ease::OutQuad : Ease::InQuad);
    if (!_centerResolveAllowed) return;

    _centerResolve->SetActive(true);
    // The tween dies with what it scales: held by address, the closure fits in the tween without new memory.
    _resolveTween = Tweens::Scale(*_centerResolve, approached ? 1.0f : 0.0f, _approachAnimDuration)
                        .SetEase(approached ? Ease::InQuad : Ease::OutQuad)
                        .OnComplete([resolve = _centerResolve.Get(), approached] { resolve->SetActive(approached); });
}

void HintTarget::ResetApproach() {
    _isApproached = false;
    _givingWay = false;
    _approachTween.Kill();
    _resolveTween.Kill();
    if (!_centerResolve) return;
    _centerResolve->SetLocalScale(Vector::Zero);
    _centerResolve->SetActive(false);
}

void HintTarget::AddTargetOutline(SceneObject& target, Asset<Material> tintMaterial) {
    RemoveTargetOutline();
    const Ref<OutlineRenderer> alternative = target.GetComponent<OutlineRendererAlternative>();
    const Ref<OutlineRenderer> source = alternative ? alternative : target.GetComponent<OutlineRenderer>();
    if (!source && !target.GetComponentInChildren<Renderer>()) return;

    const auto setUp = [&](OutlineRenderer& outline) {
        if (source) outline.RenderersToOutline() = source->RenderersToOutline();
        outline.SetOutlineGroup(TintOutlineGroup);
        outline.SetupTintOnly(tintMaterial);
    };
    _targetOutline = alternative ? target.AddComponent<OutlineRendererAlternative>(setUp)
                                 : target.AddComponent<OutlineRenderer>(setUp);
    _targetOutline->SetEnabled(false);

    // A target that has only just appeared needs a frame to make the mesh that the tint shares.
    _outlineDelay = Tweens::DelayedCall(_targetOutline.Get(), 0, [outline = _targetOutline, source] {
        outline->CopyProcessedMeshFrom(source);
        outline->PrepareForTint();
        outline->SetEnabled(true);
        outline->Activate();
    });
}

void HintTarget::RemoveTargetOutline() {
    _outlineDelay.Kill();
    if (const Ref<OutlineRenderer> outline = std::exchange(_targetOutline, nullptr)) {
        outline->Deactivate();
        outline->Destroy();
    }
}

}  // namespace fernwick
