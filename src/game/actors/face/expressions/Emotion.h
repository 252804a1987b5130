#pragma once

namespace fernwick {

/// One held feeling of the face: it rises to its target, stays for its duration and falls back to 0.
struct Emotion {
    float _duration = 0;     ///< Seconds at the target.
    float _changeSpeed = 1;  ///< Of the value, per second.
    float _timer = 0;
    float _targetValue = 0;
    float _currentValue = 0;
    bool _isFinished = false;
};

}  // namespace fernwick
