#pragma once

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

/// The materials that highlights with equal settings share. Nothing is removed while the engine runs.
namespace fernwick::MaterialsCache {

/// Null if there is none under that key.
Asset<Material> TryGetMaterial(const std::string& key);
/// Takes the place of any other under that key.
void AddMaterialToCache(const std::string& key, Asset<Material> material);

}  // namespace fernwick::MaterialsCache
