/*
 * Swings the bag between its ready pose and poses knocked back from it, each an offset in degrees
 * from the pose read in Awake. A single sequence drives it, and a new motion kills the old one
 * first, so two never fight over the rotation. Readiness falls when a motion starts and returns in
 * the sequence's last callback.
 */
#include "game/minigames/boxing/BoxingBag.h"

#include "engine/scene/Tweens.h"
#include "game/minigames/boxing/BoxingConfig.h"

namespace fernwick {

void BoxingBag::Describe(Schema<BoxingBag>& schema) {
    schema.Required("config", &BoxingBag::config).Required("bagTransform", &BoxingBag::bagTransform);
}

void BoxingBag::Awake() {
    // The scene's pose must be read before ResetToIdle, which overwrites it.
    _readyEuler = bagTransform->LocalEulerAngles();
    ResetToIdle();
}

Vec3 BoxingBag::SlammedEuler() const { return _readyEuler + config->BagSlamRotationMax(); }

void BoxingBag::ResetToIdle() {
    _reactSequence.Kill();
    // Stays false until GetReady has swung the bag up to its end.
    _isReady = false;
    bagTransform->SetLocalRotation(Euler(SlammedEuler()));
}

// The shortest way round, between two poses given as angles.
Tween BoxingBag::RotateTo(Vec3 euler, float duration, const Curve& ease) {
    const Quat target = Euler(euler);
    return Tweens::LocalRotate(*bagTransform, target, duration).SetEase(ease);
}

void BoxingBag::GetReady() {
    _reactSequence.Kill();
    _isReady = false;
    _reactSequence = Tweens::NewSequence(&Owner())
                         .Append(RotateTo(_readyEuler, config->BagGetReadyDuration(), config->BagGetReadyCurve()))
                         .AppendCallback([this] { _isReady = true; });
}

void BoxingBag::React(float power) {
    _reactSequence.Kill();
    _isReady = false;
    // At power 0.5 the default settings give a slam of -37.5 degrees about z in 0.105 seconds.
    const float t = Clamp01(power);
    const float duration = config->BagSlamDurationAtMinPower() +
                           (config->BagSlamDurationAtMaxPower() - config->BagSlamDurationAtMinPower()) * t;
    const Vec3 slam = config->BagSlamRotationMin() + (config->BagSlamRotationMax() - config->BagSlamRotationMin()) * t;
    _reactSequence = Tweens::NewSequence(&Owner())
                         .Append(RotateTo(_readyEuler + slam, duration, config->BagSlamCurve()))
                         .AppendInterval(config->BagSlamStayDuration())
                         .Append(RotateTo(_readyEuler, config->BagReturnDuration(), config->BagReturnCurve()))
                         .AppendCallback([this] { _isReady = true; });
}

}  // namespace fernwick
