#pragma once

#include "engine/base/Color.h"
#include "engine/scene/services/Container.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;
class ToiletWaterCollision;

/// The water in a bowl: it whirls while it is flushed, and takes on the colour of urine.
class ToiletWater final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<ToiletWater>& schema);

    float UrinaProgress() const { return _urinaProgress; }
    float WhirlProgress() const { return _whirlProgress; }

    /// From clean water at 0 to urine at 1.
    void UpdateUrinaProgress(float urinaProgress);
    /// How hard it whirls, from still at 0.
    void UpdateWhirl(float creationProgress);
    void UpdateSpeed(float creationProgress);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    struct Colors {
        Color base, whirlNoise, whirlDepth, depth, depth2;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void UpdateStep(float deltaTime);

    Vec2 _whirlSpeedRange{0, 1};
    Vec2 _noiseSpeedRange{0, 1};
    float _maxSwirlStrength = 1;
    Asset<Material> _urinaMaterial;

    Ref<PersistentUpdateService> _updates;
    Ref<ToiletWaterCollision> _collision;  ///< The water's trigger, if it has one.
    UpdateHandle _updateHandle{this};
    bool _isRegistered = false;
    Asset<Material> _currentMaterial;
    Colors _water;
    Colors _urina;
    float _whirlTime = 0;
    float _noiseTime = 0;
    float _whirlSpeed = 0;
    float _noiseSpeed = 0;
    float _urinaProgress = 0;
    float _whirlProgress = 0;
};

}  // namespace fernwick
