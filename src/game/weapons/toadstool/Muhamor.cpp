/*
 * Each accepted bite restarts the trip and switches off the first part still active; once none is
 * left, the bite destroys the toadstool itself. What has been eaten is kept only in the parts'
 * active flags, which PartsLeft counts. The timer starts at zero, so the first bite too must wait
 * until _biteDuration has run.
 */
#include "game/weapons/toadstool/Muhamor.h"

#include "game/weapons/toadstool/LSDEffect.h"

namespace fernwick {

void Muhamor::Describe(Schema<Muhamor>& schema) {
    schema.Field("parts", &Muhamor::_parts)
        .Field("biteSound", &Muhamor::_biteSound)
        .Field("biteDuration", &Muhamor::_biteDuration);
}

void Muhamor::Start() {
    if (!LSDEffect::Instance())
        Log::Error("{}: a toadstool needs the trip effect in its scene, and there is none", Owner().Path());
}

void Muhamor::Update() {
    if (_timer < _biteDuration) _timer += Time::DeltaTime();
}

int Muhamor::PartsLeft() const {
    return static_cast<int>(
        std::ranges::count_if(_parts, [](const Ref<SceneObject>& part) { return part && part->IsActiveSelf(); }));
}

void Muhamor::Bite(Ref<SceneObject>) {
    if (_timer < _biteDuration) return;
    _timer = 0;
    // Started before a part is looked for, so that the stalk's bite sets it off too. Without the
    // effect the toadstool can still be eaten.
    if (LSDEffect* trip = LSDEffect::Instance()) trip->StartEffect();
    for (const Ref<SceneObject>& part : _parts) {
        if (part && part->IsActiveSelf()) {
            part->SetActive(false);
            return;
        }
    }
    Owner().Destroy();
}

void MuhamorAdapter::Describe(Schema<MuhamorAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field("muhamor", &MuhamorAdapter::_muhamor);
}

void MuhamorAdapter::Awake() {
    if (!_muhamor) _muhamor = GetComponent<Muhamor>();
    if (!_muhamor) Log::Error("{}: the bite has no toadstool beside it", Owner().Path());
}

void MuhamorAdapter::Press() {
    if (_muhamor) _muhamor->Bite(Owner());
}

}  // namespace fernwick
