#include "game/actors/skins/ActorFadeModule.h"

#include "engine/scene/Tweens.h"
#include "game/actors/skins/ActorSkinModule.h"

namespace fernwick {

void ActorFadeModule::Inject(Container& services) { services.Fill(_actorSkinModule); }

QvToonMaterial& ActorFadeModule::Material() {
    if (!material) material.emplace(_actorSkinModule->Materials()[0]);
    return *material;
}

void ActorFadeModule::AffectFade(Color fadeColor, float duration) {
    FadeTo(1, Material().FadeColor().Get(), fadeColor, duration);
}

void ActorFadeModule::StopFadeAffect(float duration) {
    const Color current = Material().FadeColor().Get();
    Color clear = current;
    clear.a = 0;
    // Going back, the blend runs from the clear colour at 0 to the present one at the progress reached so far.
    FadeTo(0, clear, current, duration);
}

// The progress starts where the last tween left it, so an interrupted fade jumps to that blend of the new pair.
void ActorFadeModule::FadeTo(float progress, Color from, Color to, float duration) {
    fadeTweener.Kill();
    const QvToonMaterial toon = Material();
    fadeTweener = Tweens::Value(this, fadeAffectProgress, progress, duration, [this, toon, from, to](float p) {
        fadeAffectProgress = p;
        toon.FadeColor().Set(Lerp(from, to, p));
    });
}

}  // namespace fernwick
