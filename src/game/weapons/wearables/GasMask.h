#pragma once

#include <optional>

#include "engine/render/material/RenderState.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/visuals/toon/QvToonMaterial.h"

namespace engine {
class Renderer;
}

namespace fernwick {

class IAudioService;
class Pickup;
class Socketable;

/// A gas mask. Its glass effect, which flattens the club's height gradient while a hiss loops, fades in and out on
/// call, but nothing wears the mask yet, so in the club it is a thing to pick up and throw.
class GasMask final : public Component {
public:
    static void Describe(Schema<GasMask>& schema);

    void Execute();
    void Stop();
    void TryStopMoveSound();

    float ExecuteStep() const { return executeStep; }
    bool IsPlayingSound() const { return _isPlayingSound; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    Routine Fade(float to);
    void ApplyStep(float step);

    std::vector<Ref<engine::Renderer>> executeRenderers;
    float executeDuration = 0.5f;    ///< Seconds of a full fade.
    float executeMultiplier = 0.3f;  ///< Of the height gradient, once fully faded in.
    Asset<Material> glassMaterial;
    Asset<Sound> loopSound;

    Ref<IAudioService> _audioManager;
    std::optional<engine::CompareFunction> defaultZTest;
    std::optional<QvToonMaterial> glassMaterialSK;
    float executeStep = 0;
    RoutineHandle executeTweener;
    Ref<Pickup> pickup;
    Ref<Socketable> socketable;
    std::vector<std::pair<Asset<Material>, Vec4>> executeMaterialMap;
    PlayingSound _audioSource;
    bool _isPlayingSound = false;
};

}  // namespace fernwick
