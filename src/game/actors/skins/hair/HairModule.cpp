/*
 * Gives a guest its hair and keeps the hair's materials informed of where the head is. SetupHair
 * picks a colour for the first renderer of the paintable and merges random layers into its paint
 * texture, which serves as the hair mask. While enabled, the module runs HairGrowRotation before
 * each render as far as its update handle lets it, and once more whenever a skin is set up.
 * Injection has to come before Awake and OnEnable, which use the services it resolves.
 */
#include "game/actors/skins/hair/HairModule.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/actors/culling/ActorCullingModule.h"
#include "game/actors/paint/ActorPaintable.h"
#include "game/actors/paint/ActorPaintableContainerModule.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/hair/HairData.h"
#include "game/actors/skins/hair/HairGrowRotation.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

const PropertyId SourceId("_Source");

}  // namespace

void HairModule::Describe(Schema<HairModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("hairData", &HairModule::_hairData)
        .Field("paintable", &HairModule::_paintable)
        .Field("colorFieldName", &HairModule::_colorFieldName)
        .Field("hairGrowRotation", &HairModule::_hairGrowRotation);
}

void HairModule::Inject(Container& services) {
    services.Fill(_paintableContainer, _updateService);
    // The skin module may be absent, and OnEnable checks for that before listening.
    _cullingModule = services.TryResolve<ActorCullingModule>();
    _skin = services.TryResolve<ActorSkinModule>();
}

// A guest out of sight has no hair to sway.
void HairModule::Awake() { _updateHandle.AddHandleActivity(_cullingModule.As<IUpdateHandleActivity>()); }

void HairModule::OnEnable() {
    // Runs before rendering, so that the materials hold the head's current place when they are
    // drawn. The same handle takes the update off again in OnDisable.
    _updateService->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &HairModule::LateTick}, _updateHandle,
                                   true);
    if (_skin) ListenWhileEnabled(_skin, &ActorSkinModule::OnSkinSetup, &HairModule::OnSkinSetup);
}

void HairModule::OnDisable() { _updateService->RemoveUpdate(PersistentUpdateType::BeforeRender, _updateHandle); }

void HairModule::LateTick(float) {
    if (_hairGrowRotation) _hairGrowRotation->Process();
}

// A skin dresses the guest in fresh copies of its materials. The head's capsule goes onto them at once, while the
// guest is being dressed anyway, rather than in whatever quiet frame the guest first walks into view.
void HairModule::OnSkinSetup() {
    if (_hairGrowRotation) _hairGrowRotation->Process();
}

void HairModule::InitializeModule() { _paintableContainer->StartPaintProgress(ActorPaintableCategory::Hair); }

// Colour and layers are picked independently of each other, so any colour can meet any layers.
void HairModule::SetupHair() {
    SetupColor();
    SetupTexture();
}

void HairModule::SetupColor() {
    if (_hairData) SetupColor(Random::Pick(_hairData->_colors));
}

void HairModule::SetupColor(Color color) {
    // Remembered first, so the colour is kept even if there is no renderer to put it on yet.
    _color = color;
    if (!_paintable || _paintable->Renderers().empty() || !_paintable->Renderers()[0]) return;
    // On this head's own copies: a material that other guests share would dye all of them.
    Renderer& renderer = *_paintable->Renderers()[0];
    for (int slot = 0; slot < std::ssize(renderer.SharedMaterials()); ++slot) {
        // Only the first renderer is dyed. The property's name comes from the settings, so it has
        // to match the one in the hair's shader.
        if (renderer.SharedMaterial(slot)) renderer.OwnMaterial(slot)->SetColor(PropertyId(_colorFieldName), color);
    }
}

void HairModule::SetupTexture() {
    if (!_hairData || !_paintable) return;
    const Asset<RenderTexture>& mask = _paintable->PaintTexture();
    // One layer is taken from each pack and merged onto the last result: three packs of four
    // layers give up to three merges, not twelve. The mask isn't cleared first, so a second call
    // draws over what it already holds.
    for (const HairPack& pack : _hairData->_hairPacks) {
        const Asset<Texture>& layer = Random::Pick(pack._hairs);
        if (!layer) continue;
        // Made only when a layer needs it, at the mask's size, and then reused for the packs that
        // follow.
        if (!_paintable->PaintTextureCopy()) {
            _paintable->SetPaintTextureCopy(std::make_shared<RenderTexture>(
                RenderTextureSettings{.width = mask->Width(), .height = mask->Height()}));
        }
        // The blit reads the mask so far while writing the new one, so it needs a separate copy to
        // read. It is refreshed for each layer, or the layers merged before would be lost.
        _paintable->PaintTextureCopy()->CopyFrom(*mask);
        // This material belongs to the hair data and isn't cloned, so its source must be set again
        // before each draw rather than relied on from an earlier one.
        _hairData->_blitMaterial->SetTexture(SourceId, _paintable->PaintTextureCopy());
        CommandBuffer commands;
        commands.SetRenderTarget(mask.get());
        commands.Blit(*layer, _hairData->_blitMaterial.get());
        // Executed per layer, because the next round copies this result out of the mask.
        Rendering::Execute(commands);
    }
}

}  // namespace fernwick
