#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class GripBase;
class PersistentUpdateService;

/// What a hand vacuum shows while it sucks: a spinning rotor, a see-through cone of air and a stream of particles,
/// all of which swell and ebb with the motor. Nothing shows while nobody holds it.
class HandVacuumCleaner final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<HandVacuumCleaner>& schema);

    void StartVacuum() { _active = true; }
    void StopVacuum() { _active = false; }
    float Progress() const { return _progress; }
    void UpdateSucktionMesh(float opacity);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;

    void UpdateStep(float deltaTime);
    void OnUngrab(bool);
    void HideSuction();

    float _progressSpeed = 1;  ///< Per second, at which the motor winds up and down.
    Ref<GripBase> _gripBase;
    Ref<SceneObject> _rotor;
    float _rotorMaxSpeed = 10;  ///< Turns per second at full suction.
    Ref<MeshRenderer> _sucktionMeshRenderer;
    DynamicFx _sucktionFx;

    Ref<PersistentUpdateService> _persistentUpdateService;

    UpdateHandle _updateHandle{this};
    bool _areUpdatesRegistered = false;
    bool _active = false;
    float _progress = 0;
};

}  // namespace fernwick
