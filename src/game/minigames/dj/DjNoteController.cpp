/*
 * Moves requests along a track from its right end, through a green zone where they can be claimed,
 * into a fail zone where they shrink away. Tick spawns first, then moves and judges, then updates
 * the highlight, so the highlight goes by the positions of the same tick. Claims arrive through
 * RegisterInteraction and use the same zone edges. Nothing moves or scores until BeginSession has
 * measured the track and set _running.
 */
#include "game/minigames/dj/DjNoteController.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/minigames/dj/DjNoteConfig.h"
#include "game/minigames/dj/DjNoteView.h"

namespace fernwick {
namespace {

/// The track is on the screen, so a claim bursts just before the lens, over the request.
constexpr float ClaimEffectDistance = 0.6f;

}  // namespace

void DjNoteController::Describe(Schema<DjNoteController>& schema) {
    using Self = DjNoteController;
    schema.Required("config", &Self::config)
        .Required("pool", &Self::pool)
        .Required("notePathRect", &Self::notePathRect)
        .Required("noteClaimRect", &Self::noteClaimRect)
        .Required("noteFailRect", &Self::noteFailRect)
        .Field("claimEffects", &Self::claimEffects)
        .AfterRead(&Self::CheckEffects);
}

// PlayClaimEffect indexes this list and takes a remainder by its size, so an empty one would
// divide by zero.
void DjNoteController::CheckEffects() {
    if (claimEffects.empty()) throw std::invalid_argument("claimEffects: at least one");
}

void DjNoteController::BeginSession() {
    _score = 0;
    _lastType = _highlightType = DjControlType::None;
    // At zero the first request appears on the first tick after the start delay has run out.
    _spawnTimer = 0;
    _startTimer = config->StartDelaySeconds();
    CacheTrackBounds();
    pool->ReturnAll();
    _running = true;
}

void DjNoteController::EndSession() {
    _running = false;
    if (const DjControlType old = std::exchange(_highlightType, DjControlType::None); old != DjControlType::None)
        OnRequestEnded(old);
    pool->ReturnAll();
}

// The rectangles and the requests share one parent; the requests travel towards smaller x.
void DjNoteController::CacheTrackBounds() {
    // The anchored position is taken as the middle of the rectangle. A green zone at -200 and 100
    // wide runs from -250 to -150. The edges are measured once a session.
    const auto centre = [](const RectTransform& rect) { return rect.AnchoredPosition().x; };
    const auto half = [](const RectTransform& rect) { return rect.Size().x / 2; };
    _spawnX = centre(*notePathRect) + half(*notePathRect);
    _greenLeft = centre(*noteClaimRect) - half(*noteClaimRect);
    _greenRight = centre(*noteClaimRect) + half(*noteClaimRect);
    _failEndX = centre(*noteFailRect) - half(*noteFailRect);
}

void DjNoteController::Tick(float deltaTime) {
    if (!_running) return;
    const float step = std::min(deltaTime, config->MaxTickStep());
    if (_startTimer > 0) {
        _startTimer -= step;
    } else {
        _spawnTimer -= step;
        // Adding to the timer keeps the overshoot: at -0.08, a gap of 2 leaves 1.92. The loop ends
        // because a gap is at least 0.05.
        while (_spawnTimer <= 0) {
            SpawnNote();
            _spawnTimer += NextInterval();
        }
    }
    AdvanceNotes(step);
    // Checked again because a listener to OnNoteMissed may have ended the session during
    // AdvanceNotes.
    if (_running) UpdateHighlight();
}

void DjNoteController::SpawnNote() {
    const Ref<DjNoteView> view = pool->Get();
    // With no view to be had this request is skipped, and the next gap runs as usual.
    if (!view) return;
    const DjControlType type = PickRequestType();
    view->Activate(type, config->SpriteFor(type));
    view->SetAnchoredX(_spawnX);
}

DjControlType DjNoteController::PickRequestType() {
    const int count = int(RequestTypes.size());
    int index = Random::Range(0, count);
    // A repeat is moved on by 1 to count - 1 places, which never leads back to itself: of five
    // types, index 2 becomes 3, 4, 0 or 1.
    if (RequestTypes[size_t(index)] == _lastType) index = (index + Random::Range(0, count - 1) + 1) % count;
    return _lastType = RequestTypes[size_t(index)];
}

float DjNoteController::NextInterval() const {
    return Random::Range(config->MinIntervalSeconds(), config->MaxIntervalSeconds());
}

void DjNoteController::AdvanceNotes(float step) {
    for (const Ref<DjNoteView>& view : pool->Views()) {
        if (!view || !view->Active()) continue;
        // A claimed request stays where it was claimed and pops there.
        if (view->Claimed()) {
            view->AdvanceResolve(step);
            view->SetScale(config->ClaimPopCurve().Evaluate(Clamp01(view->ResolveAge() / config->ClaimPopSeconds())));
            if (view->ResolveAge() >= config->ClaimPopSeconds()) view->Deactivate();
            continue;
        }
        view->Advance(step);
        const float travelled = config->MovementCurve().Evaluate(Clamp01(view->Age() / config->TravelSeconds()));
        // The place is worked out afresh from the age, so steps add up no error: from 400 to -350,
        // half the curve gives 25.
        const float x = _spawnX + (_failEndX - _spawnX) * travelled;
        view->SetAnchoredX(x);
        if (view->Judged()) {
            // The share of the fail zone already crossed: with edges -250 and -350, x at -300
            // gives 0.5. The floor of 1 prevents a division by zero.
            const float out = Clamp01((_greenLeft - x) / std::max(_greenLeft - _failEndX, 1.0f));
            view->SetScale(1 - config->ScaleOutCurve().Evaluate(out));
            if (x <= _failEndX) view->Deactivate();
        } else {
            view->SetScale(view->Age() < config->ScaleInSeconds()
                               ? config->ScaleInCurve().Evaluate(view->Age() / config->ScaleInSeconds())
                               : 1.0f);
            if (x < _greenLeft) RegisterMiss(*view);
        }
    }
}

void DjNoteController::RegisterMiss(DjNoteView& view) {
    // Marked before the event, so that a request is missed only once.
    view.MarkMissed();
    OnNoteMissed();
}

void DjNoteController::UpdateHighlight() {
    DjControlType highlighted = DjControlType::None;
    for (const Ref<DjNoteView>& view : pool->Views()) {
        if (view && view->Active() && !view->Judged() && view->AnchoredX() >= _greenLeft &&
            view->AnchoredX() <= _greenRight) {
            highlighted = view->RequestType();
            break;
        }
    }
    // Compared by type, so when one request follows another of the same type in the green, the
    // glow stays on without an event.
    if (highlighted == _highlightType) return;
    const DjControlType old = std::exchange(_highlightType, highlighted);
    if (old != DjControlType::None) OnRequestEnded(old);
    if (highlighted != DjControlType::None) OnRequestStarted(highlighted);
}

Ref<DjNoteView> DjNoteController::FindClaimable(DjControlType controlType) const {
    for (const Ref<DjNoteView>& view : pool->Views()) {
        if (view && view->Active() && !view->Judged() && view->AnchoredX() >= _greenLeft &&
            view->AnchoredX() <= _greenRight && Matches(controlType, view->RequestType()))
            return view;
    }
    return nullptr;
}

// The strength of the movement is ignored, and working a control with no matching request in the
// green costs nothing.
void DjNoteController::RegisterInteraction(DjControlType controlType, float) {
    if (!_running) return;
    const Ref<DjNoteView> view = FindClaimable(controlType);
    if (!view) return;
    view->Claim();
    PlayClaimEffect(*view);
    _score += config->PointsPerClaim();
    OnNoteClaimed(controlType);
}

void DjNoteController::PlayClaimEffect(const DjNoteView& view) {
    const Ref<ParticleSystem> effect = claimEffects[size_t(_nextClaimEffect)];
    // The effects take turns, so with several of them a quick second claim does not cut off the
    // first burst.
    _nextClaimEffect = (_nextClaimEffect + 1) % int(claimEffects.size());
    if (!effect) return;
    if (const Ref<Camera> camera = Camera::Main())
        effect->Owner().SetPosition(camera->ScreenPointToRay(view.ScreenPosition()).PointAt(ClaimEffectDistance));
    effect->Play();
}

}  // namespace fernwick
