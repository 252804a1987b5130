/*
 * Burns a fuse from the first touch of fire to the event that launches the rocket. FireAffect
 * starts a single tween that moves the material's clip value and the sparks along together, and
 * its completion clears the effects and raises OnFirePathCompleted. _isFireUp stays set after
 * that, so the fuse cannot be lit again until Repair.
 */
#include "game/weapons/fireworks/FireworkTrigger.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

const PropertyId FireworkTrigger::ClipProperty("_ClipThreshold");

void FireworkTrigger::Describe(Schema<FireworkTrigger>& schema) {
    schema.Field("fireFx", &FireworkTrigger::_fireFx)
        .Field("trigerRenderer", &FireworkTrigger::_trigerRenderer)
        .Field("triggerPathPoints", &FireworkTrigger::_triggerPathPoints)
        .Field("pathDuration", &FireworkTrigger::_pathDuration)
        .Field("fireSound", &FireworkTrigger::_fireSound);
}

void FireworkTrigger::Inject(Container& services) { _audioManager = services.TryResolve<IAudioService>(); }

void FireworkTrigger::Awake() {
    _triggerPath.clear();
    for (const Ref<SceneObject>& point : _triggerPathPoints) {
        // Read once as local positions and later given to the sparks as theirs, so points and
        // sparks need the same parent.
        if (point) _triggerPath.push_back(point->LocalPosition());
    }
    if (_trigerRenderer) _triggerMaterial = _trigerRenderer->OwnMaterial();
    if (_fireFx) _fireFx->Owner().SetActive(false);
}

void FireworkTrigger::SetClip(float clip) const {
    if (_triggerMaterial) _triggerMaterial->SetFloat(ClipProperty, clip);
}

// Straight from point to point, each segment taking its share of the way by its length.
void FireworkTrigger::PlaceSparks(float along) const {
    if (!_fireFx || _triggerPath.empty()) return;
    float total = 0;
    for (size_t i = 1; i < _triggerPath.size(); ++i) total += Distance(_triggerPath[i - 1], _triggerPath[i]);
    float left = along * total;
    Vec3 at = _triggerPath.front();
    for (size_t i = 1; i < _triggerPath.size(); ++i) {
        const float segment = Distance(_triggerPath[i - 1], _triggerPath[i]);
        // With segments of 1 and 3 and along at 0.5, left starts at 2; the first segment takes 1,
        // and the sparks stand a third of the way along the second. The last segment takes
        // whatever remains, so rounding cannot run past the end.
        if (left <= segment || i + 1 == _triggerPath.size()) {
            at = Lerp(_triggerPath[i - 1], _triggerPath[i], segment > 0 ? Clamp01(left / segment) : 1.0f);
            break;
        }
        left -= segment;
    }
    _fireFx->Owner().SetLocalPosition(at);
}

void FireworkTrigger::FireAffect(float) {
    // A flame held to the fuse calls this again and again; without the check every call would
    // restart the burn.
    if (_isFireUp) return;
    _isFireUp = true;
    if (_fireFx) {
        _fireFx->Owner().SetActive(true);
        _fireFx->Play();
    }
    PlaceSparks(0);
    if (_fireSound && _audioManager) _fizz = _audioManager->PlaySound(_fireSound, Ref<SceneObject>(&Owner()));
    // Burning goes on from the clip the material has now: from 0.2, half the duration brings it to
    // 0.6.
    const float from = _triggerMaterial ? _triggerMaterial->GetFloat(ClipProperty) : 0.0f;
    _burn.Kill();
    _burn = Tweens::Custom(this, _pathDuration,
                           [this, from](float t) {
                               SetClip(LerpUnclamped(from, 1.0f, t));
                               PlaceSparks(t);
                           })
                .SetEase(Ease::Linear)
                .OnComplete([this] {
                    if (_fizz) _fizz->Stop();
                    if (_fireFx) {
                        _fireFx->Stop();
                        _fireFx->Owner().SetActive(false);
                    }
                    OnFirePathCompleted();
                });
}

void FireworkTrigger::Repair() {
    // The burn ends before the clip is reset, or its next tick would write over the 0.
    _burn.Kill();
    if (_fizz) _fizz->Stop();
    _isFireUp = false;
    SetClip(0);
    if (_fireFx) {
        _fireFx->StopAndClear();
        _fireFx->Owner().SetActive(false);
    }
}

}  // namespace fernwick
