#pragma once

#include "engine/physics/Physics.h"
#include "game/core/Game.h"

namespace fernwick {

class FadedAudioSource;

/// Bristles that drag behind a brush and splay when it is pressed into something. A fan of short rays from the root
/// of the bristles finds the surface; the bristle points are pushed against the brush's motion, and the tip is
/// squashed; a brushing sound follows the speed.
class BrushPhysic final : public Component {
public:
    static void Describe(Schema<BrushPhysic>& schema);

    bool IsActive() const { return _isActive; }
    bool IsBrushing() const { return _isBrushing; }
    /// How far the bristles are pressed in, in 0..1.
    float CurrentBrushOffsetStep() const { return _currentBrushOffsetStep; }
    /// Where a bristle point rests, between its free and its pressed place.
    Vec3 CalculateBrushPointWithOffsets(int id) const;
    Vec3 CalculateBrushScaleWithOffsets(int id) const;

    Event<const RaycastHit&, bool> OnCollide;  ///< With whether it was brushing before.
    Event<> OnExitCollide;
    Event<> OnNoCollide;
    Event<bool> OnActive;

private:
    void Start() override;
    void FixedUpdate() override;
    std::optional<RaycastHit> Probe(int& index, float& length) const;
    void UpdateBrushPoints(float deltaTime);
    void UpdateSound(bool touching, float speed);

    Ref<SceneObject> _startPaintPoint;
    std::vector<Ref<SceneObject>> _endPaintPoints;  ///< Tried in turn.
    LayerMask _layer;
    std::vector<Ref<SceneObject>> _brushPoints;  ///< From the root to the tip; at least two.
    std::vector<Ref<SceneObject>> _stableBrushPoints;
    std::vector<Ref<SceneObject>> _stableOffsetBrushPoints;  ///< Where they rest when pressed right in.
    std::vector<Ref<SceneObject>> _fakes;                    ///< Show where each rests.
    Vec3 _stableScaleOffset{1, 1, 1};                        ///< The tip's scale when pressed right in.
    float _deltaClampMagnitude = 0.01f;                      ///< Metres that the tip bends by at most.
    float _deltaStrengthMagnitude = 5;                       ///< Bend for each metre that the brush has moved.
    float _smoothToTargetStrength = 1.5f;             ///< How fast the bristles learn to follow again, per second.
    float _smoothToTargetLowLimitChangeBrush = 0.2f;  ///< Where that starts again on another ray.
    float _brushSoundPitchMin = 0.5f;
    float _brushSoundPitchMax = 1.5f;
    float _brushSoundVolumeMin = 0.3f;
    float _brushSoundVolumeMax = 1;
    float _minSpeed = 0.01f;  ///< Below this the sound stops.
    float _speedDetectionSound = 1;

    Ref<FadedAudioSource> _source;
    bool _isActive = false;
    bool _isBrushing = false;
    int _brushId = 0;
    Vec3 _savedPosition{0};
    Vec3 _smoothHitPoint{0};
    Vec3 _targetDeltaPosition{0};
    Vec3 _currentDeltaPosition{0};
    float _smoothToTargetPosition = 0;
    float _brushSmoothnessBetweenPoints = 0;
    float _targetBrushOffsetStep = 0;
    float _currentBrushOffsetStep = 0;
    std::vector<Vec3> _followPointsPoses;
    std::vector<Vec3> _stableOffsetPoses;
};

}  // namespace fernwick
