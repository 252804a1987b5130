#pragma once

#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/painting/core/PaintingInstance.h"

namespace fernwick {

/// A surface with a texture that painters draw into. A subclass that overrides `Awake` or `OnDisable` must pass the
/// call on.
class BasePaintable : public Component {
public:
    static void Describe(Schema<BasePaintable>& schema);

    int Id() const { return _id; }
    /// Made on first use.
    const Asset<RenderTexture>& PaintTexture();
    bool HasPaintTexture() const { return _renderTexture != nullptr; }
    /// The layer of the paint texture that is this surface's, or -1 if there is no such layer.
    virtual int RenderTextureArrayIndex() const { return -1; }
    /// False while it has nowhere to put paint.
    virtual bool TakesPaint() const { return true; }

    /// Asked just before `Draw`: false when the instance cannot change the paint now, so that it is not drawn and the
    /// texture is not made for it.
    virtual bool Reaches(const PaintingInstance&) { return true; }
    /// Records its geometry with the instance's material. The target is set already.
    virtual void Draw(const PaintingInstance& instance, CommandBuffer& commands) = 0;
    virtual void OnBeginDraw(Painter&) {}
    virtual void OnEndDraw(Painter&) {}

protected:
    virtual Asset<RenderTexture> CreateRenderTexture() = 0;

    void Awake() override;
    void OnDisable() override;

private:
    bool _createTextureOnAwake = false;

    Asset<RenderTexture> _renderTexture;
    int _id = 0;
};

/// Paint lands on renderers, in their present pose.
class BaseRendererPaintable : public BasePaintable {
public:
    static void Describe(Schema<BaseRendererPaintable>& schema);

    virtual std::span<const Ref<Renderer>> GetPaintableRenderers() const = 0;
    void Draw(const PaintingInstance& instance, CommandBuffer& commands) override;

protected:
    /// Values for the paint material that hold on this surface alone.
    PropertyBlock& BrushOverrides() { return _brushOverrides; }
    /// The renderers' sub-mesh that takes the paint.
    int PaintedSubMesh() const { return _submesh; }

private:
    int _submesh = 0;

    PropertyBlock _brushOverrides;
};

/// Paint lands on meshes, in their own space.
class BaseMeshPaintable : public BasePaintable {
public:
    virtual std::span<const Asset<Mesh>> GetPaintableMeshes() const = 0;
    void Draw(const PaintingInstance& instance, CommandBuffer& commands) override;
};

}  // namespace fernwick
