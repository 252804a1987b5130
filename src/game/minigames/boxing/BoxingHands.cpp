/*
 * Drives the gloves' animator and reports a punch's impact. Punch just sets a trigger; the clip
 * that follows calls HitEvent, which raises OnHit for the boxing event to score. Start checks that
 * link early, as clip and method are joined by name alone.
 */
#include "game/minigames/boxing/BoxingHands.h"

#include "engine/animation/Animator.h"
#include "engine/animation/controllers/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

namespace {
constexpr AnimatorId Hit = "Hit";
constexpr AnimatorId MediumHit = "MediumHit";
constexpr AnimatorId SuperHit = "SuperHit";
}  // namespace

void BoxingHands::Describe(Schema<BoxingHands>& schema) {
    // HitEvent is registered by name because the clips call it that way: a rename must reach the
    // clips and the test in Start too.
    schema.Required("animator", &BoxingHands::animator)
        .Field("hitParticle", &BoxingHands::hitParticle)
        .Field("maxHitParticle", &BoxingHands::maxHitParticle)
        .Field("punchSound", &BoxingHands::punchSound)
        .Method("HitEvent", &BoxingHands::HitEvent);
}

void BoxingHands::Inject(Container& services) { services.Fill(audioService); }

void BoxingHands::Start() {
    // A swing whose clip never calls HitEvent would never land: the machine would wait on it for good.
    const Asset<AnimatorController>& controller = animator->Controller();
    if (!controller) return;
    for (const AnimatorId punch : {Hit, MediumHit, SuperHit}) {
        for (const AnimatorLayer& layer : controller->layers) {
            const AnimatorState* state = layer.FindState(punch);
            // A layer need not hold every punch; the states it does have are checked.
            if (!state) continue;
            const int slot = state->motion.slot;
            // A slot outside the list counts as having no clip, and so fails the test below.
            const bool inRange = slot >= 0 && slot < static_cast<int>(controller->slots.size());
            const Asset<AnimationClip> clip = inRange ? controller->slots[static_cast<size_t>(slot)].clip : nullptr;
            const bool lands = clip && std::ranges::any_of(clip->events, [](const AnimationEvent& event) {
                                   return event.function == "HitEvent";
                               });
            if (!lands)
                throw std::invalid_argument(
                    fmt::format("{}: animator: the punch \"{}\" plays {}, which never calls HitEvent", Owner().Path(),
                                state->name, inRange ? controller->slots[static_cast<size_t>(slot)].name : "no clip"));
        }
    }
}

void BoxingHands::PlayIdle() {
    // A trigger can stay set until a transition uses it up, so one left over from a punch cut
    // short could swing the gloves unasked.
    animator->ResetTrigger(Hit);
    animator->ResetTrigger(MediumHit);
    animator->ResetTrigger(SuperHit);
}

void BoxingHands::Punch(BoxingHitTier tier) {
    switch (tier) {
        case BoxingHitTier::Medium: animator->SetTrigger(MediumHit); break;
        case BoxingHitTier::Super:
            // This effect starts with the swing, whereas hitParticle waits for the impact in
            // HitEvent.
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
