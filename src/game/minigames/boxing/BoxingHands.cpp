#include "game/minigames/boxing/BoxingHands.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

namespace {
constexpr AnimatorId Hit = "Hit";
constexpr AnimatorId MediumHit = "MediumHit";
constexpr AnimatorId SuperHit = "SuperHit";
}  // namespace

void BoxingHands::Describe(Schema<BoxingHands>& schema) {
    schema.Required("animator", &BoxingHands::animator)
        .Field("hitParticle", &BoxingHands::hitParticle)
        .Field("maxHitParticle", &BoxingHands::maxHitParticle)
        .Field("punchSound", &BoxingHands::punchSound)
        .Method("HitEvent", &BoxingHands::HitEvent);
}

void BoxingHands::Inject(Container& services) { services.Fill(audioService); }

void BoxingHands::PlayIdle() {
    animator->ResetTrigger(Hit);
    animator->ResetTrigger(MediumHit);
    animator->ResetTrigger(SuperHit);
}

void BoxingHands::Punch(BoxingHitTier tier) {
    switch (tier) {
        case BoxingHitTier::Medium: animator->SetTrigger(MediumHit); break;
        case BoxingHitTier::Super:
            if (maxHitParticle) maxHitParticle->Play();
            animator->SetTrigger(SuperHit);
            break;
        default: animator->SetTrigger(Hit); break;
    }
}

void BoxingHands::HitEvent() {
    if (punchSound) audioService->PlaySound(punchSound, Owner());
    if (hitParticle) hitParticle->Play();
    OnHit();
}

}  // namespace fernwick
