#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorSkinModule;
class HairClampWearing;
class SocketBase;
class Socketable;

/// Stamps the hair clamps that a head wears into a texture of the hair's materials, one over the other in the order
/// they were put in. White where no clamp sits.
class HairClampController final : public Component {
public:
    static void Describe(Schema<HairClampController>& schema);

    const Asset<RenderTexture>& ClampTexture() const { return _texture; }
    int WornCount() const { return static_cast<int>(_clamps.size()); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnAttached(SocketBase& socket, Socketable& socketable, bool flag);
    void OnUnattached(SocketBase& socket, Socketable& socketable);
    void Recompose();
    void OnSkinSetup();

    Ref<SkinnedMeshRenderer> _renderer;
    std::vector<Ref<SocketBase>> _headSockets;
    int _resolution = 64;           ///< Pixels along a side of the clamps' texture.
    Asset<Material> _blitMaterial;  ///< Stamps a clamp onto what lies in "_PaintMap".

    Ref<ActorSkinModule> _skin;
    Asset<Material> _blitMaterialCopy;
    Asset<RenderTexture> _texture;
    Asset<RenderTexture> _textureCopy;
    std::vector<std::pair<Ref<Socketable>, Ref<HairClampWearing>>> _clamps;  ///< In the order they were put in.
};

}  // namespace fernwick
