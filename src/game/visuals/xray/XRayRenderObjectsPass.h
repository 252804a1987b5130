#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

class XRayRenderObject;

/// Draws for the pass the skins that it bends on the graphics card, which the engine's renderer of each would bend
/// again on the processor to draw it in another material.
class IXRaySkinDrawer {
public:
    /// Draws in the material those of the renderers that it bends, and takes them off the list.
    virtual void DrawInMaterial(CommandBuffer& commands, std::vector<Renderer*>& renderers,
                                const Material& material) = 0;

protected:
    ~IXRaySkinDrawer() = default;
};

/// Draws the marked guests as glowing silhouettes wherever something stands in front of them, so they are seen
/// through walls; off until the x-ray glasses switch it on by its name, "XRayRenderObjects". Only the main camera
/// sees them, and only those near enough to matter, each once, at the level of detail that the view shows.
class XRayRenderObjectsPass final : public RenderPass {
public:
    static constexpr float MaxDistance = 25;  ///< Metres from the camera.

    XRayRenderObjectsPass();

    void Add(XRayRenderObject& object);
    void Remove(XRayRenderObject& object);
    /// Once the glasses are off: the skins that the pass had bent let their poses go, on the device too.
    void LetGoOfPoses();
    /// Who bends the crowd on the graphics card; with none, every skin is bent here.
    IXRaySkinDrawer* SkinDrawer() const { return _skinDrawer; }
    void SetSkinDrawer(IXRaySkinDrawer* drawer) { _skinDrawer = drawer; }

    void Record(CommandBuffer& commands, const RenderView& view) override;

private:
    std::vector<XRayRenderObject*> _objects;
    Asset<Material> _material;
    IXRaySkinDrawer* _skinDrawer = nullptr;
    std::vector<Renderer*> _drawn;  ///< Of the frame being recorded.
};

/// Keeps the pass for as long as the scene has anything to show through walls, or glasses to look with.
class XRayRenderSystem final : public System {
public:
    static XRayRenderSystem& Instance() { return GetSystem<XRayRenderSystem>(); }

    XRayRenderSystem();
    ~XRayRenderSystem() override;

    XRayRenderObjectsPass& Pass() { return _pass; }

private:
    XRayRenderObjectsPass _pass;
};

}  // namespace fernwick
