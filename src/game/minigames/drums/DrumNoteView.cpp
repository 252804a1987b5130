/*
 * Runs a drum note through its phases and keeps the fixed list that notes are reused from. Tick
 * carries a note from Traveling to AtLine and, if nothing strikes it, to Missing, while Hit turns
 * it to Popping from either of the first two. Both endings finish in Deactivate, which lets Get
 * hand the note out again. A miss is left as a flag for the caller to collect with ConsumeMiss.
 * Configure must come before Activate and Tick, which read the config unchecked.
 */
#include "game/minigames/drums/DrumNoteView.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "game/minigames/drums/DrumRhythmConfig.h"

namespace fernwick {

void DrumNoteView::Describe(Schema<DrumNoteView>& schema) {
    schema.Field("meshRenderer", &DrumNoteView::meshRenderer)
        .Field("laneParticles", &DrumNoteView::laneParticles)
        .Field("laneTrail", &DrumNoteView::laneTrail)
        .Field("perfectParticle", &DrumNoteView::perfectParticle);
}

void DrumNoteView::Activate(int laneIndex, const Asset<Material>& material, Vec3 startPosition, Vec3 hitPosition) {
    _laneIndex = laneIndex;
    _startPosition = startPosition;
    _hitPosition = hitPosition;
    _phase = NotePhase::Traveling;
    _age = _phaseAge = 0;
    _missPending = _perfectTelegraphed = false;
    _active = true;
    _judged = false;
    StopPerfect();
    for (const Ref<ParticleSystem>& particles : laneParticles) {
        if (particles) particles->SetTint(_config->LaneNoteColor(laneIndex));
    }
    if (laneTrail) laneTrail->SetColors(_config->LaneNoteGradient(laneIndex));
    Owner().SetActive(true);
    // Taken once, since a note that popped or shrank still has the scale it ended on, which can be
    // 0.
    if (!std::exchange(_baseScaleCaptured, true)) _baseScale = Owner().LocalScale();
    Owner().SetLocalScale(_baseScale);
    Owner().SetPosition(startPosition);
    if (meshRenderer && material) meshRenderer->SetSharedMaterial(material);
    // Cleared after the move, or the trail would stretch from where the note last was to the
    // lane's start.
    if (laneTrail) laneTrail->Clear();
}

void DrumNoteView::Tick(float deltaTime) {
    switch (_phase) {
        case NotePhase::Traveling: return TickTraveling(deltaTime);
        case NotePhase::AtLine: return TickAtLine(deltaTime);
        case NotePhase::Missing:
            _phaseAge += deltaTime;
            SetScaleFactor(1 - Clamp01(_phaseAge / _config->MissFadeSeconds()));
            if (_phaseAge >= _config->MissFadeSeconds()) Deactivate();
            return;
        case NotePhase::Popping:
            _phaseAge += deltaTime;
            // With the default curve and 0.25 seconds, the note swells to 1.4 times its size at
            // 0.075 seconds and is down to 0 at the end.
            SetScaleFactor(std::max(0.0f, _config->PopCurve().Evaluate(Clamp01(_phaseAge / _config->PopSeconds()))));
            if (_phaseAge >= _config->PopSeconds()) Deactivate();
            return;
    }
}

void DrumNoteView::TickTraveling(float deltaTime) {
    _age += deltaTime;
    const float t = _age / _config->TravelSeconds();
    const float travelled = Clamp01(_config->MovementCurve().Evaluate(Clamp01(t)));
    Owner().SetPosition(_startPosition + (_hitPosition - _startPosition) * travelled);
    SetScaleFactor(_config->ScaleCurve().Evaluate(Clamp01(t)));
    if (!_perfectTelegraphed && Distance(Position(), _hitPosition) <= _config->PerfectRadius()) {
        _perfectTelegraphed = true;
        if (perfectParticle) perfectParticle->Play();
    }
    // The curve may not end at exactly 1, so arrival goes by time and the note is put on the hit
    // point itself.
    if (t >= 1) {
        Owner().SetPosition(_hitPosition);
        _phaseAge = 0;
        _phase = NotePhase::AtLine;
    }
}

void DrumNoteView::TickAtLine(float deltaTime) {
    _phaseAge += deltaTime;
    if (_phaseAge < _config->HitLineHoldSeconds()) return;
    _phaseAge = 0;
    // Set before the shrinking starts, so a late strike is refused by Hit and a note is either
    // struck or missed, not both.
    _judged = true;
    _missPending = true;
    _phase = NotePhase::Missing;
    StopPerfect();
}

bool DrumNoteView::Hit() {
    if (_judged) return false;
    _phaseAge = 0;
    _judged = true;
    _phase = NotePhase::Popping;
    StopPerfect();
    return true;
}

void DrumNoteView::Deactivate() {
    _active = _judged = _missPending = false;
    Owner().SetActive(false);
}

void DrumNoteView::SetScaleFactor(float factor) { Owner().SetLocalScale(_baseScale * factor); }

void DrumNoteView::StopPerfect() {
    if (perfectParticle) perfectParticle->StopAndClear();
}

void DrumNoteViewPool::Describe(Schema<DrumNoteViewPool>& schema) {
    schema.Field("views", &DrumNoteViewPool::_views).Field("tapTargets", &DrumNoteViewPool::tapTargets);
}

void DrumNoteViewPool::Configure(const DrumRhythmConfig* config) {
    for (const Ref<DrumNoteView>& view : _views) {
        if (view) view->Configure(config);
    }
}

Ref<DrumNoteView> DrumNoteViewPool::Get() const {
    for (const Ref<DrumNoteView>& view : _views) {
        // A popping or shrinking note is still active, so it is not handed out until its animation
        // ends.
        if (view && !view->Active()) return view;
    }
    return nullptr;
}

void DrumNoteViewPool::ReturnAll() {
    for (const Ref<DrumNoteView>& view : _views) {
        if (view) view->Deactivate();
    }
}

void DrumNoteTap::Describe(Schema<DrumNoteTap>& schema) { schema.Required("view", &DrumNoteTap::view); }

// Only passes the tap on; the listener judges the distance and calls Hit.
void DrumNoteTap::OnPressDown() {
    if (_isArmed && view->Active() && !view->Judged()) OnNoteTapped(*view);
}

}  // namespace fernwick
