#pragma once

#include "game/actors/skins/ActorSkin.h"
#include "game/actors/skins/ActorSkinRuntime.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorSkinModule;

/// Dresses the VIP show's dancer in one of a few stage costumes, drawn afresh for every show. The costumes' meshes
/// and materials are loaded once, as the club opens; until then, or when they could not be had, she keeps the look
/// she has.
class DancerSkinRandomizer final : public Component {
public:
    static void Describe(Schema<DancerSkinRandomizer>& schema);

    /// One costume of those loaded, at random, in colours of its own; the same may come twice running.
    void Randomize();
    bool IsReady() const { return _isReady; }
    /// The costume that the last draw put on her, or null.
    const ActorSkin* LastSkin() const { return _lastSkin; }

    struct PreloadedSkin {
        Asset<ActorSkin> Source;
        std::shared_ptr<std::vector<Asset<Mesh>>> LODMeshes;
        Asset<Material> RuntimeMaterial;
    };

private:
    void Awake() override { StartRoutine(Preload()); }
    void OnDestroy() override;
    Routine Preload();

    Ref<ActorSkinModule> _module;
    std::vector<Asset<ActorSkin>> _skinPool;

    std::vector<PreloadedSkin> _preloaded;
    std::vector<Asset<Mesh>> _meshHandles;
    std::vector<Asset<Material>> _materialHandles;
    bool _isReady = false;
    const ActorSkin* _lastSkin = nullptr;
};

}  // namespace fernwick
