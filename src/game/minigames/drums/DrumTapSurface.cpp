/*
 * Turns a press on an armed pad into sound, drum and disk animation, events and a spark effect.
 * OnPressDown() does this in one pass and raises OnPadTapped with the lane index, which DrumsEvent
 * connects to the rhythm controller while a game runs. PressPoint() casts a ray through the main
 * camera to place the effect.
 */
#include "game/minigames/drums/DrumTapSurface.h"

#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/pipeline/Camera.h"
#include "game/club/drums/Drum.h"

namespace fernwick {

void DrumTapSurface::Describe(Schema<DrumTapSurface>& schema) {
    using Self = DrumTapSurface;
    schema.Field("laneIndex", &Self::_laneIndex)
        .Field("moodDelta", &Self::_moodDelta)
        .Field("strength", &Self::_strength)
        .Field("drum", &Self::_drum)
        .Field("disk", &Self::_disk)
        .Field("tapSoundOverride", &Self::_tapSoundOverride)
        .Field("tapEffect", &Self::_tapEffect)
        .Field("onTapped", &Self::OnTapped);
}

void DrumTapSurface::OnPressDown() {
    if (!_isArmed) return;
    if (_tapSoundOverride && _audioManager) _audioManager->PlaySound(_tapSoundOverride, Owner().Position());
    if (_drum) {
        const Vec2 limits = _drum->ForceDetectLimits();
        // Maps the strength onto the drum's own range: limits 2 and 6 with strength 0.7 give 2 + 4
        // * 0.7 = 4.8. The clamp keeps the result between the limits.
        _drum->HitAnimation(limits.x + (limits.y - limits.x) * Clamp01(_strength));
    }
    if (_disk) _disk->PlayHit(_strength);
    OnTapped();
    OnAction(_moodDelta);
    OnPadTapped(_laneIndex);
    if (_tapEffect) {
        // Moved before Play() so that the effect starts at the finger.
        _tapEffect->Owner().SetPosition(PressPoint());
        _tapEffect->Play();
    }
}

// Where the finger that pressed meets the pad; its middle when no finger shows it.
Vec3 DrumTapSurface::PressPoint() const {
    const Ref<Camera> camera = Camera::Main();
    const Ref<Collider> collider = GetComponent<Collider>();
    const std::span<const Finger> fingers = Input::Fingers();
    if (!camera || !collider || fingers.empty()) return Owner().Position();
    const Ray ray = camera->ScreenPointToRay(fingers.back().position);
    // Tests this pad's collider alone; a ray that passes it by falls back to the pad's position.
    const std::optional<RaycastHit> hit = collider->Raycast(ray);
    return hit ? hit->point : Owner().Position();
}

}  // namespace fernwick
