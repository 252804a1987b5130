/*
 * Answers each reported puff of the cigarette in the mouth with a sound and a burst of smoke.
 * Attach subscribes before it starts the puffing, and Unattach undoes both.
 */
#include "game/props/smoking/CigaretteSocket.h"

#include "engine/particles/ParticleSystem.h"
#include "game/core/sound/IAudioService.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {
namespace {
constexpr float LongBreathFrom = 0.6f;  ///< Seconds of puff from which the breath-out is the long one.
}

// Blends between the two bounds and cuts off the fraction: with bounds 1 and 4 and a maximum of 1
// second, a puff of 0.5 gives 2.5 and so 2 cycles, and only a full second reaches 4. A maximum of
// 0 gives the lower bound.
int BreathCycles(Vec2i minMax, float puffTime, float maxPuffTime) {
    const float t = maxPuffTime == 0 ? 0 : Clamp01(puffTime / maxPuffTime);
    return static_cast<int>(static_cast<float>(minMax.x) + static_cast<float>(minMax.y - minMax.x) * t);
}

void CigaretteSocket::Describe(Schema<CigaretteSocket>& schema) {
    schema.Required("smokeFx", &CigaretteSocket::_smokeFx)
        .Field("minMaxParticlesCycle", &CigaretteSocket::_minMaxParticlesCycle)
        .Field("maxPuffTimeForParticles", &CigaretteSocket::_maxPuffTimeForParticles)
        .Field("breathOutQuickSound", &CigaretteSocket::_breathOutQuickSound)
        .Field("breathOutLongSound", &CigaretteSocket::_breathOutLongSound);
}

void CigaretteSocket::Inject(Container& services) { services.Fill(_audioManager); }

void CigaretteSocket::Attach(Cigarette& cigarette) {
    cigarette.OnAfterPuff.Add(this, &CigaretteSocket::OnAfterPuff);
    _activeCigarette = cigarette;
    cigarette.EnterMouth();
}

void CigaretteSocket::Unattach() {
    // Emptied before the cigarette is told, so an empty mouth does nothing. LeaveMouth raises no
    // OnAfterPuff, so a puff cut short brings no breath.
    const Ref<Cigarette> cigarette = std::exchange(_activeCigarette, nullptr);
    if (!cigarette) return;
    cigarette->LeaveMouth();
    cigarette->OnAfterPuff.Remove(this, &CigaretteSocket::OnAfterPuff);
}

void CigaretteSocket::OnAfterPuff(Cigarette&, float puffTime) {
    const Asset<Sound>& breath = puffTime < LongBreathFrom ? _breathOutQuickSound : _breathOutLongSound;
    if (breath) _audioManager->PlaySound(breath, Owner());
    std::vector<ParticleBurst>& bursts = _smokeFx->Settings().bursts;
    if (!bursts.empty())
        bursts.front().cycles = BreathCycles(_minMaxParticlesCycle, puffTime, _maxPuffTimeForParticles);
    _smokeFx->Play();
}

}  // namespace fernwick
