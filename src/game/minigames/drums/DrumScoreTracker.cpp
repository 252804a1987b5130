/*
 * Turns hits and misses into points, combo, multiplier and accuracy. Each judgment updates its
 * counts and then the values derived from them, which the getters return as stored. The config
 * must be set first, since it supplies the tiers and the miss limit.
 */
#include "game/minigames/drums/DrumScoreTracker.h"

#include <algorithm>

#include "game/minigames/drums/DrumRhythmConfig.h"

namespace fernwick {

void DrumScoreTracker::Reset() {
    _hitCount = _missCount = _score = _combo = 0;
    _multiplier = ComputeMultiplier(0);
    _accuracyPercent = 100;
}

void DrumScoreTracker::RegisterHit(int basePoints) {
    _score += basePoints * _multiplier;
    ++_combo;
    ++_hitCount;
    _multiplier = ComputeMultiplier(_combo);
    RecalculateAccuracy();
}

bool DrumScoreTracker::RegisterMiss() {
    _combo = 0;
    ++_missCount;
    _multiplier = ComputeMultiplier(0);
    RecalculateAccuracy();
    return _config->StoredMaxMisses() >= 1 && _missCount >= MaxMisses();
}

int DrumScoreTracker::ComputeMultiplier(int combo) const {
    // With tiers {0, 10, 20} a combo of 10 passes the first two tests and gives 2; an empty list
    // gives 1.
    int multiplier = 1;
    const std::vector<int>& tiers = _config->ComboMultiplierTiers();
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i] <= combo) multiplier = int(i) + 1;
    }
    return multiplier;
}

void DrumScoreTracker::RecalculateAccuracy() {
    const int judged = _hitCount + _missCount;
    // With nothing judged yet the result is 100, which also avoids a division by zero; 3 hits and
    // 1 miss give 75.
    _accuracyPercent = judged == 0 ? 100.0f : 100.0f * float(_hitCount) / float(judged);
}

int DrumScoreTracker::MaxMisses() const { return _config->MaxMisses(); }
int DrumScoreTracker::MissesRemaining() const { return std::max(0, MaxMisses() - _missCount); }

}  // namespace fernwick
