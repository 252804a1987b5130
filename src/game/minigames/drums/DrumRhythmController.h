#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/minigames/drums/DrumRhythmConfig.h"
#include "game/minigames/drums/DrumScoreTracker.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class DrumFinishMark;
class DrumNoteView;
class DrumNoteViewPool;

/// The drums game's rules. Notes come down the lanes at random gaps, never twice running in one lane; a strike near
/// a lane's hit point takes the nearest of its notes, and a note left waiting at the point is missed. Hits lengthen
/// the combo and with it the multiplier, misses break it, and enough misses lose the game. The backing track swells
/// with perfect hits and sinks with misses. The owner drives it a frame at a time.
class DrumRhythmController final : public Component {
public:
    static void Describe(Schema<DrumRhythmController>& schema);

    Event<DrumJudgment> OnJudged;
    /// Once a session, when the misses reach the limit.
    Event<> OnFailed;

    void BeginSession();
    void Tick(float deltaTime);
    void OnPadTapped(int laneIndex);
    void EndSession();
    void ShowSessionVisuals(bool show);

    int Score() const { return _score.Score(); }
    int Combo() const { return _score.Combo(); }
    int Multiplier() const { return _score.Multiplier(); }
    float AccuracyPercent() const { return _score.AccuracyPercent(); }
    int MaxMisses() const { return _score.MaxMisses(); }
    int MissesRemaining() const { return _score.MissesRemaining(); }
    int LaneCount() const { return int(_laneHitPoints.size()); }
    bool IsRunning() const { return _running; }
    float MusicVolume() const { return _musicCurrentVolume; }
    float MusicTargetVolume() const { return _musicTargetVolume; }
    Vec3 HitPosition(int lane) const { return _hitPositions[size_t(lane)]; }
    const DrumRhythmConfig& Config() const { return *_config; }

private:
    void Inject(Container& services) override { services.Fill(_audioService); }
    void Awake() override;
    void OnDisable() override { StopMusic(); }
    void CheckLanes();

    void SpawnNote();
    int PickLane();
    void HandleNoteTapped(DrumNoteView& view);
    bool Judge(DrumNoteView& view, float distance);
    void RegisterHit(int basePoints, DrumJudgment judgment);
    void RegisterMiss();
    void StartMusic();
    void StepMusic(float deltaTime);
    void StopMusic();

    Asset<DrumRhythmConfig> _config;
    Ref<DrumNoteViewPool> _pool;
    std::vector<Ref<SceneObject>> _laneHitPoints;
    std::vector<Ref<SceneObject>> laneStartPoints;
    std::vector<Asset<Material>> laneMaterials;
    std::vector<Ref<ParticleSystem>> laneClaimEffects;
    std::vector<Ref<DrumFinishMark>> laneFinishMarks;
    Ref<SceneObject> highwayVisual;  ///< The lanes, drawn only while a game runs.

    Ref<IAudioService> _audioService;
    DrumScoreTracker _score{nullptr};
    std::vector<Vec3> _spawnPositions;
    std::vector<Vec3> _hitPositions;
    float _startTimer = 0;
    float _spawnTimer = 0;
    int _lastLane = -1;
    bool _running = false;
    bool _failed = false;
    PlayingSound _musicHandle;
    float _musicCurrentVolume = 0;
    float _musicTargetVolume = 0;
};

}  // namespace fernwick
