#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

class Pistol;

/// Runs the pistol's slide back and home on every shot, and throws out a casing.
class PistolShutter final : public Component {
public:
    static void Describe(Schema<PistolShutter>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnShoot();

    Ref<SceneObject> _shutter;
    Ref<SceneObject> _shutterFrom;  ///< At rest.
    Ref<SceneObject> _shutterTo;    ///< All the way back.
    Ref<ParticleSystem> _gilzaFx;   ///< The casing.

    Ref<Pistol> _pistol;
    Tween _shootTweener;
    float _shootStep = 0;
};

}  // namespace fernwick
