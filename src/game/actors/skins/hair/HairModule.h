#pragma once

#include "engine/base/Color.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ActorCullingModule;
class ActorSkinModule;
class ActorPaintable;
class ActorPaintableContainerModule;
class HairData;
class HairGrowRotation;
class PersistentUpdateService;

/// A head of hair: a colour drawn for it, layers of hair merged into its mask, the head's capsule kept up to date for
/// the hair's shader while the guest is in view, and how far the player's tools have shaved it.
class HairModule final : public ActorModule {
public:
    static void Describe(Schema<HairModule>& schema);

    void InitializeModule() override;
    /// A colour and a set of layers, both drawn at random.
    void SetupHair();
    void SetupColor();
    void SetupColor(Color color);
    /// Merges one layer of every pack onto the mask as it is.
    void SetupTexture();
    Color GetColor() const { return _color; }
    const Asset<HairData>& Data() const { return _hairData; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateTick(float deltaTime);
    void OnSkinSetup();

    Asset<HairData> _hairData;
    Ref<ActorPaintable> _paintable;
    std::string _colorFieldName = "_HairColor";
    Ref<HairGrowRotation> _hairGrowRotation;

    Ref<ActorPaintableContainerModule> _paintableContainer;
    Ref<PersistentUpdateService> _updateService;
    Ref<ActorCullingModule> _cullingModule;
    Ref<ActorSkinModule> _skin;

    Color _color;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
