/*
 * Times whole engine steps over a crowd of mannequins that is spawned and posed before measuring
 * starts, so set-up stays out of the result.
 */
#include "Yardstick.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"

namespace engine::bench {
namespace {

/// Thirty guests on the move, with all four layers in play.
void Animators(benchmark::State& state) {
    Engine engine({.manualClock = true});
    const Prefab guest = Prefab::FromData(Data::Parse(R"({"model": "models/people/mannequin",
        "components": {"Animator": {"controller": "controllers/guest", "applyRootMotion": true}}})"));
    for (int i = 0; i < 30; ++i) {
        Animator& animator = *Instantiate(guest).GetComponent<Animator>();
        animator.SetFloat("Moving", 1);
        // The cast comes before the division, since whole numbers would give 0 for every guest;
        // guest 15 gets 0.5, the last 29/30.
        animator.SetFloat("StrafeDirection", static_cast<float>(i) / 30);
        for (int layer = 1; layer < animator.LayerCount(); ++layer) {
            animator.SetLayerWeight(layer, 0.7f);
            // Takes the layer's last listed state, so each layer above 0 must have at least one.
            animator.Play(animator.Controller()->layers[layer].states.back().hash, layer);
        }
    }
    MeasureInYardsticks(state, [&] { engine.Step(); });
}
BENCHMARK(Animators);

}  // namespace
}  // namespace engine::bench
