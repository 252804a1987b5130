#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

class BoxingConfig;

/// The boxing machine's bag. Outside a game it rests slammed back; it swings up to its ready pose, the pose that it
/// has in the scene, when a game starts, and each punch knocks it back, the further and the faster the stronger the
/// punch, before it swings back. Tweened, not simulated.
class BoxingBag final : public Component {
public:
    static void Describe(Schema<BoxingBag>& schema);

    bool IsReady() const { return _isReady; }
    Vec3 SlammedEuler() const;

    void GetReady();
    /// A power of 0 to 1.
    void React(float power);
    void ResetToIdle();

private:
    void Awake() override;
    void OnDestroy() override { _reactSequence.Kill(); }
    Tween RotateTo(Vec3 euler, float duration, const Curve& ease);

    Asset<BoxingConfig> config;
    Ref<SceneObject> bagTransform;

    Sequence _reactSequence;
    Vec3 _readyEuler;
    bool _isReady = false;
};

}  // namespace fernwick
