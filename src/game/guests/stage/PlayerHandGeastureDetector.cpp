/*
 * Compares the hand's position with the last step's and raises an event when shaking starts or
 * stops. Step must keep _lastPosition current, as each result rests on a single step's move.
 */
#include "game/guests/stage/PlayerHandGeastureDetector.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void PlayerHandGeastureDetector::Describe(Schema<PlayerHandGeastureDetector>& schema) {
    schema.Field("detectDeltaY", &PlayerHandGeastureDetector::detectDeltaY);
}

void PlayerHandGeastureDetector::Inject(Container& services) { services.Fill(_updates); }

void PlayerHandGeastureDetector::Awake() { _lastPosition = Owner().Position(); }

void PlayerHandGeastureDetector::OnEnable() {
    // Taken afresh, or the whole move made while disabled would count as one step.
    _lastPosition = Owner().Position();
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &PlayerHandGeastureDetector::Step}, _updateHandle,
                             true);
}

void PlayerHandGeastureDetector::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void PlayerHandGeastureDetector::Step(float) {
    const Vec3 position = Owner().Position();
    _deltaPosition = position - _lastPosition;
    const float length = Length(_deltaPosition);
    // A hand almost at rest gets a zero direction, which avoids dividing by zero and reads as not
    // shaking.
    const Vec3 direction = length > 1e-5f ? _deltaPosition / length : Vec3();
    const float upness = Dot(direction, Vector::Up);
    // Squaring treats up and down alike. At 0.05, a rise of 0.23 passes (0.0529) and one of 0.2
    // does not (0.04).
    const bool shaking = upness * upness > 0.5f && _deltaPosition.y * _deltaPosition.y > detectDeltaY;
    const HandGeastureType type = shaking ? HandGeastureType::UpDownShake : HandGeastureType::None;
    if (type != _handGeastureType) {
        _handGeastureType = type;
        OnGeastureDetected(type);
    }
    _lastPosition = position;
}

}  // namespace fernwick
