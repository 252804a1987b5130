/*
 * Keeps a list of the clamps sitting in a head's sockets and draws their textures into one render
 * texture that the hair's materials sample. Awake makes the textures and the material copy,
 * OnEnable listens to the sockets and the skin, and each attach or detach redraws the whole
 * texture through Recompose. When a skin is set up, the same texture is handed to the new
 * materials, so nothing has to be redrawn.
 */
#include "game/actors/skins/hair/HairClampController.h"

#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/hair/HairClampWearing.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {
namespace {

const PropertyId ClampTextureId("_HairClampTex"), PaintMapId("_PaintMap");
constexpr Color White{1, 1, 1, 1};

}  // namespace

void HairClampController::Describe(Schema<HairClampController>& schema) {
    schema.Field("renderer", &HairClampController::_renderer)
        .Field("headSockets", &HairClampController::_headSockets)
        .Field("resolution", &HairClampController::_resolution)
        .Field("blitMaterial", &HairClampController::_blitMaterial);
}

void HairClampController::Inject(Container& services) { _skin = services.TryResolve<ActorSkinModule>(); }

void HairClampController::Awake() {
    const RenderTextureSettings square{.width = _resolution, .height = _resolution};
    _texture = std::make_shared<RenderTexture>(square);
    _textureCopy = std::make_shared<RenderTexture>(square);
    _texture->Clear(White);
    // Both start white, so that the hair shows no clamps before the first one is attached.
    _textureCopy->Clear(White);
    // On this head's own copies, or every guest sharing the material would wear this one's clamps.
    if (_renderer) {
        for (int slot = 0; slot < std::ssize(_renderer->SharedMaterials()); ++slot) {
            if (_renderer->SharedMaterial(slot)) _renderer->OwnMaterial(slot)->SetTexture(ClampTextureId, _texture);
        }
    }
    // Recompose sets a texture on this material for every clamp; on a copy, that leaves the shared
    // asset untouched.
    if (_blitMaterial) _blitMaterialCopy = _blitMaterial->Clone();
}

void HairClampController::OnEnable() {
    if (_skin) ListenWhileEnabled(_skin, &ActorSkinModule::OnSkinSetup, &HairClampController::OnSkinSetup);
    for (const Ref<SocketBase>& socket : _headSockets) {
        if (!socket) continue;
        ListenWhileEnabled(socket, &SocketBase::Attached, &HairClampController::OnAttached);
        ListenWhileEnabled(socket, &SocketBase::Unattached, &HairClampController::OnUnattached);
    }
}

// A skin dresses the head in materials of its own, copies for this guest alone, which must show the clamps too.
void HairClampController::OnSkinSetup() {
    if (!_renderer) return;
    for (const Asset<Material>& material : _renderer->SharedMaterials()) {
        // Writes straight to the shared materials, unlike Awake, since they already belong to this
        // guest alone.
        if (material) material->SetTexture(ClampTextureId, _texture);
    }
}

void HairClampController::OnAttached(SocketBase&, Socketable& socketable, bool) {
    const Ref<HairClampWearing> clamp = socketable.GetComponent<HairClampWearing>();
    // A clamp that is reported twice keeps its first place in the list and is counted once.
    const bool worn = std::ranges::any_of(_clamps, [&](const auto& entry) { return entry.first.Get() == &socketable; });
    // Objects without a HairClampWearing may sit in the sockets too; they never enter the list.
    if (clamp && !worn) _clamps.emplace_back(socketable, clamp);
    Recompose();
}

void HairClampController::OnUnattached(SocketBase&, Socketable& socketable) {
    std::erase_if(_clamps, [&](const auto& entry) { return entry.first.Get() == &socketable; });
    Recompose();
}

// Starts over from white each time, because a clamp that was taken out can't be lifted from a
// texture where others may overlap it.
void HairClampController::Recompose() {
    _texture->Clear(White);
    _textureCopy->Clear(White);
    for (const auto& [socketable, clamp] : _clamps) {
        // An entry that can't be drawn is skipped but stays in the list, so WornCount still
        // includes it.
        if (!clamp || !clamp->Texture || !_blitMaterialCopy) continue;
        // The stamp reads what has been drawn so far while writing to `_texture`, and a texture
        // can't reliably be both source and target of one draw. With clamps A and B, the copy is
        // white for A and holds A for B.
        _textureCopy->CopyFrom(*_texture);
        _blitMaterialCopy->SetTexture(PaintMapId, _textureCopy);
        CommandBuffer commands;
        commands.SetRenderTarget(_texture.get());
        commands.Blit(*clamp->Texture, _blitMaterialCopy.get());
        // Run inside the loop, as the next clamp overwrites the copy that this draw reads.
        Rendering::Execute(commands);
    }
}

}  // namespace fernwick
