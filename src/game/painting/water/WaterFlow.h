#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/painting/water/ShapeData.h"
#include "game/painting/water/WaterFlowJobs.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;

/// A stream of liquid from a nozzle, along its forward axis: a short chain of falling points drawn as a tube. It does
/// nothing to what it lands on; its owner asks where that is and acts. The owner opens and closes it every frame.
class WaterFlow final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<WaterFlow>& schema);

    /// At or below this opening nothing pours, and the stream finds nothing to land on.
    static constexpr float ShutValve = 0.01f;

    /// How far it is open, mostly in 0..1. Owners and the stream's sound read it.
    float valve = 0;
    /// The splash where the stream lands. Owners switch it off with `ChangeFxState` when the stream stops.
    Ref<SceneObject> hitFxObject;

    /// Eases towards the opening, or jumps to it, and rebuilds the stream.
    void UpdateValve(float targetValve, bool immediate = false);
    /// Rebuilds the stream as it stands.
    void ForceUpdate();
    /// The caller owns the tween.
    Tween DoValve(float target, float duration);
    /// The first surface that the stream reaches, along its points. Nothing while it is all but shut.
    bool Raycast(RaycastHit& flowHit, QueryFilter filter, Ray& ray);
    bool Raycast(RaycastHit& flowHit, QueryFilter filter) {
        Ray ray;
        return Raycast(flowHit, filter, ray);
    }
    void ChangeFxState(bool state);

    Ref<MeshRenderer> GetMeshRenderer() const { return _meshRenderer; }
    std::span<const Ref<MeshRenderer>> AdditionalFilters() const { return _additionalFilters; }
    std::span<const WaterParticle> Particles() const { return _particles; }
    const Asset<Mesh>& WaterMesh() const { return _waterMeshes[0]; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    /// Lets go of the points and the outline.
    void Dispose();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void OnDestroy() override { Dispose(); }
    void Setup();
    Ref<MeshRenderer> AddRenderer(SceneObject& object, const Asset<Material>& material);
    /// Switches the stream's renderers on or off.
    void ShowStream(bool shown);
    void Rebuild();
    void PupulateParticles();
    void PopulateMesh();
    void Tick(float deltaTime);

    int _maxParticles = 10;           ///< At least 2.
    int _skipRaycastChecksCount = 0;  ///< Points skipped between the segments that are tested.
    float _flowForce = 0.5f;          ///< Metres a second that a new point leaves at, fully open.
    float _flowSize = 0.009f;         ///< The tube's radius, in units of the outline.
    float _twist = 1;                 ///< Radians that the outline turns from the nozzle to the end.
    ShapeData _shape;
    float _targetAmount = 0.09f;   ///< "_Amount" of the materials, fully open.
    float _shakingWave = 0;        ///< Degrees that the nozzle wobbles by,
    float _shakingWaveLenght = 0;  ///< at this many radians a second.
    float _shakingSize = 0;        ///< The share by which new points swell and shrink,
    float _shakingSizeLenght = 0;
    float _shakingTwist = 0;  ///< Radians of extra twist,
    float _shakingTwistLenght = 0;
    Asset<Material> _material;   ///< The outside.
    Asset<Material> _material2;  ///< The core.
    bool _useInnerMesh = true;
    int _additionalMeshesCount = 0;
    Ref<ParticleSystem> _hitFx;
    float _hitFxOffset = 0;                   ///< Metres off the surface, along its normal.
    Vec3 _maxFxScale{1, 1, 1};                ///< The splash's scale, fully open.
    float _correctDistanceThreshold = 0.05f;  ///< Metres that the newest point goes before another leaves.
    bool _useActivityController = false;      ///< Shuts gently while its object sleeps.

    Ref<PersistentUpdateService> _updates;

    std::vector<WaterParticle> _particles;
    std::vector<Vec2> _shapeVertices;
    std::array<Asset<Mesh>, 2> _waterMeshes;
    std::vector<WaterFlowVertex> _vertices;
    std::vector<uint16_t> _indices;
    Ref<MeshRenderer> _meshRenderer;
    Ref<MeshRenderer> _meshRenderer2;
    std::vector<Ref<MeshRenderer>> _additionalFilters;
    bool _isSetuped = false;
    float _lastValve = 0;
    bool _forceOffValve = false;
    float _forceOffValveValue = 1;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
