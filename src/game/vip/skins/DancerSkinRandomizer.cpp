/*
 * Loads the meshes and materials of the pool's costumes in one coroutine, then builds a runtime
 * skin from a random one at each draw. Preload fills _preloaded and sets _isReady as its last
 * step; until then Randomize does nothing. A failed mesh batch ends the coroutine before that
 * step, while a failed material only leaves its costume without one.
 */
#include "game/vip/skins/DancerSkinRandomizer.h"

#include "engine/base/Random.h"
#include "engine/scene/AssetLoader.h"
#include "game/actors/skins/ActorSkinModule.h"

namespace fernwick {

void DancerSkinRandomizer::Describe(Schema<DancerSkinRandomizer>& schema) {
    schema.Field("module", &DancerSkinRandomizer::_module).Field("skinPool", &DancerSkinRandomizer::_skinPool);
}

void DancerSkinRandomizer::OnDestroy() {
    _preloaded.clear();
    _meshHandles.clear();
    _materialHandles.clear();
}

Routine DancerSkinRandomizer::Preload() {
    if (_skinPool.empty()) co_return;

    // One array for each pool slot; the slot of a missing skin stays null.
    std::vector<std::shared_ptr<std::vector<Asset<Mesh>>>> meshArrays(_skinPool.size());
    std::vector<std::string> keys;
    // Pool slot and LOD for each entry of the flat key list. With skins of 3 and 2 LODs, key 3
    // belongs at (1, 0).
    std::vector<std::pair<size_t, size_t>> places;
    for (size_t j = 0; j < _skinPool.size(); ++j) {
        if (!_skinPool[j]) continue;
        const ActorSkin& skin = *_skinPool[j];
        meshArrays[j] = std::make_shared<std::vector<Asset<Mesh>>>(skin.LODReferences.size());
        for (size_t k = 0; k < skin.LODReferences.size(); ++k) {
            keys.push_back(skin.LODReferences[k]);
            places.emplace_back(j, k);
        }
    }
    // _isReady stays false here, so a pool without any LOD reference never changes her look.
    if (keys.empty()) co_return;

    AssetLoadBatch<Mesh> meshes(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) meshes.Request(i, keys[i], this);
    // The batch lives in the coroutine's frame, so the captured reference stays valid while this
    // is suspended.
    co_await Until([&meshes] { return meshes.Done(); });
    if (!meshes.Succeeded()) {
        Log::Error("[DancerSkinRandomizer] Batch load of LOD meshes failed");
        co_return;
    }
    for (size_t i = 0; i < places.size(); ++i) (*meshArrays[places[i].first])[places[i].second] = (*meshes.results)[i];
    for (const Asset<Mesh>& mesh : *meshes.results) _meshHandles.push_back(mesh);

    // Every material is asked for before any is waited for.
    std::vector<std::optional<AssetLoadBatch<Material>>> materials(_skinPool.size());
    for (size_t j = 0; j < _skinPool.size(); ++j) {
        // An empty optional marks a skin with no material to load, and the loops below pass over
        // it.
        if (!_skinPool[j] || _skinPool[j]->RuntimeMaterial.empty()) continue;
        materials[j].emplace(1);
        materials[j]->Request(0, _skinPool[j]->RuntimeMaterial, this);
    }
    for (size_t j = 0; j < _skinPool.size(); ++j) {
        // Waiting one by one costs no more than the slowest load, as all of them are already under
        // way.
        if (materials[j]) co_await Until([&load = *materials[j]] { return load.Done(); });
    }
    for (size_t j = 0; j < _skinPool.size(); ++j) {
        if (!_skinPool[j]) continue;
        Asset<Material> material;
        if (materials[j]) {
            material = materials[j]->results->front();
            if (material) {
                _materialHandles.push_back(material);
            } else {
                Log::Error("[DancerSkinRandomizer] Failed to load RuntimeMaterial for '{}'", _skinPool[j]->AssetName());
            }
        }
        // Added even when its material failed, with a null material, so the costume can still be
        // drawn.
        _preloaded.push_back({_skinPool[j], meshArrays[j], material});
    }
    _isReady = true;
}

void DancerSkinRandomizer::Randomize() {
    if (!_isReady || _preloaded.empty() || !_module) return;
    const PreloadedSkin& picked = _preloaded[size_t(Random::Range(0, int(_preloaded.size())))];
    const ActorSkin& skin = *picked.Source;

    ActorSkinRuntime runtime;
    runtime.LeftEyeBonePos = skin.LeftEyeBonePos;
    runtime.Fatness = skin.Fatness;
    runtime.Gender = skin.Gender;
    runtime.LODMeshes = picked.LODMeshes;
    runtime.RuntimeMaterial = picked.RuntimeMaterial;
    runtime.ClothingBaseMapIndices = skin.ClothingBaseMapIndices;
    runtime.ClothingSurfaceMapIndices = skin.ClothingSurfaceMapIndices;
    runtime.ClothingVariantCount = skin.ClothingVariantCount();
    runtime.RandomizeColors(skin.ColorPreset.get());
    // HairColor is read only after the colours have been drawn, because the fresnel colour is the
    // same hue and saturation with more brightness. A value of 0.9 with a boost of 0.3 is held at
    // 1.
    const Hsv hsv = runtime.HairColor.ToHsv();
    runtime.HairFresnelColor = Color::FromHsv(hsv.hue, hsv.saturation, Clamp01(hsv.value + skin.HairFresnelVBoost), 1);
    runtime.SelectedClothingIndex =
        runtime.ClothingVariantCount < 1 ? 0 : Random::Range(0, runtime.ClothingVariantCount);
    // The draw picks an entry of the list, not a position in it: {2, 5} gives 2 or 5. An empty
    // list gives 0.
    runtime.OverlayIndex =
        skin.AvailableHairsMapIndices.empty()
            ? 0
            : skin.AvailableHairsMapIndices[size_t(Random::Range(0, int(skin.AvailableHairsMapIndices.size())))];
    _lastSkin = &skin;
    _module->Setup(runtime);
}

}  // namespace fernwick
