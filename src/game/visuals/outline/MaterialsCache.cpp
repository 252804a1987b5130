/*
 * Keeps materials by string key in one engine system, which both functions reach through
 * GetSystem, so callers in different places see the same map. Lookup leaves the map unchanged;
 * adding overwrites.
 */
#include "game/visuals/outline/MaterialsCache.h"

#include <map>

#include "engine/scene/System.h"

namespace fernwick::MaterialsCache {

namespace {

struct Store final : System {
    std::map<std::string, Asset<Material>> materials;
};

}  // namespace

Asset<Material> TryGetMaterial(const std::string& key) {
    const auto& materials = GetSystem<Store>().materials;
    const auto found = materials.find(key);
    return found == materials.end() ? nullptr : found->second;
}

void AddMaterialToCache(const std::string& key, Asset<Material> material) {
    GetSystem<Store>().materials[key] = std::move(material);
}

}  // namespace fernwick::MaterialsCache
