/*
 * Tints fadable things while they are inside the check area and gives them their own look back
 * when they leave. OnAgentEnter makes a record for each renderer of the thing, and the record
 * swaps in tintable materials and fades the tint in. OnAgentLeave starts the fade out and drops
 * the records from the map, while the running tween keeps them alive until the base materials are
 * back. Hands are passed to HandAffectable and get no record.
 */
#include "game/aquarium/zone/FadeArea.h"

#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Tweens.h"
#include "game/grab/pickups/IFadable.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = FadeArea;

void FadeArea::MaterialConvertor::Describe(Schema<MaterialConvertor>& schema) {
    schema.Required("defaultMaterial", &MaterialConvertor::defaultMaterial)
        .Required("fadeMaterial", &MaterialConvertor::fadeMaterial)
        .Field("compareByShader", &MaterialConvertor::compareByShader);
}

void FadeArea::Describe(Schema<FadeArea>& schema) {
    schema.Required("fadeColor", &Self::_fadeColor)
        .Field("fadeDuration", &Self::_fadeDuration)
        .Required("materialMap", &Self::_materialMap);
}

void FadeArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void FadeArea::Awake() {
    // The shared fade materials take the full tint up front, because a renderer is switched to
    // them once its fade in is complete. Without this the tint would change at that switch.
    for (const MaterialConvertor& convertor : _materialMap) {
        if (convertor.fadeMaterial) QvToonMaterial(convertor.fadeMaterial).FadeColor().Set(_fadeColor);
    }
    _checkArea = GetComponent<DistanceCheckArea>();
    // OnEnable and OnDisable use the area without checking it, so a missing one stops here, with
    // the object's path in the message.
    if (!_checkArea) throw std::invalid_argument(Owner().Path() + " tints what comes in, but has no DistanceCheckArea");
}

void FadeArea::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

void FadeArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

bool FadeArea::IsAffected(const IFadable& fadable) const {
    return std::ranges::any_of(_affectedPickupsMap, [&](const auto& entry) { return entry.first == &fadable; });
}

void FadeArea::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    // The hand has a tint of its own.
    if (const Ref<HandAffectable> hand = agent.GetComponent<HandAffectable>()) {
        hand->AffectFade(_fadeColor, _fadeDuration);
        return;
    }
    const Ref<IFadable> fadable = agent.GetComponent<IFadable>();
    // A thing already tinted must not be recorded twice: its renderers show the tinted materials
    // by then, and a second record would take those for its base materials.
    if (!fadable || IsAffected(*fadable)) return;
    auto& [owner, records] =
        _affectedPickupsMap.emplace_back(fadable.Get(), std::vector<std::shared_ptr<AffectedRenderer>>{});
    for (const Ref<Renderer>& renderer : fadable->Renderers()) {
        if (!renderer) continue;
        const auto& record = records.emplace_back(std::make_shared<AffectedRenderer>());
        record->renderer = renderer;
        // The materials have to be noted before ApplyFadeColor replaces them on the renderer;
        // ResetToBaseMaterials puts this list back.
        record->baseMaterials = renderer->SharedMaterials();
        record->ApplyFadeColor(_fadeColor, _fadeDuration, _materialMap);
    }
}

void FadeArea::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const Ref<HandAffectable> hand = agent.GetComponent<HandAffectable>()) {
        hand->StopFadeAffect(_fadeDuration);
        return;
    }
    const Ref<IFadable> fadable = agent.GetComponent<IFadable>();
    if (!fadable) return;
    const auto entry =
        std::ranges::find_if(_affectedPickupsMap, [&](const auto& pair) { return pair.first == fadable.Get(); });
    if (entry == _affectedPickupsMap.end()) return;
    // The fade out starts before the entry is erased, since shared_from_this needs an owner that
    // is still alive, and the map is the one sure to be there.
    for (const std::shared_ptr<AffectedRenderer>& record : entry->second) record->ResetToBaseMaterials(_fadeDuration);
    _affectedPickupsMap.erase(entry);
}

void FadeArea::AffectedRenderer::ApplyFadeColor(Color color, float fadeDuration,
                                                std::span<const MaterialConvertor> convertors) {
    fadeColor = color;
    // The same colour with no alpha, so a fade moves the alpha alone and the hue stays as it is.
    noFadeColor = {color.r, color.g, color.b, 0};
    const std::vector<Asset<Material>>& materials = renderer->SharedMaterials();
    dynamicMats.assign(materials.size(), {});
    fadedMats.assign(materials.size(), {});
    originalShaders.assign(materials.size(), {});
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        const Asset<Material>& material = materials[slot];
        // The first entry that matches wins, so the order of the material map matters where a
        // material fits one entry by itself and another by its shader.
        const auto convertor = std::ranges::find_if(convertors, [&](const MaterialConvertor& candidate) {
            if (!candidate.compareByShader) return candidate.defaultMaterial == material;
            return material && candidate.defaultMaterial &&
                   candidate.defaultMaterial->GetShader() == material->GetShader();
        });
        const bool found = convertor != convertors.end();
        if (found && convertor->compareByShader && convertor->fadeMaterial) {
            // The shared material itself takes the tintable shader until the thing leaves again.
            originalShaders[slot] = material->GetShader();
            material->SetShader(convertor->fadeMaterial->GetShader());
            // The toon check comes after the shader swap, so that it sees the material with its
            // new shader. RestoreOriginalShaders goes the other way round and clears the flag
            // while that shader is still on.
            if (ToonFacade::IsQvToonMaterial(*material)) QvToonMaterial(material).EnableColorFade().Set(true);
            dynamicMats[slot] = material;
            fadedMats[slot] = material;
            continue;
        }
        const Asset<Material> source = found ? convertor->fadeMaterial : material;
        if (!source) continue;
        fadedMats[slot] = source;
        // The clone is what the tween tints, so the shared material is left alone during the fade.
        dynamicMats[slot] = source->Clone();
    }
    toonFacades.clear();
    for (const Asset<Material>& material : dynamicMats) {
        if (!material || !ToonFacade::IsQvToonMaterial(*material)) continue;
        const QvToonMaterial& facade = toonFacades.emplace_back(material);
        // Starting at zero alpha keeps the tint from showing at the moment the materials are
        // swapped.
        facade.FadeColor().Set(noFadeColor);
    }
    FadeColor(fadeProgress, 1, fadeDuration).OnComplete([renderer = renderer, faded = fadedMats] {
        if (renderer) renderer->SetSharedMaterials(faded);
    });
}

void FadeArea::AffectedRenderer::ResetToBaseMaterials(float fadeDuration) {
    // The fade starts from the progress reached so far. A thing that leaves at 0.4 fades from 0.4
    // to 0, with no jump to the full tint first, and takes the whole duration for it.
    FadeColor(fadeProgress, 0, fadeDuration).OnComplete([self = shared_from_this()] {
        self->RestoreOriginalShaders();
        if (self->renderer) self->renderer->SetSharedMaterials(self->baseMaterials);
    });
}

void FadeArea::AffectedRenderer::RestoreOriginalShaders() {
    for (size_t slot = 0; slot < originalShaders.size() && slot < baseMaterials.size(); ++slot) {
        const Asset<Material>& material = baseMaterials[slot];
        if (!originalShaders[slot] || !material) continue;
        if (ToonFacade::IsQvToonMaterial(*material)) QvToonMaterial(material).EnableColorFade().Set(false);
        material->SetShader(originalShaders[slot]);
        // Emptied so that another call skips this slot.
        originalShaders[slot] = {};
    }
}

Tween FadeArea::AffectedRenderer::FadeColor(float from, float to, float fadeDuration) {
    // An earlier fade is stopped first, or two tweens would write the same progress and tint.
    fadeTweener.Kill();
    // Needed on the way out too: after a complete fade in the renderer shows the faded materials,
    // which the tween does not drive.
    if (renderer) renderer->SetSharedMaterials(dynamicMats);
    fadeProgress = from;
    // The record may be dropped while its tween runs, which keeps it until the tween is done.
    fadeTweener = Tweens::Custom(renderer.Get(), fadeDuration, [self = shared_from_this(), from, to](float t) {
        // Fading in from 0 to 1, t = 0.5 gives a progress of 0.5, and a tint with alpha 0.8 is
        // shown at 0.4. Fading out from 1 to 0, t = 0.25 gives 0.75 and an alpha of 0.6.
        self->fadeProgress = from + (to - from) * t;
        const float shown = Clamp01(self->fadeProgress);
        const Color& clear = self->noFadeColor;
        const Color& full = self->fadeColor;
        const Color tint{clear.r + (full.r - clear.r) * shown, clear.g + (full.g - clear.g) * shown,
                         clear.b + (full.b - clear.b) * shown, clear.a + (full.a - clear.a) * shown};
        for (const QvToonMaterial& facade : self->toonFacades) facade.FadeColor().Set(tint);
    });
    return fadeTweener;
}

}  // namespace fernwick
