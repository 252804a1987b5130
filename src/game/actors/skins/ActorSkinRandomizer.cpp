/*
 * Draws skins for each group of actors, loads what they need and dresses the actors, one routine a
 * group. `RandomizeSkins` first builds a base record for every drawn skin, then waits for the
 * meshes in one batch and for the materials one by one, and fills the bases with the results.
 * `MakeCopies` turns the bases into coloured, shuffled copies, which are dealt to the modules
 * through `Setup`. If no skin is drawn or the meshes fail, the modules are marked as dressed in
 * their present look instead.
 */
#include "game/actors/skins/ActorSkinRandomizer.h"

#include "engine/scene/AssetLoader.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {
namespace {

// Raises only the brightness, keeping hue and saturation, and makes the result opaque. A value of
// 0.9 with a boost of 0.3 stops at 1.
Color HairRimOf(Color hair, float boost) {
    const Hsv hsv = hair.ToHsv();
    return Color::FromHsv(hsv.hue, hsv.saturation, Clamp01(hsv.value + boost), 1);
}

}  // namespace

void ActorSkinGroup::Describe(Schema<ActorSkinGroup>& schema) {
    schema.Field("skinType", &ActorSkinGroup::skinType)
        .Field("uniqueSkins", &ActorSkinGroup::uniqueSkins)
        .Field("skins", &ActorSkinGroup::skins)
        .Field("modules", &ActorSkinGroup::modules);
}

void ActorSkinRandomizer::Describe(Schema<ActorSkinRandomizer>& schema) {
    schema.Field("skinGroups", &ActorSkinRandomizer::_skinGroups)
        .Method("FindModules", &ActorSkinRandomizer::FindModules);
}

void ActorSkinRandomizer::FindModules() {
    const std::vector<Ref<ActorSkinModule>> all = FindComponents<ActorSkinModule>();
    for (ActorSkinGroup& group : _skinGroups) {
        // Clearing first lets this run again without listing a module twice.
        group.modules.clear();
        for (const Ref<ActorSkinModule>& module : all) {
            if (module->SkinType() == group.skinType) group.modules.push_back(module);
        }
    }
}

// The groups load side by side, so one that is slow or fails does not hold up the others.
void ActorSkinRandomizer::Awake() {
    for (const ActorSkinGroup& group : _skinGroups)
        StartRoutine(RandomizeSkins(group.skins, group.uniqueSkins, group.modules));
}

void ActorSkinRandomizer::OnDestroy() {
    _loadedAssets.clear();
    _loadedMaterialAssets.clear();
    _loadedSingleMaterialAssets.clear();
}

// A group that cannot be dressed keeps the scene's look, but must not hold the opening fade for ever.
void ActorSkinRandomizer::KeepPresentLooks(std::span<const Ref<ActorSkinModule>> modules) {
    for (const Ref<ActorSkinModule>& module : modules) {
        if (module) module->KeepPresentLook();
    }
}

// The lists come in by value because the routine is suspended while assets load and must own what
// it reads afterwards. It also changes `sourceSkins`.
Routine ActorSkinRandomizer::RandomizeSkins(std::vector<Asset<ActorSkin>> sourceSkins, int uniqueCount,
                                            std::vector<Ref<ActorSkinModule>> targetModules) {
    if (targetModules.empty()) co_return;
    // Nulls must go before the draw: they would use up places in it, and each selected skin is
    // dereferenced below.
    std::erase(sourceSkins, nullptr);
    const std::vector<Asset<ActorSkin>> selected = Utilities::RandomUniqueList(sourceSkins, uniqueCount);
    if (selected.empty()) {
        Log::Warning("No skins to wear for {} actors; they keep the scene's look", targetModules.size());
        KeepPresentLooks(targetModules);
        co_return;
    }

    // The meshes of all skins are requested as one flat list, and `places` remembers the skin and
    // level of each address. If the first skin has 3 levels and the second 2, there are 5
    // addresses, and address 3 belongs to place (1, 0).
    std::vector<std::shared_ptr<ActorSkinRuntime>> bases;
    std::vector<std::pair<size_t, size_t>> places;
    std::vector<std::string> addresses;
    for (size_t i = 0; i < selected.size(); ++i) {
        const ActorSkin& skin = *selected[i];
        auto base = std::make_shared<ActorSkinRuntime>();
        base->LeftEyeBonePos = skin.LeftEyeBonePos;
        base->Fatness = skin.Fatness;
        base->Gender = skin.Gender;
        // Sized now with empty entries, so that each loaded mesh can be put straight at its level.
        base->LODMeshes = std::make_shared<std::vector<Asset<Mesh>>>(skin.LODReferences.size());
        base->ClothingBaseMapIndices = skin.ClothingBaseMapIndices;
        base->ClothingSurfaceMapIndices = skin.ClothingSurfaceMapIndices;
        base->ClothingVariantCount = skin.ClothingVariantCount();
        bases.push_back(base);
        for (size_t j = 0; j < skin.LODReferences.size(); ++j) {
            places.emplace_back(i, j);
            addresses.push_back(skin.LODReferences[j]);
        }
    }

    AssetLoadBatch<Mesh> meshes(addresses.size());
    for (size_t k = 0; k < addresses.size(); ++k) meshes.Request(k, addresses[k], this);
    co_await Until([&meshes] { return meshes.Done(); });
    // Meshes are all or nothing for a group: unless the whole batch succeeds, none of its actors
    // is dressed.
    if (!meshes.Succeeded()) {
        Log::Error("Batch load of all LOD meshes failed");
        KeepPresentLooks(targetModules);
        co_return;
    }
    for (size_t k = 0; k < places.size(); ++k)
        (*bases[places[k].first]->LODMeshes)[places[k].second] = (*meshes.results)[k];
    _loadedAssets.push_back(*meshes.results);

    // Every material is asked for before any is waited for.
    std::vector<std::optional<AssetLoadBatch<Material>>> materials(selected.size());
    for (size_t i = 0; i < selected.size(); ++i) {
        // A skin without a material address has no load, and its optional stays empty for the loop
        // below to skip.
        if (selected[i]->RuntimeMaterial.empty()) continue;
        materials[i].emplace(1);
        materials[i]->Request(0, selected[i]->RuntimeMaterial, this);
    }
    for (size_t i = 0; i < selected.size(); ++i) {
        if (!materials[i]) continue;
        co_await Until([&load = *materials[i]] { return load.Done(); });
        if (const Asset<Material>& material = materials[i]->results->front()) {
            bases[i]->RuntimeMaterial = material;
            _loadedSingleMaterialAssets.push_back(material);
        } else {
            // A missing material costs only this skin its runtime material. Its copies are still
            // handed out, and `Setup` then colours materials by its other route.
            Log::Error("[ActorSkinRandomizer] Failed to load RuntimeMaterial for skin '{}'", selected[i]->AssetName());
        }
    }

    const auto copies = MakeCopies(selected, bases, uniqueCount, targetModules.size());
    // Wraps round when there are more actors than copies. The list cannot be empty here, since at
    // least one skin was selected and each yields at least one copy.
    for (size_t m = 0; m < targetModules.size(); ++m) {
        if (const Ref<ActorSkinModule>& module = targetModules[m]) module->Setup(*copies[m % copies.size()]);
    }
}

// For 45 actors and 20 skins asked for, each skin gets 45 / 20 = 2 copies. If all 20 were found
// that makes 40 copies, and the last 5 actors share the first 5; if only 3 were found, 6 copies
// dress everyone. With fewer actors than skins asked for, the division gives 0 and is raised to 1.
std::vector<std::shared_ptr<ActorSkinRuntime>> ActorSkinRandomizer::MakeCopies(
    std::span<const Asset<ActorSkin>> selected, std::span<const std::shared_ptr<ActorSkinRuntime>> bases,
    int uniqueCount, size_t moduleCount) {
    // By the skins asked for, not those found, so that a small pool dresses a crowd with few copies.
    const int copies = Max(static_cast<int>(moduleCount) / Max(uniqueCount, 1), 1);
    std::vector<std::shared_ptr<ActorSkinRuntime>> list;
    list.reserve(moduleCount);
    for (size_t i = 0; i < bases.size(); ++i) {
        const ActorSkin& skin = *selected[i];
        for (int c = 0; c < copies; ++c) {
            auto copy = std::make_shared<ActorSkinRuntime>();
            copy->LeftEyeBonePos = bases[i]->LeftEyeBonePos;
            copy->Fatness = bases[i]->Fatness;
            copy->Gender = bases[i]->Gender;
            // Copies of a skin point at the same mesh list, so a change made through one would
            // show in all of them.
            copy->LODMeshes = bases[i]->LODMeshes;
            copy->RuntimeMaterial = bases[i]->RuntimeMaterial;
            copy->ClothingVariantCount = bases[i]->ClothingVariantCount;
            copy->ClothingBaseMapIndices = bases[i]->ClothingBaseMapIndices;
            copy->ClothingSurfaceMapIndices = bases[i]->ClothingSurfaceMapIndices;
            copy->RandomizeColors(skin.ColorPreset.get());
            // Has to follow the drawing of the colours, because the rim is derived from this
            // copy's own hair colour.
            copy->HairFresnelColor = HairRimOf(copy->HairColor, skin.HairFresnelVBoost);
            if (copy->ClothingVariantCount >= 1)
                copy->SelectedClothingIndex = Random::Range(0, copy->ClothingVariantCount);
            // With no overlays to choose from, the index keeps the record's default.
            if (!skin.AvailableHairsMapIndices.empty())
                copy->OverlayIndex = Utilities::Random(skin.AvailableHairsMapIndices);
            list.push_back(std::move(copy));
        }
    }
    // Copies of one skin are built next to each other and dealt in list order. Unshuffled,
    // neighbours in the module list would look alike, and 5 actors with 20 copies would always
    // wear the first 5.
    Utilities::Shuffle(list);
    return list;
}

}  // namespace fernwick
