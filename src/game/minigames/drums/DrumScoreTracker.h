#pragma once

#include <vector>

namespace fernwick {

class DrumRhythmConfig;

/// The drums game's score: points, the run of hits since the last miss, the multiplier that run earns, and how many
/// of the judged notes were hit.
class DrumScoreTracker {
public:
    explicit DrumScoreTracker(const DrumRhythmConfig* config) : _config(config) {}

    void SetConfig(const DrumRhythmConfig* config) { _config = config; }
    void Reset();
    /// Scores at the multiplier of the run so far, then lengthens the run.
    void RegisterHit(int basePoints);
    /// Breaks the run; true once the misses reach the limit (never when the limit is 0).
    bool RegisterMiss();
    /// 1, or one more than the last tier whose threshold the combo has reached.
    int ComputeMultiplier(int combo) const;
    void RecalculateAccuracy();

    int Score() const { return _score; }
    int Combo() const { return _combo; }
    int Multiplier() const { return _multiplier; }
    float AccuracyPercent() const { return _accuracyPercent; }
    int MaxMisses() const;
    int MissesRemaining() const;

private:
    const DrumRhythmConfig* _config;
    int _hitCount = 0;
    int _missCount = 0;
    int _score = 0;
    int _combo = 0;
    int _multiplier = 1;
    float _accuracyPercent = 100;
};

}  // namespace fernwick
