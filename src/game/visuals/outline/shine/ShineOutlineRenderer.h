#pragma once

#include "engine/scene/Prefab.h"
#include "game/core/Game.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace fernwick {

class ShineManager;

/// A highlight that glints: its outline throbs, a streak of light crosses the item, and sparks pop from its surface.
/// While it is enabled it takes its turn with the scene's `ShineManager`, if there is one.
class ShineOutlineRenderer final : public OutlineRenderer {
public:
    static void Describe(Schema<ShineOutlineRenderer>& schema);

    /// Turns a quad's Z to the camera, and rolls it about that.
    static Mat4 CalculateLocalToWorldMatrix(Vec3 position, Vec3 scale, const RenderView& camera, float rollDegrees,
                                            bool useCameraUp);

    /// Sparks that are in the air live on.
    void Deactivate() override;
    void SetOutlineWidth(float width) override;
    void UpdateWidth() { SetOutlineWidth(OutlineWidth()); }

    /// Starts the streak, which shows while the highlight is on.
    void SpawnShine();
    void SpawnSpark();

    bool AddedToShines() const { return _addedToShines; }
    /// Null before the first frame.
    const Asset<Material>& SweepMaterial() const { return _sweep; }

    void Draw(const RenderView& view, CommandBuffer& commands, const Material& material,
              const InternalDrawParams& params) override;

private:
    friend class ShineManager;

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsSkinned() const;
    Bounds MeasureItem() const;
    void PrepareFill();
    void PrepareSweep();

    Asset<Mesh> _quad;               ///< A unit quad unless given.
    Asset<Material> _shineMaterial;  ///< The template of the streak; the standard one unless given.
    Asset<Prefab> _dustTemplate;     ///< A particle system, which is made to emit from the item's surface.
    Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;  ///< For an item with bones, in place of the merged mesh.
    float _additionalPulseWidth = 1;                ///< On top of the outline's width, at the peak of a throb.
    float _pulseSpeed = 5;                          ///< Radians a second.
    float _uvScale = 1;                             ///< Multiplies the object's scale for the quad.
    float _shineAngle = 130;                        ///< Degrees that the streak is rolled.

    Ref<ShineManager> _shineManager;
    bool _addedToShines = false;
    Ref<ParticleSystem> _sparks;
    Asset<Material> _sweep;
    Vec3 _worldOffset;
};

}  // namespace fernwick
