/*
 * Moves the aim marker along quadratic curves between points on the edges of a rectangle. BeginAim
 * sets up the first leg, and from then on Update advances _legT, swaps in a new leg at its end and
 * places the marker through the easing curve. LockAndHide ends the roaming and leaves the world
 * position for the throw to read, while Hide ends it without touching that position.
 */
#include "game/minigames/darts/DartsAimMarker.h"

#include "engine/base/Random.h"
#include "game/minigames/darts/DartsConfig.h"

namespace fernwick {

void DartsAimMarker::Describe(Schema<DartsAimMarker>& schema) {
    schema.Required("marker", &DartsAimMarker::_marker).Required("config", &DartsAimMarker::config);
}

void DartsAimMarker::BeginAim() {
    _isAiming = true;
    _currentWall = -1;
    // Drawn once per aim: StartNextLeg leaves it alone, so all legs before one throw share the
    // same easing.
    _activeLegCurve = &config->GetLegEaseCurve();
    _pointA = PickRandomWallPoint();
    _pointB = PickEndPointAwayFrom(_pointA);
    _legT = 0;
    // Mirrored through the middle, so that every leg bows across it.
    _control = -(_pointA + _pointB) / 2.0f;
    PlaceMarker();
    SetMarkerVisible(true);
}

void DartsAimMarker::Update() {
    if (!_isAiming) return;
    // Steps along the curve at about the same speed wherever it is on it.
    const Vec2 derivative = 2 * (1 - _legT) * (_control - _pointA) + 2 * _legT * (_pointB - _control);
    // The derivative's length is the distance covered per unit of _legT, so dividing by it turns a
    // speed into a parameter step: at speed 2.2 and length 4.4, _legT grows by 0.5 a second. The
    // floor keeps the division finite where the derivative vanishes.
    _legT += config->MarkerSpeed() / std::max(Length(derivative), 1e-4f) * Time::DeltaTime();
    if (_legT >= 1) StartNextLeg();
    PlaceMarker();
}

void DartsAimMarker::PlaceMarker() {
    const float eased = _activeLegCurve ? _activeLegCurve->Evaluate(_legT) : _legT;
    const Vec2 at = EvalBezier(eased);
    _marker->SetLocalPosition({at.x, at.y, _marker->LocalPosition().z});
}

void DartsAimMarker::StartNextLeg() {
    // The new leg starts where the old one ended, so the marker doesn't jump.
    _pointA = _pointB;
    _pointB = PickEndPointAwayFrom(_pointA);
    _control = -(_pointA + _pointB) / 2.0f;
    _legT = 0;
}

Vec2 DartsAimMarker::EvalBezier(float t) const {
    return (1 - t) * (1 - t) * _pointA + 2 * t * (1 - t) * _control + t * t * _pointB;
}

int DartsAimMarker::SelectNextWall() const {
    if (_currentWall < 0) return Random::Range(0, 4);
    // Draws from the three other walls by stepping over the current one: with wall 1 current,
    // draws 0, 1 and 2 become walls 0, 2 and 3.
    const int drawn = Random::Range(0, 3);
    return drawn >= _currentWall ? drawn + 1 : drawn;
}

Vec2 DartsAimMarker::WallPoint(int wall, float t) const {
    t = Clamp01(t);
    const Vec2 offset = config->MarkerOffset();
    switch (wall) {
        case 0: return {-offset.x, -offset.y + 2 * offset.y * t};
        case 1: return {offset.x, -offset.y + 2 * offset.y * t};
        case 2: return {-offset.x + 2 * offset.x * t, -offset.y};
        default: return {-offset.x + 2 * offset.x * t, offset.y};
    }
}

Vec2 DartsAimMarker::PickRandomWallPoint() {
    _currentWall = SelectNextWall();
    return WallPoint(_currentWall, Random::Range(0.0f, 1.0f));
}

Vec2 DartsAimMarker::PickEndPointAwayFrom(Vec2 from) {
    Vec2 best = PickRandomWallPoint();
    int bestWall = _currentWall;
    // Redraws while the leg would be too short, keeping the farthest point so far. If the attempts
    // run out, that point is used even though it is nearer than the wanted distance.
    for (int attempt = 0; attempt < MaxEndPointAttempts && Distance(best, from) < config->MinLegDistance(); ++attempt) {
        const Vec2 candidate = PickRandomWallPoint();
        if (Distance(candidate, from) > Distance(best, from)) {
            best = candidate;
            bestWall = _currentWall;
        }
        // PickRandomWallPoint has overwritten _currentWall, so it is put back to the wall of the
        // point kept; the next draw must avoid that wall, not a rejected candidate's.
        _currentWall = bestWall;
    }
    return best;
}

void DartsAimMarker::LockAndHide() {
    _lockedTargetWorldPos = _marker->Position();
    _isAiming = false;
    SetMarkerVisible(false);
}

void DartsAimMarker::Hide() {
    _isAiming = false;
    SetMarkerVisible(false);
}

void DartsAimMarker::SetMarkerVisible(bool visible) { _marker->SetActive(visible); }

}  // namespace fernwick
