#pragma once

#include <optional>

#include "engine/render/mesh/Mesh.h"
#include "game/core/Game.h"

namespace fernwick {

/// A folder of sources, and the prefix of the names to take from it.
struct SourceEntry {
    static void Describe(Schema<SourceEntry>& schema);

    std::string sourceFolder;
    std::string prefix;
};

struct DiscoveredMesh {
    static void Describe(Schema<DiscoveredMesh>& schema);

    bool enabled = true;
    Asset<engine::Mesh> mesh;
};

/// Where the meshes of one part come from. An older layout had a single folder and prefix.
struct MeshPartConfig {
    static void Describe(Schema<MeshPartConfig>& schema);

    /// Moves the single folder of the older layout into `sources`; the old fields stay.
    void MigrateIfNeeded();

    std::optional<std::vector<SourceEntry>> sources;
    std::string sourceFolder;
    std::string prefix;
    std::vector<DiscoveredMesh> discoveredMeshes;
};

/// Where the textures of one part come from.
struct TexturePartConfig {
    static void Describe(Schema<TexturePartConfig>& schema);

    void MigrateIfNeeded();
    bool HasAnySource() const;
    /// Of the first source that names a folder; none if none does.
    std::optional<std::string> GetFirstSourceFolder() const;
    std::optional<std::string> GetFirstSourcePrefix() const;

    std::optional<std::vector<SourceEntry>> sources;
    std::string sourceFolderLegacy;
};

/// The texture sources of every part, with the paths of the materials found in them.
struct TextureSourceConfig {
    static void Describe(Schema<TextureSourceConfig>& schema);

    void MigrateIfNeeded();
    /// Moves an old path into the part's sources, and clears it.
    static void MigratePart(TexturePartConfig* part, std::string& legacyPath);

    std::optional<TexturePartConfig> bodySources{TexturePartConfig{}}, headSources{TexturePartConfig{}},
        skinSources{TexturePartConfig{}}, eyebrowSources{TexturePartConfig{}}, shortHairSources{TexturePartConfig{}},
        shaveSources{TexturePartConfig{}}, makeupSources{TexturePartConfig{}}, eyeSources{TexturePartConfig{}},
        mouthSources{TexturePartConfig{}}, hairSurfaceSources{TexturePartConfig{}};
    std::vector<std::string> discoveredBodyMaterialPaths, discoveredHeadMaterialPaths, discoveredEyebrowMaterialPaths,
        discoveredSkinMaterialPaths, discoveredShortHairMaterialPaths, discoveredShaveMaterialPaths,
        discoveredMakeupMaterialPaths, discoveredEyeMaterialPaths, discoveredMouthMaterialPaths,
        discoveredHairSurfaceMaterialPaths;
    std::string bodyMaterialsPath, headMaterialsPath, skinMaterialsPath, eyebrowMaterialsPath, shortHairMaterialsPath,
        shaveMaterialsPath, makeupMaterialsPath, eyeMaterialPath, hairSurfaceMaterialPath;
};

/// The meshes of every part of one gender.
struct GenderMeshSources {
    static void Describe(Schema<GenderMeshSources>& schema);

    MeshPartConfig bodies, heads, hairstyles, beards, eyes, mouth, teeth;
};

}  // namespace fernwick
