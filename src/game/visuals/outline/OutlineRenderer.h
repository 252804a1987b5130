#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"
#include "game/visuals/outline/StaticList.h"

namespace fernwick {

enum class CurrentDrawMode { OutlineMask, Outline, Tint };

/// Where a highlight shows: everywhere, where the object is seen, or where it is hidden.
enum class VisibilityMode { Always, Default, BehindObjects };

/// When each part was last switched, and to what: all that the shaders need to fade it.
struct InternalDrawParams {
    CurrentDrawMode drawMode = CurrentDrawMode::OutlineMask;
    float outlineActivationTime = 0;
    float outlineActivationState = 0;
    float tintActivationTime = 0;
    float tintActivationState = 0;
};

/// Highlights an object with an outline around it, a tint over it, or both. The first time that it is switched on, or
/// that its mesh is asked for, it merges the object's meshes into one as they are placed then, so the parts must not
/// move against each other afterwards; `OutlineRendererAlternative` is for those that do. Most things in the club are
/// never highlighted in an evening, and keep no merged mesh.
///
/// Highlights with equal settings share their materials: a colour, width or queue written to one changes them all.
/// `SetOutlineColorOverride` is for one alone.
class OutlineRenderer : public Component, public Contoura::IStaticListElement {
public:
    using Renderers = std::vector<Ref<Renderer>>;

    static void Describe(Schema<OutlineRenderer>& schema);
    /// Adds the kind of highlight that suits the object.
    static OutlineRenderer& AddNecessaryComponent(SceneObject& object);

    Event<> OnActivate;
    Event<> OnDeactivate;

    bool IsActive() const { return _isActive; }
    /// Both do nothing if it is in that state already. Disabling the component does not switch it off. Switching it on
    /// outlines the meshes that the renderers have now.
    virtual void Activate();
    virtual void Deactivate();

    bool IsOutlineUsed() const { return _useOutline; }
    bool IsTintUsed() const { return _useTint; }
    bool Animated() const { return _useOutlineAnimation || _useTintAnimation; }
    /// True once every part that is in use has had the time to fade since it was switched off.
    bool HasFadedOut() const;

    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color);
    void SetOutlineColorOverride(Color color);
    void ClearOutlineColorOverride();
    float OutlineWidth() const { return _outlineWidth; }
    virtual void SetOutlineWidth(float width);
    Color TintColor() const { return _tintColor; }
    void SetTintColor(Color color);
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int offset);

    /// These take effect when the materials are next prepared.
    int OutlineGroup() const { return _outlineGroup; }
    void SetOutlineGroup(int group) { _outlineGroup = group; }
    bool UseOutlineAnimation() const { return _useOutlineAnimation; }
    void SetUseOutlineAnimation(bool use) { _useOutlineAnimation = use; }
    float OutlineAnimationSpeed() const { return _outlineAnimationSpeed; }
    void SetOutlineAnimationSpeed(float speed) { _outlineAnimationSpeed = speed; }
    VisibilityMode OutlineVisibilityMode() const { return _outlineVisibilityMode; }
    void SetOutlineVisibilityMode(VisibilityMode mode) { _outlineVisibilityMode = mode; }
    bool UseTintAnimation() const { return _useTintAnimation; }
    float TintAnimationSpeed() const { return _tintAnimationSpeed; }
    VisibilityMode TintVisibilityMode() const { return _tintVisibilityMode; }

    /// May be changed until the first frame.
    Renderers& RenderersToOutline() { return _renderersToOutline; }
    const Renderers& RenderersToOutline() const { return _renderersToOutline; }
    /// Collects the mesh renderers of the object and its active children, at their finest detail.
    virtual void RefreshRenderers();

    /// Null before the first frame, and if the meshes could not be merged. Merges them if that is still to do.
    const Asset<Mesh>& ProcessedMesh();
    /// Shares the other's mesh, if it has or can make one, instead of making its own.
    void CopyProcessedMeshFrom(OutlineRenderer* source);
    /// Writes the outline normals into texture coordinate 4 of the first source mesh itself.
    void PrepareMeshForReuse();
    bool IsPossibleToUseSourceMesh() const { return _reuseSourceMesh && _renderersToOutline.size() == 1; }
    bool IsNotPossibleToReuseMesh() const { return _reuseSourceMesh && _renderersToOutline.size() != 1; }

    /// Each puts its part in use and finds or makes its materials.
    virtual void PrepareForOutline();
    void PrepareForTint();
    /// A tint in the given material's own colour and pace, and no outline.
    void SetupTintOnly(Asset<Material> tintSourceMaterial);
    void DisableOutline();
    void DisableTint();

    const Asset<Material>& OutlineMaterial() const { return _fill; }
    const Asset<Material>& OutlineMaskMaterial() const { return _outlineMask; }
    const Asset<Material>& TintMaterial() const { return _tint; }
    const Asset<Material>& TintMaskMaterial() const { return _tintMask; }

    InternalDrawParams GetInternalDrawParams(CurrentDrawMode mode);
    virtual void Draw(const RenderView& view, CommandBuffer& commands, const Material& material,
                      const InternalDrawParams& params);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// Highlights of different kinds never share a fill material.
    virtual std::string_view Kind() const { return "merged"; }
    /// The first frame's work on meshes: here, only noting that the merged mesh is to be made when first needed.
    virtual void PrepareGeometry() { _mergeDue = true; }
    static void SetFadeGlobals(CommandBuffer& commands, const InternalDrawParams& params);
    /// A see-through picture, such as a stain, that every renderer shows: a tint washes only where it shows.
    /// Null for solid things.
    Asset<Texture> PictureToTint() const;
    /// Null unless an override colour applies to this kind of draw.
    const PropertyBlock* OverridesFor(const InternalDrawParams& params) const;
    bool HasBakedMesh() const { return _bakedMesh != nullptr; }
    /// Replaces the shared fill material by a copy that is this highlight's alone.
    void MakeFillPrivate() { _fill = _fill->Clone(); }

private:
    struct Sources {
        std::vector<Asset<Mesh>> meshes;
        std::vector<Mat4> matrices;  ///< Into this object's space.
    };

    Routine DelayedActivate();
    void Stamp(float state);
    std::optional<Sources> TryToPopulateMeshes() const;
    void MergeMeshes();
    /// Draws with the mesh that was prepared beforehand instead of merging one.
    void LoadBakedMesh() { _processedMesh = _bakedMesh; }
    /// Whether a renderer has been given another mesh since the outline was made, as when a guest changes clothes.
    bool SourcesChanged() const;
    void PrepareOutlineMesh(const Sources& sources);
    /// Gives the merged mesh its outline normals, as its first texture coordinates.
    void InitializeOutlineMesh();
    void LogError(std::string_view message) const;
    Asset<Material> MakeFill() const;
    Asset<Material> MakeTint() const;
    std::string TintKey() const;
    void PrepareTintMask();

    bool _autoActivateOnStart = false;  ///< Switches on a frame after being enabled.
    int _outlineGroup = 1;              ///< 1 to 126. Outlines of one group merge; higher groups draw later.
    bool _reuseSourceMesh = false;      ///< For authoring tools only.
    Renderers _renderersToOutline;      ///< Collected by itself when empty.
    Asset<Mesh> _bakedMesh;             ///< Stands in for the merged mesh, with outline normals as its first UVs.

    bool _useOutline = true;
    float _outlineWidth = 1;  ///< 1 is 0.5% of the screen's height, or 6 mm without distance correction.
    Color _outlineColor = Color::White;
    bool _useOutlineAnimation = false;
    float _outlineAnimationSpeed = 5;  ///< Fades a second.
    VisibilityMode _outlineVisibilityMode = VisibilityMode::Always;
    Asset<Material> _outlineMaterial;         ///< The template of the fill.
    bool _useWidthDistanceCorrection = true;  ///< Keeps the width on screen the same at any distance.

    bool _useTint = false;
    Color _tintColor{1, 1, 1, 0.5f};
    bool _useTintAnimation = false;
    float _tintAnimationSpeed = 5;  ///< Fades a second.
    VisibilityMode _tintVisibilityMode = VisibilityMode::Always;
    Asset<Material> _tintMaterial;  ///< The template of the tint.
    bool _overrideTintMaskMaterial = false;
    Asset<Material> _tintMaskMaterial;

    bool _isActive = false;
    int _renderQueue = 0;
    InternalDrawParams _drawParams;
    float _deactivationTime = 0;
    bool _mergeDue = false;  ///< Started, and the merged mesh not yet made.
    Asset<Mesh> _processedMesh;
    std::vector<Asset<Mesh>> _preparedFrom;  ///< The meshes that it was made of.
    Asset<Material> _fill;
    Asset<Material> _outlineMask;
    Asset<Material> _tint;
    Asset<Material> _tintMask;
    bool _tintIsGiven = false;
    /// The tint is drawn with the renderers themselves, which keep their own texture coordinates and paint.
    bool _tintsPicture = false;
    PropertyBlock _colorOverride;
};

}  // namespace fernwick
