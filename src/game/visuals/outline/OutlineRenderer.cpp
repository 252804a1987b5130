/*
 * Draws an object's highlight, an outline, a tint or both, from one merged mesh and a set of
 * materials. The geometry comes from the listed renderers, whose meshes are merged in this
 * object's space and shared through KnownOutlines; most of the materials come from MaterialsCache
 * under keys made of the settings. Activate brings the mesh up to date, stamps the time and
 * registers with OutlineRenderingManager; Deactivate stamps again and unregisters, and HasFadedOut
 * tells when the animation has run its course. Draw then records the commands for one mode at a
 * time from the stamped parameters.
 */
#include "game/visuals/outline/OutlineRenderer.h"

#include <unordered_map>

#include "engine/base/Hash.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/visuals/batcher/SingleMeshBatch.h"
#include "game/visuals/outline/MaterialsCache.h"
#include "game/visuals/outline/OutlineNormals.h"
#include "game/visuals/outline/OutlineProperties.h"
#include "game/visuals/outline/OutlineRendererAlternative.h"
#include "game/visuals/outline/OutlineRenderingManager.h"

namespace fernwick {

namespace Ids = OutlineProperties;

namespace {

constexpr int BaseQueue = 3100;
// Stands in for the animation speed when animation is off. Measured as elapsed time times speed,
// as in HasFadedOut, it is through after a millisecond.
constexpr float InstantSpeed = 1000;

constexpr std::string_view DefaultFill = "materials/outline/outline_default_fill";
constexpr std::string_view DefaultTint = "materials/outline/outline_default_tint";
constexpr std::string_view DefaultOutlineMask = "materials/outline/outline_mask_material";
constexpr std::string_view DefaultTintMask = "materials/outline/tint_mask_material";

// Returns a clone in either case, so the caller may change it without touching the loaded asset.
Asset<Material> CopyOf(const Asset<Material>& given, std::string_view fallback) {
    return (given ? given : Assets::Load<Material>(fallback))->Clone();
}

// Always ignores depth, Default passes where the highlight is level with the scene or nearer, and
// the remaining mode passes only where something nearer covers it.
void SetTests(Material& material, VisibilityMode mode, int stencilReference) {
    const CompareFunction depthTest = mode == VisibilityMode::Always    ? CompareFunction::Always
                                      : mode == VisibilityMode::Default ? CompareFunction::LessEqual
                                                                        : CompareFunction::Greater;
    material.SetInt(Ids::ZTest, static_cast<int>(depthTest));
    material.SetInt(Ids::StencilReference, stencilReference);
}

// Runs make only when the key is new. Everyone who asks with the same key gets the same material
// object, so the key has to tell apart what must look different.
template <class Make>
Asset<Material> Shared(const std::string& key, Make make) {
    if (!MaterialsCache::TryGetMaterial(key)) MaterialsCache::AddMaterialToCache(key, make());
    return MaterialsCache::TryGetMaterial(key);
}

/// By the local transforms where it can be: things that pop into view start at a scale of zero, and going through
/// the world would flatten their outline for good.
Mat4 PlacementIn(const SceneObject& space, const SceneObject& object) {
    if (&object == &space) return Mat4(1);
    if (!object.IsChildOf(space)) return space.WorldToLocal() * object.LocalToWorld();
    // Climbs one parent at a time until it reaches the space. For a hand under an arm under the
    // space, the result is Trs(arm) * Trs(hand), which leaves out the scale of the space itself.
    return PlacementIn(space, *object.Parent()) *
           Trs(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

/// Outlines of the same meshes in the same places are one mesh for as long as any of them is drawn: the guests who
/// wear one body outline each of its limbs with one mesh.
class KnownOutlines {
public:
    static Asset<Mesh> Find(const std::vector<Asset<Mesh>>& meshes, const std::vector<Mat4>& matrices) {
        const auto found = Known().find(KeyOf(meshes, matrices));
        return found == Known().end() ? nullptr : found->second.lock();
    }

    static void Add(const std::vector<Asset<Mesh>>& meshes, const std::vector<Mat4>& matrices, Asset<Mesh> outline) {
        auto& known = Known();
        // Dead entries are swept only when the map has grown enough, which spreads the cost of the
        // sweep. If 10 of 64 entries survive, the next sweep comes at 2 * 10 + 64 = 84.
        if (known.size() >= _pruneAt) {
            std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
            _pruneAt = 2 * known.size() + 64;
        }
        known[KeyOf(meshes, matrices)] = outline;
    }

private:
    /// A mesh's version differs between any two meshes that are not untouched copies of each other, so a mesh made
    /// where a freed one was is not taken for it.
    struct Key {
        std::vector<std::pair<const Mesh*, uint64_t>> meshes;
        // Compared exactly, so the smallest difference in placement makes an outline of its own.
        std::vector<Mat4> matrices;
        bool operator==(const Key&) const = default;
    };
    // Leaves the matrices out. Equal keys still hash alike, and the same meshes in other
    // placements meet in one bucket, where the comparison tells them apart.
    struct Hash {
        size_t operator()(const Key& key) const {
            uint64_t hash = 0;
            for (const auto& [mesh, version] : key.meshes) {
                hash = CombineHashes(CombineHashes(hash, reinterpret_cast<uintptr_t>(mesh)), version);
            }
            return hash;
        }
    };

    // Follows each mesh pointer without a check, so the list may hold no nulls;
    // TryToPopulateMeshes skips renderers without a mesh.
    static Key KeyOf(const std::vector<Asset<Mesh>>& meshes, const std::vector<Mat4>& matrices) {
        Key key{.matrices = matrices};
        for (const Asset<Mesh>& mesh : meshes) key.meshes.emplace_back(mesh.get(), mesh->Version());
        return key;
    }

    static std::unordered_map<Key, std::weak_ptr<Mesh>, Hash>& Known() {
        static std::unordered_map<Key, std::weak_ptr<Mesh>, Hash> known;
        return known;
    }

    static inline size_t _pruneAt = 64;
};

}  // namespace

void OutlineRenderer::Describe(Schema<OutlineRenderer>& schema) {
    schema.Field("autoActivateOnStart", &OutlineRenderer::_autoActivateOnStart)
        .Field("outlineGroup", &OutlineRenderer::_outlineGroup)
        .Field("reuseSourceMesh", &OutlineRenderer::_reuseSourceMesh)
        .Field("renderersToOutline", &OutlineRenderer::_renderersToOutline)
        .Field("bakedMesh", &OutlineRenderer::_bakedMesh)
        .Field("useOutline", &OutlineRenderer::_useOutline)
        .Field("outlineWidth", &OutlineRenderer::_outlineWidth)
        .Field("outlineColor", &OutlineRenderer::_outlineColor)
        .Field("useOutlineAnimation", &OutlineRenderer::_useOutlineAnimation)
        .Field("outlineAnimationSpeed", &OutlineRenderer::_outlineAnimationSpeed)
        .Field("outlineVisibilityMode", &OutlineRenderer::_outlineVisibilityMode)
        .Field("outlineMaterial", &OutlineRenderer::_outlineMaterial)
        .Field("useWidthDistanceCorrection", &OutlineRenderer::_useWidthDistanceCorrection)
        .Field("useTint", &OutlineRenderer::_useTint)
        .Field("tintColor", &OutlineRenderer::_tintColor)
        .Field("useTintAnimation", &OutlineRenderer::_useTintAnimation)
        .Field("tintAnimationSpeed", &OutlineRenderer::_tintAnimationSpeed)
        .Field("tintVisibilityMode", &OutlineRenderer::_tintVisibilityMode)
        .Field("tintMaterial", &OutlineRenderer::_tintMaterial)
        .Field("overrideTintMaskMaterial", &OutlineRenderer::_overrideTintMaskMaterial)
        .Field("tintMaskMaterial", &OutlineRenderer::_tintMaskMaterial)
        .Method("Activate", &OutlineRenderer::Activate)
        .Method("Deactivate", &OutlineRenderer::Deactivate);
}

// One skinned renderer among the children is enough to choose the other class, because the merging
// here accepts only MeshRenderer.
OutlineRenderer& OutlineRenderer::AddNecessaryComponent(SceneObject& object) {
    if (object.GetComponentInChildren<SkinnedMeshRenderer>()) return object.AddComponent<OutlineRendererAlternative>();
    return object.AddComponent<OutlineRenderer>();
}

void OutlineRenderer::Awake() {
    // A list that was filled in beforehand is taken as it stands; the children are searched only
    // when it is empty.
    if (_renderersToOutline.empty()) RefreshRenderers();
}

void OutlineRenderer::OnEnable() {
    if (_autoActivateOnStart) StartRoutine(DelayedActivate());
}

void OutlineRenderer::Start() {
    PrepareGeometry();
    if (_useOutline) PrepareForOutline();
    if (_useTint) PrepareForTint();
}

Routine OutlineRenderer::DelayedActivate() {
    co_await NextFrame();
    Activate();
}

void OutlineRenderer::Activate() {
    if (_isActive) return;
    // Merging comes before registration, so that the manager gets an element whose mesh is
    // current. A baked mesh is not compared with the renderers, as it does not follow them.
    if (_mergeDue || (_processedMesh && !_bakedMesh && SourcesChanged())) MergeMeshes();
    _isActive = true;
    Stamp(1);
    OutlineRenderingManager::Instance().AddActiveElement(*this);
    OnActivate();
}

void OutlineRenderer::Deactivate() {
    // The exchange makes a repeated call do nothing, which keeps the fade from starting over and
    // the element from being removed twice.
    if (!std::exchange(_isActive, false)) return;
    Stamp(0);
    _deactivationTime = Time::Now();
    OutlineRenderingManager::Instance().RemoveActiveElement(*this);
    OnDeactivate();
}

// Records when the present state began, 1 for shown and 0 for hidden. Only the parts in use are
// stamped, and they reach the shaders through SetFadeGlobals.
void OutlineRenderer::Stamp(float state) {
    if (_useOutline) {
        _drawParams.outlineActivationTime = Time::Now();
        _drawParams.outlineActivationState = state;
    }
    if (_useTint) {
        _drawParams.tintActivationTime = Time::Now();
        _drawParams.tintActivationState = state;
    }
}

// An animated part is done once elapsed time times speed reaches 1: at speed 2 that is half a
// second after Deactivate. A part that is unused or not animated counts as done at once, and both
// parts must be done.
bool OutlineRenderer::HasFadedOut() const {
    const auto isDone = [elapsed = Time::Now() - _deactivationTime](bool used, bool animated, float speed) {
        return !used || !animated || elapsed * speed >= 1;
    };
    return !_isActive && isDone(_useOutline, _useOutlineAnimation, _outlineAnimationSpeed) &&
           isDone(_useTint, _useTintAnimation, _tintAnimationSpeed);
}

void OutlineRenderer::SetOutlineColor(Color color) {
    _outlineColor = color;
    if (_fill) _fill->SetColor(Ids::OutlineColor, color);
}

// Leaves the fill material alone, which other highlights may share, and reaches only this object's
// draws through OverridesFor.
void OutlineRenderer::SetOutlineColorOverride(Color color) { _colorOverride.SetColor(Ids::OutlineColor, color); }

void OutlineRenderer::ClearOutlineColorOverride() { _colorOverride.Clear(); }

void OutlineRenderer::SetOutlineWidth(float width) {
    _outlineWidth = width;
    if (_fill) _fill->SetFloat(Ids::OutlineWidth, width);
}

void OutlineRenderer::SetTintColor(Color color) {
    _tintColor = color;
    if (_tint) _tint->SetColor(Ids::TintColor, color);
}

// The offset is stored as well as applied, because MakeFill and MakeTint read it for materials
// made later. An offset of 5 gives queue 3105.
void OutlineRenderer::SetRenderQueue(int offset) {
    _renderQueue = offset;
    if (_useOutline && _fill) _fill->SetQueue(BaseQueue + offset);
    if (_useTint && _tint) _tint->SetQueue(BaseQueue + offset);
}

void OutlineRenderer::RefreshRenderers() {
    _renderersToOutline.clear();
    for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        // Coarser levels of detail stand in the same place as the fine one, and merging them would
        // outline several versions of the shape at once.
        if (!LodGroup::IsCoarseDetail(*renderer)) _renderersToOutline.emplace_back(renderer);
    }
}

// A merge that is due is done here at the latest, so callers do not have to know whether one is
// pending.
const Asset<Mesh>& OutlineRenderer::ProcessedMesh() {
    if (_mergeDue) MergeMeshes();
    return _processedMesh;
}

void OutlineRenderer::CopyProcessedMeshFrom(OutlineRenderer* source) {
    // The source does its own pending merge first. Setting _bakedMesh too makes Activate skip the
    // comparison with this object's renderers, which would otherwise replace the copied mesh.
    if (source && source->ProcessedMesh()) _bakedMesh = _processedMesh = source->_processedMesh;
}

void OutlineRenderer::PrepareMeshForReuse() {
    const std::optional<Sources> sources = TryToPopulateMeshes();
    // Writes into the first renderer's mesh itself, not into a copy, so everything that draws this
    // mesh gets the extra channel.
    if (sources && !sources->meshes.empty()) WriteOutlineNormals(*sources->meshes.front(), VertexAttribute::TexCoord4);
}

// Takes the first that applies: the baked mesh, a living outline of the same meshes in the same
// places, or a new one. The flag is cleared before anything can fail, so a failed merge is not
// tried again at each request, and the earlier mesh stays in place.
void OutlineRenderer::MergeMeshes() {
    _mergeDue = false;
    const std::optional<Sources> sources = TryToPopulateMeshes();
    if (!sources) return;
    if (_bakedMesh) {
        LoadBakedMesh();
    } else if (Asset<Mesh> known = KnownOutlines::Find(sources->meshes, sources->matrices)) {
        // SourcesChanged compares against this list, so it has to be renewed even though nothing
        // was built.
        _preparedFrom = sources->meshes;
        _processedMesh = std::move(known);
    } else {
        const Asset<Mesh> before = _processedMesh;
        PrepareOutlineMesh(*sources);
        if (_processedMesh) InitializeOutlineMesh();
        // PrepareOutlineMesh may give up and leave the earlier mesh, which must not be filed under
        // the new sources.
        if (_processedMesh && _processedMesh != before) {
            KnownOutlines::Add(sources->meshes, sources->matrices, _processedMesh);
        }
    }
}

// Walks the renderers in order, passing over the ones that TryToPopulateMeshes would skip, and
// compares each mesh with the one used last time. The check after the loop catches a shorter list:
// two meshes used before and one now leave next at 1 against 2.
bool OutlineRenderer::SourcesChanged() const {
    size_t next = 0;
    for (const Ref<Renderer>& renderer : _renderersToOutline) {
        const Ref<MeshRenderer> plain = renderer ? renderer.As<MeshRenderer>() : nullptr;
        if (!plain || !plain->SharedMesh()) continue;
        if (next == _preparedFrom.size() || _preparedFrom[next++] != plain->SharedMesh()) return true;
    }
    return next != _preparedFrom.size();
}

// A missing renderer gives up the whole list, while one of another kind is logged and left out. An
// empty list of renderers returns quietly. Meshes and matrices are pushed together, so equal
// indices belong to one renderer.
std::optional<OutlineRenderer::Sources> OutlineRenderer::TryToPopulateMeshes() const {
    if (_renderersToOutline.empty()) return std::nullopt;
    Sources sources;
    for (const Ref<Renderer>& renderer : _renderersToOutline) {
        if (!renderer) {
            LogError("Renderer not found or not supported. Initialization failed.");
            return std::nullopt;
        }
        const Ref<MeshRenderer> plain = renderer.As<MeshRenderer>();
        if (!plain)
            Log::Error("[Contoura] At this time only MeshRenderer is supported. ({})", renderer->Owner().Path());
        if (!plain || !plain->SharedMesh()) continue;
        sources.meshes.push_back(plain->SharedMesh());
        sources.matrices.push_back(PlacementIn(Owner(), plain->Owner()));
    }
    return sources;
}

void OutlineRenderer::PrepareOutlineMesh(const Sources& sources) {
    if (sources.meshes.empty()) return LogError("Meshes not found. Initialization failed.");
    const auto withTangents = std::ranges::count_if(
        sources.meshes, [](const Asset<Mesh>& mesh) { return mesh->Has(VertexAttribute::Tangent); });
    // Either all of the meshes have tangents or none has: one out of three is refused, zero or
    // three are fine. This comes before any field changes, so a refusal keeps the old outline.
    if (withTangents > 0 && withTangents < std::ssize(sources.meshes)) {
        return LogError("Some meshes have tangents and some don't. This is not supported. Initialization failed.");
    }
    _preparedFrom = sources.meshes;
    // A new mesh is made instead of refilling the old one, which other highlights may still draw
    // through KnownOutlines.
    _processedMesh = std::make_shared<Mesh>();
    CreateSingleMeshBatch(sources.meshes, sources.matrices, Mat4(1), *_processedMesh,
                          {.ignoreTangents = withTangents == 0, .batchOnlyBaseAttributes = true});
    _processedMesh->SetName(Owner().Name() + " - Outline");
}

// The merged mesh gives its first texture coordinate to the directions; a reused source mesh has
// them in the fifth, TexCoord4, and keeps its own coordinates.
void OutlineRenderer::InitializeOutlineMesh() { WriteOutlineNormals(*_processedMesh, VertexAttribute::TexCoord0); }

void OutlineRenderer::LogError(std::string_view message) const {
    Log::Error("[OutlineRenderer] {} ({})", message, Owner().Path());
}

void OutlineRenderer::PrepareForOutline() {
    _useOutline = true;
    const std::string_view visibility = EnumName(_outlineVisibilityMode);
    // Numbers are rounded for the key, so colour parts of 0.5001 and 0.5004 both read 0.500 and
    // share a fill. The 0 at the end stands for the default material.
    _fill = Shared(fmt::format("fill|{}|{}|{}|{:.3f}|{}|{}|{}|{}", Kind(), _outlineGroup, _outlineWidth,
                               _outlineColor.ToVec4(), visibility, _useOutlineAnimation, _useWidthDistanceCorrection,
                               _outlineMaterial ? _outlineMaterial->InstanceId() : 0),
                   [this] { return MakeFill(); });
    // Group and visibility are all that SetTests needs, so they are enough to tell one mask from
    // another.
    _outlineMask = Shared(fmt::format("mask|{}|{}", _outlineGroup, visibility), [this] {
        const Asset<Material> mask = CopyOf(nullptr, DefaultOutlineMask);
        SetTests(*mask, _outlineVisibilityMode, _outlineGroup);
        return mask;
    });
}

Asset<Material> OutlineRenderer::MakeFill() const {
    const Asset<Material> fill = CopyOf(_outlineMaterial, DefaultFill);
    fill->SetFloat(Ids::OutlineWidth, _outlineWidth);
    fill->SetColor(Ids::OutlineColor, _outlineColor);
    fill->SetFloat(Ids::AnimationSpeed, _useOutlineAnimation ? _outlineAnimationSpeed : InstantSpeed);
    fill->SetInt(Ids::UseDistanceCorrection, _useWidthDistanceCorrection);
    fill->SetKeyword(Ids::DistanceCorrectionKeyword, _useWidthDistanceCorrection);
    fill->SetQueue(BaseQueue + _renderQueue);
    SetTests(*fill, _outlineVisibilityMode, _outlineGroup);
    return fill;
}

void OutlineRenderer::PrepareForTint() {
    _useTint = true;
    PrepareTintMask();
    // Set by SetupTintOnly, which has made _tint already; taking one from the cache here would
    // replace the caller's material.
    if (_tintIsGiven) {
        // The tint is this highlight's own, so it may take the picture's shape.
        const Asset<Texture> picture = PictureToTint();
        _tintsPicture = picture != nullptr;
        if (_tintsPicture) {
            // A picture is returned only if there are renderers and each is a MeshRenderer with a
            // material, so the first one can be read without a check.
            const Material& shown = *_renderersToOutline.front()->SharedMaterial();
            _tint->SetTexture(Ids::BaseMap, picture);
            _tint->SetTextureScale(Ids::BaseMap, shown.GetTextureScale(Ids::BaseMap));
            _tint->SetTextureOffset(Ids::BaseMap, shown.GetTextureOffset(Ids::BaseMap));
        }
        return;
    }
    _tint = Shared(TintKey(), [this] {
        const Asset<Material> tint = MakeTint();
        tint->SetColor(Ids::TintColor, _tintColor);
        tint->SetFloat(Ids::AnimationSpeed, _useTintAnimation ? _tintAnimationSpeed : InstantSpeed);
        return tint;
    });
}

void OutlineRenderer::SetupTintOnly(Asset<Material> tintSourceMaterial) {
    // Must come first, since both MakeTint and TintKey read it. The tint colour is not applied on
    // this path, so the given material keeps its own.
    _tintMaterial = std::move(tintSourceMaterial);
    DisableOutline();
    _useTint = _tintIsGiven = true;
    _tint = MakeTint();
    MaterialsCache::AddMaterialToCache(TintKey(), _tint);
    PrepareTintMask();
}

Asset<Material> OutlineRenderer::MakeTint() const {
    const Asset<Material> tint = CopyOf(_tintMaterial, DefaultTint);
    tint->SetQueue(BaseQueue + _renderQueue);
    // The tint tests against the stencil value after the outline's, so that the two do not mix:
    // group 4 outlines with 4 and tints with 5. TintKey counts the same way.
    SetTests(*tint, _tintVisibilityMode, _outlineGroup + 1);
    return tint;
}

std::string OutlineRenderer::TintKey() const {
    return fmt::format("tint|{}|{:.3f}|{}|{}|{}", _outlineGroup + 1, _tintColor.ToVec4(), EnumName(_tintVisibilityMode),
                       _useTintAnimation, _tintMaterial ? _tintMaterial->InstanceId() : 0);
}

void OutlineRenderer::PrepareTintMask() {
    // Without the override this is the loaded asset itself, shared and not to be changed; with it,
    // a copy of the given mask or of the default.
    _tintMask = _overrideTintMaskMaterial ? CopyOf(_tintMaskMaterial, DefaultTintMask)
                                          : Assets::Load<Material>(DefaultTintMask);
}

void OutlineRenderer::DisableOutline() {
    // Lets go of this highlight's hold only; a fill that is in the cache stays there for others.
    _fill.reset();
    _useOutline = false;
}

void OutlineRenderer::DisableTint() {
    _tint.reset();
    _useTint = _tintIsGiven = _tintsPicture = false;
}

// Finds the one texture that all the renderers show, for a tint that follows the picture instead
// of the mesh. A single renderer that is opaque, has no texture or shows a different one makes the
// answer null, and so does an outline in use.
Asset<Texture> OutlineRenderer::PictureToTint() const {
    if (_useOutline || _renderersToOutline.empty()) return nullptr;
    Asset<Texture> picture;
    for (const Ref<Renderer>& renderer : _renderersToOutline) {
        const Ref<MeshRenderer> plain = renderer ? renderer.As<MeshRenderer>() : nullptr;
        const Asset<Material> material = plain ? plain->SharedMaterial() : nullptr;
        if (!material || material->Queue() <= RenderQueue::LastOpaque) return nullptr;
        const Asset<Texture> texture = material->GetTexture(Ids::BaseMap);
        if (!texture || (picture && picture != texture)) return nullptr;
        picture = texture;
    }
    return picture;
}

// Returns a copy, so a later Stamp does not alter parameters that were handed out before.
InternalDrawParams OutlineRenderer::GetInternalDrawParams(CurrentDrawMode mode) {
    _drawParams.drawMode = mode;
    return _drawParams;
}

void OutlineRenderer::Draw(const RenderView&, CommandBuffer& commands, const Material& material,
                           const InternalDrawParams& params) {
    if (params.drawMode == CurrentDrawMode::Tint && _tintsPicture) {
        SetFadeGlobals(commands, params);
        // Draws the renderers themselves, without the merged mesh, so each one's active state is
        // tested here and switched-off parts drop out.
        for (Renderer* renderer : _renderersToOutline) {
            if (renderer && renderer->Owner().IsActive()) commands.DrawRenderer(*renderer, material);
        }
        return;
    }
    if (!_processedMesh) return;
    SetFadeGlobals(commands, params);
    commands.DrawMesh(*_processedMesh, Owner().LocalToWorld(), material, 0, OverridesFor(params));
}

void OutlineRenderer::SetFadeGlobals(CommandBuffer& commands, const InternalDrawParams& params) {
    if (params.drawMode == CurrentDrawMode::OutlineMask) return;
    const bool tint = params.drawMode == CurrentDrawMode::Tint;
    // The times differ between highlights that share a material, so they go out as globals
    // recorded just before the draw that uses them. A mask does not fade and returns earlier.
    commands.SetGlobalFloat(Ids::ActivateTime, tint ? params.tintActivationTime : params.outlineActivationTime);
    commands.SetGlobalFloat(Ids::ActivateState, tint ? params.tintActivationState : params.outlineActivationState);
}

// Null means no override. The colour replaces the outline's only, so masks and tints are drawn
// without it.
const PropertyBlock* OutlineRenderer::OverridesFor(const InternalDrawParams& params) const {
    return params.drawMode == CurrentDrawMode::Outline && !_colorOverride.IsEmpty() ? &_colorOverride : nullptr;
}

}  // namespace fernwick
