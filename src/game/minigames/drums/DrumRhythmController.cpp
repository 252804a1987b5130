/*
 * Runs a session of the drums game, from spawning notes to scoring them and steering the backing
 * track's volume. BeginSession must come first: it copies the lane positions, readies the pool and
 * listens for taps, and Tick and both tap handlers do nothing until it sets _running. Strikes on a
 * pad and on a note meet in Judge, while misses are collected in Tick. Both change the score, and
 * perfect hits and misses move the target volume that StepMusic approaches. Reaching the miss
 * limit stops play, and EndSession then clears the lanes.
 */
#include "game/minigames/drums/DrumRhythmController.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/minigames/drums/DrumFinishMark.h"
#include "game/minigames/drums/DrumNoteView.h"

namespace fernwick {

void DrumRhythmController::Describe(Schema<DrumRhythmController>& schema) {
    using Self = DrumRhythmController;
    schema.Required("config", &Self::_config)
        .Required("pool", &Self::_pool)
        .Field("laneHitPoints", &Self::_laneHitPoints)
        .Field("laneStartPoints", &Self::laneStartPoints)
        .Field("laneMaterials", &Self::laneMaterials)
        .Field("laneClaimEffects", &Self::laneClaimEffects)
        .Field("laneFinishMarks", &Self::laneFinishMarks)
        .Field("highwayVisual", &Self::highwayVisual)
        .AfterRead(&Self::CheckLanes);
}

// Every lane needs a start, a hit point, a colour and a trail; the rest may be left out lane by lane.
void DrumRhythmController::CheckLanes() {
    // Checked here because later code indexes these lists by lane with no check of its own. Five
    // hit points with four start points are refused, while six start points pass.
    const size_t lanes = _laneHitPoints.size();
    if (lanes == 0) throw std::invalid_argument("laneHitPoints: at least one lane");
    if (laneStartPoints.size() < lanes)
        throw std::invalid_argument(fmt::format("laneStartPoints: {} for {} lanes", laneStartPoints.size(), lanes));
    if (size_t(_config->LaneColorCount()) < lanes)
        throw std::invalid_argument(
            fmt::format("config laneNoteColors: {} for {} lanes", _config->LaneColorCount(), lanes));
    if (size_t(_config->LaneGradientCount()) < lanes)
        throw std::invalid_argument(
            fmt::format("config laneNoteGradients: {} for {} lanes", _config->LaneGradientCount(), lanes));
}

void DrumRhythmController::Awake() {
    _score.SetConfig(_config.get());
    _score.Reset();
    ShowSessionVisuals(false);
}

void DrumRhythmController::BeginSession() {
    _score.Reset();
    _startTimer = _config->StartDelaySeconds();
    _spawnTimer = 0;
    _lastLane = -1;
    _failed = false;
    _spawnPositions.clear();
    _hitPositions.clear();
    for (int lane = 0; lane < LaneCount(); ++lane) {
        _spawnPositions.push_back(laneStartPoints[size_t(lane)]->Position());
        _hitPositions.push_back(_laneHitPoints[size_t(lane)]->Position());
    }
    _pool->Configure(_config.get());
    _pool->ReturnAll();
    for (const Ref<DrumNoteTap>& tap : _pool->TapTargets()) {
        if (!tap) continue;
        // Removing first keeps a single subscription when BeginSession runs again without
        // EndSession; with two, each tap would be handled twice.
        tap->OnNoteTapped.Remove(this, &DrumRhythmController::HandleNoteTapped);
        tap->OnNoteTapped.Add(this, &DrumRhythmController::HandleNoteTapped);
        tap->SetArmed(true);
    }
    ShowSessionVisuals(true);
    StartMusic();
    _running = true;
}

void DrumRhythmController::Tick(float deltaTime) {
    if (!_running) return;
    if (_startTimer > 0) {
        _startTimer -= deltaTime;
    } else {
        _spawnTimer -= deltaTime;
        // The overshoot is kept, so frame length doesn't stretch the gaps: from 0.01, a frame of
        // 0.03 gives -0.02, and a gap of 0.5 then sets 0.48. A long frame may spawn several notes.
        // The gap is at least 0.05, so the loop ends.
        while (_spawnTimer <= 0) {
            SpawnNote();
            _spawnTimer += Random::Range(_config->MinIntervalSeconds(), _config->MaxIntervalSeconds());
        }
    }
    // A miss can end the game inside this loop, and a listener may call EndSession there. Notes
    // returned to the pool then fail the active check and are skipped.
    for (const Ref<DrumNoteView>& view : _pool->Views()) {
        if (!view || !view->Active()) continue;
        view->Tick(deltaTime);
        if (view->ConsumeMiss()) RegisterMiss();
    }
    StepMusic(deltaTime);
}

void DrumRhythmController::SpawnNote() {
    const Ref<DrumNoteView> view = _pool->Get();
    // With the whole pool in use the note is dropped, though its gap still runs, and _lastLane
    // stays as it was.
    if (!view) return;
    const int lane = PickLane();
    const Asset<Material> material = size_t(lane) < laneMaterials.size() ? laneMaterials[size_t(lane)] : nullptr;
    view->Activate(lane, material, _spawnPositions[size_t(lane)], _hitPositions[size_t(lane)]);
}

int DrumRhythmController::PickLane() {
    const int lanes = LaneCount();
    int lane = Random::Range(0, lanes);
    // A repeat moves on by 1 to lanes - 1 places, which cannot lead back to the same lane. With 5
    // lanes, a repeated 3 and a draw of 2 give (3 + 2 + 1) % 5 = 1. The other lanes stay equally
    // likely.
    if (lanes > 1 && lane == _lastLane) lane = (lane + Random::Range(0, lanes - 1) + 1) % lanes;
    _lastLane = lane;
    return lane;
}

void DrumRhythmController::OnPadTapped(int laneIndex) {
    if (!_running || laneIndex < 0 || laneIndex >= LaneCount()) return;
    Ref<DrumNoteView> nearest;
    float nearestDistance = Infinity;
    for (const Ref<DrumNoteView>& view : _pool->Views()) {
        if (!view || !view->Active() || view->Judged() || view->LaneIndex() != laneIndex) continue;
        const float distance = Distance(view->Position(), _hitPositions[size_t(laneIndex)]);
        if (distance < nearestDistance) {
            nearest = view;
            nearestDistance = distance;
        }
    }
    // A pad tapped with no note in reach is ignored and does not count as a miss.
    if (nearest && nearestDistance <= _config->MissMagnitude()) Judge(*nearest, nearestDistance);
}

void DrumRhythmController::HandleNoteTapped(DrumNoteView& view) {
    if (!_running) return;
    const int lane = view.LaneIndex();
    const float distance = Distance(view.Position(), _hitPositions[size_t(lane)]);
    if (distance > _config->MissMagnitude() || !Judge(view, distance)) return;
    if (lane < _config->LaneHitSoundCount() && _config->LaneHitSound(lane))
        _audioService->PlaySound(_config->LaneHitSound(lane), view.Position());
}

bool DrumRhythmController::Judge(DrumNoteView& view, float distance) {
    // Hit comes first because it refuses a note already judged, so a note cannot score or play its
    // effects twice.
    if (!view.Hit()) return false;
    const size_t lane = size_t(view.LaneIndex());
    if (lane < laneClaimEffects.size() && laneClaimEffects[lane]) laneClaimEffects[lane]->Play();
    if (lane < laneFinishMarks.size() && laneFinishMarks[lane])
        laneFinishMarks[lane]->Bounce(_config->FinishMarkBounceScale(), _config->FinishMarkRiseDuration(),
                                      _config->FinishMarkFallDuration());
    // By default the reach is 0.4 and the perfect part 0.4 of that, so 0.16 or nearer is perfect.
    if (distance <= _config->PerfectRadius()) {
        RegisterHit(_config->PerfectPoints(), DrumJudgment::Perfect);
    } else {
        RegisterHit(_config->GoodPoints(), DrumJudgment::Good);
    }
    return true;
}

void DrumRhythmController::RegisterHit(int basePoints, DrumJudgment judgment) {
    _score.RegisterHit(basePoints);
    if (judgment == DrumJudgment::Perfect)
        _musicTargetVolume =
            std::min(_config->MusicMaxVolume(), _musicTargetVolume + _config->MusicPerfectVolumeStep());
    OnJudged(judgment);
}

void DrumRhythmController::RegisterMiss() {
    const bool limitReached = _score.RegisterMiss();
    // From the default start of 0.6 one miss aims at 0.45, and a third in a row stops at the floor
    // of 0.25 instead of 0.15.
    _musicTargetVolume = std::max(_config->MusicMinVolume(), _musicTargetVolume - _config->MusicMissVolumeStep());
    OnJudged(DrumJudgment::Miss);
    // More notes may be missed in the same Tick, so both flags change before OnFailed, which then
    // fires once.
    if (limitReached && _running && !_failed) {
        _failed = true;
        _running = false;
        OnFailed();
    }
}

void DrumRhythmController::EndSession() {
    _running = false;
    for (const Ref<DrumNoteTap>& tap : _pool->TapTargets()) {
        if (!tap) continue;
        tap->SetArmed(false);
        tap->OnNoteTapped.Remove(this, &DrumRhythmController::HandleNoteTapped);
    }
    _pool->ReturnAll();
    ShowSessionVisuals(false);
    StopMusic();
}

void DrumRhythmController::ShowSessionVisuals(bool show) {
    if (highwayVisual) highwayVisual->SetActive(show);
}

void DrumRhythmController::StartMusic() {
    _musicCurrentVolume = _musicTargetVolume = _config->MusicStartVolume();
    if (!_config->MusicSound()) return;
    _musicHandle = _audioService->PlaySound(_config->MusicSound(), Owner().Position());
    if (_musicHandle) _musicHandle->SetVolume(_musicCurrentVolume);
}

void DrumRhythmController::StepMusic(float deltaTime) {
    if (!_musicHandle) return;
    if (!_musicHandle->IsPlaying()) {
        // The groove loops by starting again.
        _musicHandle->Stop();
        _musicHandle = _audioService->PlaySound(_config->MusicSound(), Owner().Position());
        if (!_musicHandle) return;
    }
    _musicCurrentVolume =
        MoveTowards(_musicCurrentVolume, _musicTargetVolume, _config->MusicVolumeLerpSpeed() * deltaTime);
    _musicHandle->SetVolume(_musicCurrentVolume);
}

void DrumRhythmController::StopMusic() {
    // The handle is emptied as it is stopped, so OnDisable after EndSession finds nothing to stop.
    if (const PlayingSound handle = std::exchange(_musicHandle, nullptr)) handle->Stop();
}

}  // namespace fernwick
