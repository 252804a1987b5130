#include "game/quests/bubble/SpeechBubbleService.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/quests/bubble/QuestBubble.h"

namespace fernwick {
namespace {

constexpr float HudGap = 0.01f;  ///< Share of the picture's height left between a card and what it keeps clear of.

}  // namespace

void SpeechBubbleService::Describe(Schema<SpeechBubbleService>& schema) {
    schema.Required("bubble", &SpeechBubbleService::_bubble)
        .Field("keepUnder", &SpeechBubbleService::_keepUnder)
        .Field("cardTop", &SpeechBubbleService::_cardTop)
        .Field("topMargin", &SpeechBubbleService::_topMargin)
        .Field("maxDrop", &SpeechBubbleService::_maxDrop)
        .Field("cardHalfWidth", &SpeechBubbleService::_cardHalfWidth)
        .Field("sideMargin", &SpeechBubbleService::_sideMargin)
        .Field("fullSizeFrom", &SpeechBubbleService::_fullSizeFrom)
        .Field("tail", &SpeechBubbleService::_tail)
        .Field("tailBeside", &SpeechBubbleService::_tailBeside)
        .Field("card", &SpeechBubbleService::_card)
        .Field("keepClearOf", &SpeechBubbleService::_keepClearOf)
        .Field("nearest", &SpeechBubbleService::_nearest)
        .Field("hiddenBy", &SpeechBubbleService::_hiddenBy)
        .Field("sight", &SpeechBubbleService::_sight);
}

void SpeechBubbleService::Inject(Container& services) { services.Fill(_updates); }

void SpeechBubbleService::OnEnable() {
    if (_tail) _tailUnder = _tail->AnchoredPosition();
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &SpeechBubbleService::Follow}, _updateHandle, true);
}

void SpeechBubbleService::OnDisable() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void SpeechBubbleService::Show(SpeechBubbleRequest request) {
    if (_sequenceCor) {
        // The cut request is told that it is over, but not that it ended well.
        FireComplete();
        _sequenceCor.Stop();
    }
    _active = std::move(request);
    _hasActive = true;
    _isAnimating = false;
    _pendingHide = false;
    _completeFired = false;
    PlaceBubble();
    _bubble->Owner().SetActive(true);
    _sequenceCor = StartRoutine(Sequence());
}

void SpeechBubbleService::Hide() {
    if (_isAnimating) {
        _pendingHide = true;
    } else {
        _bubble->Hide();
    }
}

Routine SpeechBubbleService::Sequence() {
    _isAnimating = true;
    co_await _bubble->PlaySequence(_active.Text, _active.SegmentHold);
    // Forgotten first, so that a text shown from a callback starts afresh rather than stopping this.
    _sequenceCor = RoutineHandle();
    _isAnimating = false;
    FireComplete();
    // The callbacks may show another text, which then owns the bubble.
    if (_isAnimating) co_return;
    if (_active.OnHidden) {
        const std::function<void()> onHidden = _active.OnHidden;
        onHidden();
        if (_isAnimating) co_return;
    }
    _hasActive = false;
    if (std::exchange(_pendingHide, false)) _bubble->Hide();
}

void SpeechBubbleService::FireComplete() {
    if (!_hasActive || std::exchange(_completeFired, true) || !_active.OnComplete) return;
    const std::function<void()> onComplete = _active.OnComplete;
    onComplete();
}

void SpeechBubbleService::Follow(float) {
    if (_hasActive) PlaceBubble();
}

void SpeechBubbleService::PlaceBubble() const {
    if (!_active.Anchor) return;
    Vec3 at = _active.Anchor->TransformPoint(_active.LocalOffset);
    float scale = 1;
    float beside = 0;
    if (const Ref<Camera> camera = Camera::Main()) {
        if (_sight) _sight->SetAlpha(IsOutOfSight(at, *camera) ? 0.0f : 1.0f);
        const Vec3 swung = SwungIntoPicture(at, *camera);
        if (swung != at) beside = Dot(at - camera->Owner().Position(), camera->Owner().Right()) > 0 ? 1.0f : -1.0f;
        at = HeldOutOfTheFace(swung, *camera);
        // How large it is drawn goes by how far ahead of the camera it is, not how far off: a speaker at the side of
        // the picture is nearer the eye's plane than his distance says, and would have it drawn the larger for it.
        const float ahead = Dot(at - camera->Owner().Position(), camera->Owner().Forward());
        if (_fullSizeFrom > 0 && ahead < _fullSizeFrom) scale = Max(ahead, 0.1f) / _fullSizeFrom;
        // Swung in, the card hangs close by the eye and far off the middle of the picture: turned only to face the
        // eye, it would be drawn aslant and askew there, so it is turned square to the picture, as the HUD is.
        const bool square = beside != 0;
        const Vec3 up = square ? camera->Owner().Up() : Vector::Up;
        // Sideways the card is judged at its middle's height.
        const Vec3 middle = up * (0.5f * _cardTop * scale);
        at = KeptInPictureSideways(KeptInPicture(at, _cardTop * scale, up, *camera) + middle, _cardHalfWidth * scale,
                                   square, *camera) -
             middle;
    }
    SceneObject& bubble = _bubble->Owner();
    bubble.SetLocalScale(Vec3(scale));
    bubble.SetPosition(at);
    if (beside != 0) {
        // Its turning to the eye has had its turn this frame; this comes after it.
        const Ref<Camera> camera = Camera::Main();
        bubble.SetRotation(LookRotation(-camera->Owner().Forward(), camera->Owner().Up()));
        bubble.SetPosition(KeptClearOfTheHud(beside, *camera));
    }
    PointTail(beside);
}

void SpeechBubbleService::PointTail(float side) const {
    if (!_tail) return;
    _tail->SetAnchoredPosition(side == 0 ? _tailUnder : Vec2(side * _tailBeside.x, _tailBeside.y));
}

Vec3 SpeechBubbleService::SwungIntoPicture(Vec3 at, const Camera& camera) const {
    if (_cardHalfWidth <= 0) return at;
    const Vec3 eye = camera.Owner().Position();
    const auto inside = [&](Vec3 point) {
        const Vec3 seen = camera.WorldToViewportPoint(point);
        return seen.z > 0 && seen.x >= _sideMargin && seen.x <= 1 - _sideMargin;
    };
    if (inside(at)) return at;
    const Vec3 flat = Flat(at - eye);
    const Vec3 ahead = Flat(camera.Owner().Forward());
    // Only a speaker close by: one further off who is out of the picture is somebody the player has turned from.
    if (IsZero(flat) || IsZero(ahead) || Length(flat) > _fullSizeFrom) return at;
    const float full = SignedAngle(flat, ahead, Vector::Up);
    const auto swung = [&](float share) { return eye + AngleAxis(full * share, Vector::Up) * (at - eye); };
    // Swung all the way it is straight ahead, unless the camera looks straight up or down.
    if (!inside(swung(1))) return at;
    // The point comes steadily across the picture as it swings, so halving finds the least swing that brings it in.
    float low = 0;
    float high = 1;
    for (int step = 0; step < 12; ++step) {
        const float mid = 0.5f * (low + high);
        (inside(swung(mid)) ? high : low) = mid;
    }
    return swung(high);
}

Vec3 SpeechBubbleService::HeldOutOfTheFace(Vec3 at, const Camera& camera) const {
    const Vec3 eye = camera.Owner().Position();
    const Vec3 flat = Flat(at - eye);
    if (_nearest <= 0 || Length(flat) >= _nearest) return at;
    // Over the player's head the card would be seen from below, aslant and as wide as the picture: it is held out on
    // the speaker's side if he is before the player, else straight ahead.
    const Vec3 ahead = Flat(camera.Owner().Forward());
    const Vec3 along = !IsZero(flat) && Dot(flat, ahead) > 0 ? flat : ahead;
    if (IsZero(along)) return at;
    const Vec3 out = Normalized(along) * _nearest;
    return Vec3(eye.x + out.x, at.y, eye.z + out.z);
}

Vec3 SpeechBubbleService::KeptInPicture(Vec3 at, float cardTop, Vec3 up, const Camera& camera) const {
    const Vec2 screen = camera.PixelSize();
    if (screen.y <= 0) return at;
    float top = 1 - _topMargin;
    if (_keepUnder && _keepUnder->IsActive()) {
        if (HintTargeter::Shows(*_keepUnder)) top = Min(top, Canvas::ScreenRectOf(*_keepUnder).Min().y / screen.y);
    }
    const auto overTop = [&](float drop) {
        const Vec3 seen = camera.WorldToViewportPoint(at + up * (cardTop - drop));
        return seen.z > 0 && seen.y > top;
    };
    if (!overTop(0)) return at;
    if (overTop(_maxDrop)) return at - up * _maxDrop;
    // The card's top sinks steadily as the bubble comes down, so halving finds the least drop that does.
    float low = 0;
    float high = _maxDrop;
    for (int step = 0; step < 12; ++step) {
        const float mid = 0.5f * (low + high);
        (overTop(mid) ? low : high) = mid;
    }
    return at - up * high;
}

Vec3 SpeechBubbleService::KeptInPictureSideways(Vec3 at, float halfWidth, bool square, const Camera& camera) const {
    if (halfWidth <= 0) return at;
    const Vec3 eye = camera.Owner().Position();
    const Vec3 right = camera.Owner().Right();
    // A card turned to face the camera has its edges across the flat line from the camera to it, and off the middle
    // of the picture the far one is drawn wider: each is seen where it is. Null when the card is behind.
    const auto edges = [&](float shift) -> std::optional<Vec2> {
        const Vec3 middle = at + right * shift;
        const Vec3 flat = Flat(middle - eye);
        const Vec3 across = (square || IsZero(flat) ? right : Normalized(Cross(Vector::Up, flat))) * halfWidth;
        const Vec3 one = camera.WorldToViewportPoint(middle - across);
        const Vec3 other = camera.WorldToViewportPoint(middle + across);
        if (one.z <= 0 || other.z <= 0) return std::nullopt;
        return Vec2(Min(one.x, other.x), Max(one.x, other.x));
    };
    const std::optional<Vec2> seen = edges(0);
    if (!seen) return at;
    const float side = seen->x < _sideMargin ? 1.0f : seen->y > 1 - _sideMargin ? -1.0f : 0.0f;
    if (side == 0) return at;
    const auto out = [&](float shift) {
        const std::optional<Vec2> moved = edges(side * shift);
        return moved && (side > 0 ? moved->x < _sideMargin : moved->y > 1 - _sideMargin);
    };
    // It may come in until its near edge is over its speaker, so that it still hangs by him, but no further; from a
    // speaker beside the picture, until it is whole at his side. Up close the card is drawn wider than its width says,
    // so that edge is found on the screen rather than half a card in.
    const float speaker = Clamp(camera.WorldToViewportPoint(at).x, _sideMargin, 1 - _sideMargin);
    const auto past = [&](float shift) {
        const std::optional<Vec2> moved = edges(side * shift);
        return !moved || (side > 0 ? moved->x > speaker : moved->y < speaker);
    };
    // Both come steadily as the card moves, so halving finds the least shift for each.
    const auto least = [](float high, const auto& isShort) {
        float low = 0;
        for (int step = 0; step < 12; ++step) {
            const float mid = 0.5f * (low + high);
            (isShort(mid) ? low : high) = mid;
        }
        return high;
    };
    // Far enough for the card to cross the whole picture, wherever its speaker stands.
    float limit = 2 * halfWidth + std::abs(Dot(at - eye, right));
    if (past(limit)) limit = least(limit, [&](float shift) { return !past(shift); });
    if (out(limit)) return at + right * (side * limit);
    return at + right * (side * least(limit, out));
}

bool SpeechBubbleService::IsOutOfSight(Vec3 point, const Camera& camera) const {
    if (_hiddenBy.IsEmpty()) return false;
    return Physics::Linecast(camera.Owner().Position(), point, {_hiddenBy, Triggers::Ignore}).has_value();
}

Vec3 SpeechBubbleService::KeptClearOfTheHud(float side, const Camera& camera) const {
    const Vec3 at = _bubble->Owner().Position();
    const float popped = _bubble->Popped();
    if (!_card || _keepClearOf.empty() || popped <= 0.01f) return at;
    // Square to the picture, the card is drawn as an upright rectangle, and moving it along the camera's right or up
    // moves the whole of it on the screen by as many pixels for each metre.
    const Vec3 right = camera.Owner().Right();
    const Vec3 up = camera.Owner().Up();
    const Vec3 point = camera.WorldToScreenPoint(at);
    const Vec2 perMetre(camera.WorldToScreenPoint(at + right).x - point.x,
                        camera.WorldToScreenPoint(at + up).y - point.y);
    if (point.z <= 0 || perMetre.x <= 0 || perMetre.y <= 0) return at;
    // It pops up and shrinks away about its point: measured whole, so that it does not slide as it does.
    const Rect shown = Canvas::ScreenRectOf(_card->Owner());
    const Vec2 from(point.x, point.y);
    Rect card = Rect::FromMinMax(from + (shown.Min() - from) / popped, from + (shown.Max() - from) / popped);
    // Down from under a counter at the top, or in from under a button at the side, whichever is the shorter way;
    // clear of one, it may have come under another.
    Vec2 moved(0);
    for (int round = 0; round < 3; ++round) {
        bool clear = true;
        for (const Ref<SceneObject>& part : _keepClearOf) {
            if (!part || !HintTargeter::Shows(*part)) continue;
            const Rect over = Canvas::ScreenRectOf(*part).Padded(HudGap * camera.PixelSize().y);
            if (!card.Overlaps(over)) continue;
            clear = false;
            const float down = card.Max().y - over.Min().y;
            const float in = side > 0 ? card.Max().x - over.Min().x : over.Max().x - card.Min().x;
            const Vec2 step = down < in ? Vec2(0, -down) : Vec2(-side * in, 0);
            card = Rect::FromMinMax(card.Min() + step, card.Max() + step);
            moved += step;
        }
        if (clear) break;
    }
    return at + right * (moved.x / perMetre.x) + up * (moved.y / perMetre.y);
}

}  // namespace fernwick
