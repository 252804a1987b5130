#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/actors/framework/ActorModule.h"
#include "game/visuals/toon/QvToonMaterial.h"

namespace fernwick {

class ActorSkinModule;

/// Tints a dressed actor towards a colour and back, through the fade colour of its skin material. The material must
/// have fading switched on for it to show.
class ActorFadeModule final : public ActorModule {
public:
    static void Describe(Schema<ActorFadeModule>& schema) { schema.Extends<ActorModule>(); }

    void AffectFade(Color fadeColor, float duration);
    void StopFadeAffect(float duration);
    /// 0 untinted, 1 all fade colour.
    float FadeAffectProgress() const { return fadeAffectProgress; }

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}
    /// Made on first use, and kept even if the skin's material changes later.
    QvToonMaterial& Material();
    void FadeTo(float progress, Color from, Color to, float duration);

    Ref<ActorSkinModule> _actorSkinModule;

    Tween fadeTweener;
    float fadeAffectProgress = 0;
    std::optional<QvToonMaterial> material;
};

}  // namespace fernwick
