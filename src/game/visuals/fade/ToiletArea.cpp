/*
 * Swaps the materials of things that enter a distance check area for hazed copies, and swaps them
 * back when they leave. The enter and leave events of the area drive it: entering adds an entry to
 * _affectedPickupsMap with one record for each renderer, and leaving looks that entry up, fades
 * its records out and erases it. A record moves its materials by a tween and puts shared materials
 * back on the renderer once the tween completes. While an entry exists, the renderers' batch
 * behaviours are put to sleep, and leaving wakes them.
 */
#include "game/visuals/fade/ToiletArea.h"

#include "engine/scene/Tweens.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/BatchArea.h"
#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"

namespace fernwick {

using Self = ToiletArea;

namespace {
/// Of the room's own haze, which a thing carried in takes on nearly all of.
constexpr float FadedShare = 0.97f;
}  // namespace

void ToiletArea::MaterialConvertor::Describe(Schema<MaterialConvertor>& schema) {
    schema.Required("defaultMaterial", &MaterialConvertor::defaultMaterial)
        .Required("fadeMaterial", &MaterialConvertor::fadeMaterial);
}

void ToiletArea::Describe(Schema<ToiletArea>& schema) {
    schema.Field("fadeDuration", &Self::_fadeDuration)
        .Required("materialMap", &Self::_materialMap)
        .Field("overrideFadeAreas", &Self::_overrideFadeAreas);
}

void ToiletArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void ToiletArea::Awake() {
    _checkArea = GetComponent<DistanceCheckArea>();
    // Fails here with the object's path, because OnEnable and OnDisable use _checkArea without a
    // check of their own.
    if (!_checkArea) throw std::invalid_argument(Owner().Path() + " hazes what comes in, but has no DistanceCheckArea");
}

void ToiletArea::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

// Has to name the same area id and the same methods as OnEnable, or the handlers would stay
// registered. Without a system there is nothing to remove them from.
void ToiletArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

// Compares addresses only, so the pointers kept in the map are never followed.
bool ToiletArea::IsAffected(const IToiletFadable& fadable) const {
    return std::ranges::any_of(_affectedPickupsMap, [&](const auto& entry) { return entry.first == &fadable; });
}

// Matches on the area alone and ignores isInArea, so an override area that was left a moment ago
// counts until it drops out of the visited list.
bool ToiletArea::IsOverridden(const IToiletFadable& fadable) const {
    return std::ranges::any_of(fadable.VisitedAreas(), [&](const VisitArea& visit) {
        return std::ranges::count(_overrideFadeAreas, visit.area) > 0;
    });
}

void ToiletArea::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<IToiletFadable> fadable = agent.GetComponent<IToiletFadable>();
    // A second enter event for a thing that is already listed is ignored; otherwise its hazed look
    // would be recorded as the one to go back to.
    if (!fadable || IsAffected(*fadable)) return;
    const bool overridden = IsOverridden(*fadable);
    auto& [owner, records] =
        _affectedPickupsMap.emplace_back(fadable.Get(), std::vector<std::shared_ptr<AffectedRenderer>>{});
    for (const Ref<Renderer>& renderer : fadable->Renderers()) {
        if (!renderer) continue;
        std::vector<Asset<Material>> base;
        for (const Asset<Material>& material : renderer->SharedMaterials()) {
            Asset<Material> chosen = material;
            if (material && ToonFacade::IsQvToonMaterial(*material)) {
                // A renderer may come in wearing the hazed material already. Matching either side
                // of the pair records the default one, so that leaving does not bring the haze
                // back.
                for (const MaterialConvertor& convertor : _materialMap) {
                    if (convertor.defaultMaterial == material || convertor.fadeMaterial == material) {
                        chosen = convertor.defaultMaterial;
                        break;
                    }
                }
            }
            Log::Debug("NEW = {}", chosen ? chosen->Name() : "");
            base.push_back(chosen);
        }
        const auto& record = records.emplace_back(std::make_shared<AffectedRenderer>());
        record->renderer = renderer;
        record->baseMaterials = std::move(base);
        // An overridden thing still gets its record and is kept out of the batches; only the
        // change of look is left out. The record's renderer must be set by now, since the call
        // reads its materials.
        record->ApplyFadeColor(_fadeDuration, _materialMap, !overridden);
    }
    KeepOutOfBatches(*fadable, true);
    StartRoutine(KeepOutAgainRoutine(agent));
}

void ToiletArea::KeepOutOfBatches(const IToiletFadable& fadable, bool out) {
    for (const Ref<Renderer>& renderer : fadable.Renderers()) {
        if (!renderer) continue;
        for (const Ref<IManagedBatchBehaviour>& element : renderer->GetComponents<IManagedBatchBehaviour>()) {
            if (out) {
                element->ForceSleep();
            } else {
                element->ForceWake();
            }
        }
    }
}

// The batch area that takes it in at the same moment clears the sleep a little later, without telling its groups,
// which would then leave it drawing itself with nobody keeping it out.
Routine ToiletArea::KeepOutAgainRoutine(Ref<DistanceCheckAgent> agent) {
    co_await Seconds(BatchArea::SleepCooldown);
    co_await NextFrame();
    if (!agent) co_return;
    const Ref<IToiletFadable> fadable = agent->GetComponent<IToiletFadable>();
    // The thing may have left during the wait, and OnAgentLeave has then woken it; putting it to
    // sleep again would keep it out of the batches for no reason.
    if (fadable && IsAffected(*fadable)) KeepOutOfBatches(*fadable, true);
}

void ToiletArea::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<IToiletFadable> fadable = agent.GetComponent<IToiletFadable>();
    if (!fadable) return;
    const auto entry =
        std::ranges::find_if(_affectedPickupsMap, [&](const auto& pair) { return pair.first == fadable.Get(); });
    if (entry == _affectedPickupsMap.end()) return;
    // Nothing was changed for one that had just been in an override area.
    if (!IsOverridden(*fadable)) {
        // Each fade out is started before the entry is erased, because the tween takes its own
        // hold on the record. After that the map may let go of it.
        for (const std::shared_ptr<AffectedRenderer>& record : entry->second)
            record->ResetToBaseMaterials(_fadeDuration);
    }
    _affectedPickupsMap.erase(entry);
    // It merges again once it rests with its own look back.
    KeepOutOfBatches(*fadable, false);
}

// Fills two lists with one place for each material slot: dynamicMats holds clones that the tween
// may change freely, fadedMats the shared materials that replace them at the end. A slot without a
// material stays null in both, so the slot numbers keep matching the renderer's.
void ToiletArea::AffectedRenderer::ApplyFadeColor(float fadeDuration, std::span<const MaterialConvertor> convertors,
                                                  bool animate) {
    const std::vector<Asset<Material>>& materials = renderer->SharedMaterials();
    dynamicMats.assign(materials.size(), {});
    fadedMats.assign(materials.size(), {});
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        // Only a default material counts here. A slot that shows a hazed one already, or a
        // material outside the map, is cloned as it is.
        const bool converted = std::ranges::any_of(convertors, [&](const MaterialConvertor& convertor) {
            return convertor.defaultMaterial == materials[slot];
        });
        // Whichever convertor matched, the first one's hazed material is shown.
        const Asset<Material> source = converted ? convertors.front().fadeMaterial : materials[slot];
        if (!source) continue;
        fadedMats[slot] = source;
        dynamicMats[slot] = source->Clone();
    }
    toonFacades.clear();
    for (const Asset<Material>& material : dynamicMats) {
        if (material && ToonFacade::IsQvToonMaterial(*material)) toonFacades.emplace_back(material);
    }
    // The lists are ready at this point, but the renderer has not been touched, so it keeps its
    // look.
    if (!animate) return;
    // The renderer and the list are captured by value, and the renderer is tested again because it
    // may be gone by the time the tween ends.
    FadeColor(fadeProgress, FadedShare, fadeDuration).OnComplete([renderer = renderer, faded = fadedMats] {
        if (renderer) renderer->SetSharedMaterials(faded);
    });
}

// Starts from the progress reached so far, not from the full haze: a thing carried out when
// fadeProgress is 0.4 goes from 0.4 to 0.
void ToiletArea::AffectedRenderer::ResetToBaseMaterials(float fadeDuration) {
    FadeColor(fadeProgress, 0, fadeDuration).OnComplete([renderer = renderer, base = baseMaterials] {
        if (renderer) renderer->SetSharedMaterials(base);
    });
}

// Stops the tween in progress first, so that two of them never write the same facades. The clones
// go on the renderer before the new tween starts, since they are what the facades change. The
// record must be owned by a shared_ptr, or shared_from_this throws. Halfway through a fade from 0
// to 0.97 the progress is 0.485, and a target opacity of 0.8 gives 0.388.
Tween ToiletArea::AffectedRenderer::FadeColor(float from, float to, float fadeDuration) {
    fadeTweener.Kill();
    const float target = toonFacades.empty() ? 0.0f : toonFacades.front().HighGradientOpacity().Get();
    if (renderer) renderer->SetSharedMaterials(dynamicMats);
    fadeProgress = from;
    // The record may be dropped while its tween runs, which keeps it until the tween is done.
    fadeTweener = Tweens::Custom(renderer.Get(), fadeDuration, [self = shared_from_this(), from, to, target](float t) {
        self->fadeProgress = from + (to - from) * t;
        for (const QvToonMaterial& facade : self->toonFacades)
            facade.HighGradientOpacity().Set(target * Clamp01(self->fadeProgress));
    });
    return fadeTweener;
}

}  // namespace fernwick
