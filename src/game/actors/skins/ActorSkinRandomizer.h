#pragma once

#include "game/actors/skins/ActorSkin.h"
#include "game/actors/skins/ActorSkinRuntime.h"

namespace fernwick {

class ActorSkinModule;

/// The actors of one role and the skins that they may wear.
struct ActorSkinGroup {
    static void Describe(Schema<ActorSkinGroup>& schema);

    SkinType skinType = SkinType::Regular;
    int uniqueSkins = 20;  ///< Distinct skins to draw; at least 1.
    std::vector<Asset<ActorSkin>> skins;
    std::vector<Ref<ActorSkinModule>> modules;
};

/// Dresses the scene's actors as it starts: for each group it draws a few distinct skins, loads their meshes and
/// materials by address, makes a copy with colours of its own for every few actors, and hands the copies out at random.
/// Until then the actors wear what the scene gave them.
class ActorSkinRandomizer final : public Component {
public:
    static void Describe(Schema<ActorSkinRandomizer>& schema);

    /// Fills each group with the scene's active skin modules of its role, for content that is set up once.
    void FindModules();
    Routine RandomizeSkins(std::vector<Asset<ActorSkin>> sourceSkins, int uniqueCount,
                           std::vector<Ref<ActorSkinModule>> targetModules);

    std::span<const ActorSkinGroup> SkinGroups() const { return _skinGroups; }

private:
    void Awake() override;
    void OnDestroy() override;
    static std::vector<std::shared_ptr<ActorSkinRuntime>> MakeCopies(
        std::span<const Asset<ActorSkin>> selected, std::span<const std::shared_ptr<ActorSkinRuntime>> bases,
        int uniqueCount, size_t moduleCount);
    static void KeepPresentLooks(std::span<const Ref<ActorSkinModule>> modules);

    std::vector<ActorSkinGroup> _skinGroups;

    std::vector<std::vector<Asset<Mesh>>> _loadedAssets;  ///< One mesh batch a group that loaded.
    std::vector<Asset<Material>> _loadedMaterialAssets;
    std::vector<Asset<Material>> _loadedSingleMaterialAssets;
};

}  // namespace fernwick
