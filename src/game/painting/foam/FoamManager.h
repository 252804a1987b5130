#pragma once

#include <deque>

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Prefab.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class Foam;
class FoamHittable;
class FoamRenderFeature;
class PersistentUpdateService;

/// The club's foam: a fixed pool of pieces shot in turn, oldest first, and drawn together; and the things that react
/// to it.
class FoamManager final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<FoamManager>& schema);

    /// The oldest piece, taken wherever it is and made ready to fly.
    Foam& GetFoamPiece();
    /// One piece in this frame's picture. Those beyond the pool's size are left out.
    void ScheduleFoamDrawing(const Mat4& matrix, Vec4 velocity, float seed, float dissolveProgress);
    void RegisterFoamHittable(FoamHittable& hittable);
    void UnRegisterFoamHittable(FoamHittable& hittable);
    /// Stirs every piece, as if by a knock on the floor.
    void WakeAllFoams();

    std::span<const Ref<Foam>> Pieces() const { return _all; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateStep(float deltaTime);
    void LateUpdateStep(float deltaTime);

    Asset<Prefab> _foam;  ///< A piece.
    Ref<SceneObject> _foamBuffer;
    int _maxProjectiles = 100;
    float _scaleMin = 0.01f;  ///< The range of a piece's size at rest, in metres.
    float _scaleMax = 0.02f;
    float _dissolveDelayMin = 4;  ///< The range of seconds before a piece dissolves.
    float _dissolveDelayMax = 8;
    Asset<Mesh> _mesh;          ///< What a piece looks like,
    Asset<Material> _material;  ///< and how it is drawn.
    LayerMask _foamLayer;       ///< One layer, which a camera must show for it to draw foam.

    Ref<PersistentUpdateService> _updates;

    std::deque<Ref<Foam>> _foamPieces;
    std::vector<Ref<Foam>> _all;
    std::vector<Mat4> _foamMatrices;
    std::vector<Vec4> _foamVelocities;
    std::vector<float> _foamSeeds;
    std::vector<float> _foamDissolve;
    int _foamsToDraw = 0;
    std::vector<Ref<FoamHittable>> _registeredFoamHittables;
    std::vector<Ref<FoamHittable>> _walkedFoamHittables;
    UpdateHandle _updateHandle{this};
    UpdateHandle _lateUpdateHandle{this};
    bool _registered = false;
};

}  // namespace fernwick
