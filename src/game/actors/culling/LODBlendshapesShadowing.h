#pragma once

#include "game/core/update/UpdateHandle.h"

namespace engine {
class LodGroup;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

namespace fernwick {

class CullingGroupElement;
class PersistentUpdateService;

/// Makes the plainer levels of a face show what the nearest one shows: a smile that the far mesh forgot would pop
/// in and out as the guest walks past.
class LODBlendshapesShadowing final : public Component {
public:
    static void Describe(Schema<LODBlendshapesShadowing>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Step(float);
    template <typename Visit>
    void ForEachPair(const Visit& visit) const;

    /// Which shape of a plainer level's mesh each shape of the nearest level's is, found by name once for the two
    /// meshes rather than in every step; made again when either renderer is given another mesh.
    struct ShapeMatch {
        const Mesh* from = nullptr;
        const Mesh* to = nullptr;
        std::vector<int> shapes;  ///< -1 where the plainer mesh lacks the shape.
    };
    ShapeMatch& MatchFor(size_t slot, const SkinnedMeshRenderer& from, const SkinnedMeshRenderer& to);
    void Copy(const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to, size_t slot);

    Ref<LodGroup> _lodGroup;  ///< On its own object, unless given.
    /// Whose visibility it works by.
    Ref<CullingGroupElement> _actorCullingModule;

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    std::vector<ShapeMatch> _matches;  ///< One for each renderer of each plainer level, level after level.
};

}  // namespace fernwick
