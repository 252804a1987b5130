/*
 * Registers the fields of the mesh and texture source settings with a schema under fixed names,
 * and carries folders of the older layout into the newer lists of sources. Each migration first
 * makes sure that the list exists, and takes the old folder only if the list is still empty, so
 * entries already there win and a second run adds no duplicate. The texture getters read the
 * migrated list alone, so an old folder stays invisible to them until MigrateIfNeeded has run.
 * TextureSourceConfig holds old paths beside its parts and hands them down one by one through
 * MigratePart.
 */
#include "game/actors/skins/generator/MeshPartConfig.h"

namespace fernwick {

void SourceEntry::Describe(Schema<SourceEntry>& schema) {
    schema.Field("sourceFolder", &SourceEntry::sourceFolder).Field("prefix", &SourceEntry::prefix);
}

void DiscoveredMesh::Describe(Schema<DiscoveredMesh>& schema) {
    schema.Field("enabled", &DiscoveredMesh::enabled).Field("mesh", &DiscoveredMesh::mesh);
}

void MeshPartConfig::Describe(Schema<MeshPartConfig>& schema) {
    schema.Field("sources", &MeshPartConfig::sources)
        .Field("sourceFolder", &MeshPartConfig::sourceFolder)
        .Field("prefix", &MeshPartConfig::prefix)
        .Field("discoveredMeshes", &MeshPartConfig::discoveredMeshes);
}

void MeshPartConfig::MigrateIfNeeded() {
    // From here on `sources` holds a value, if only an empty list, which the next line relies on
    // when it dereferences it.
    if (!sources) sources.emplace();
    // With no sources, a folder "A" and a prefix "b" become the single entry {"A", "b"}. The old
    // fields keep their values, so a list that is emptied later is filled from them again by the
    // next call.
    if (sources->empty() && !sourceFolder.empty()) sources->push_back({sourceFolder, prefix});
}

void TexturePartConfig::Describe(Schema<TexturePartConfig>& schema) {
    schema.Field("sources", &TexturePartConfig::sources)
        .Field("sourceFolderLegacy", &TexturePartConfig::sourceFolderLegacy);
}

void TexturePartConfig::MigrateIfNeeded() {
    if (!sources) sources.emplace();
    // The old texture layout had a folder but no prefix, hence the empty one here.
    if (sources->empty() && !sourceFolderLegacy.empty()) sources->push_back({sourceFolderLegacy, ""});
    // Cleared whether or not it was moved: when the list already had entries, the old folder is
    // dropped.
    sourceFolderLegacy.clear();
}

// Entries without a folder don't count, so a list of nothing but blank entries gives false, just
// as an unset list does.
bool TexturePartConfig::HasAnySource() const { return GetFirstSourceFolder().has_value(); }

std::optional<std::string> TexturePartConfig::GetFirstSourceFolder() const {
    if (!sources) return std::nullopt;
    for (const SourceEntry& entry : *sources) {
        // Blank entries are passed over rather than ending the search.
        if (!entry.sourceFolder.empty()) return entry.sourceFolder;
    }
    return std::nullopt;
}

std::optional<std::string> TexturePartConfig::GetFirstSourcePrefix() const {
    if (!sources) return std::nullopt;
    for (const SourceEntry& entry : *sources) {
        // The test is on the folder, not the prefix, so that this prefix belongs to the very entry
        // whose folder GetFirstSourceFolder returns. For {"", "x"} followed by {"A", ""} the
        // result is an empty string, which differs from no value at all.
        if (!entry.sourceFolder.empty()) return entry.prefix;
    }
    return std::nullopt;
}

void TextureSourceConfig::Describe(Schema<TextureSourceConfig>& schema) {
    using T = TextureSourceConfig;
    schema.Field("bodySources", &T::bodySources).Field("headSources", &T::headSources);
    schema.Field("skinSources", &T::skinSources).Field("eyebrowSources", &T::eyebrowSources);
    schema.Field("shortHairSources", &T::shortHairSources).Field("shaveSources", &T::shaveSources);
    schema.Field("makeupSources", &T::makeupSources).Field("eyeSources", &T::eyeSources);
    schema.Field("mouthSources", &T::mouthSources).Field("hairSurfaceSources", &T::hairSurfaceSources);
    schema.Field("discoveredBodyMaterialPaths", &T::discoveredBodyMaterialPaths);
    schema.Field("discoveredHeadMaterialPaths", &T::discoveredHeadMaterialPaths);
    schema.Field("discoveredEyebrowMaterialPaths", &T::discoveredEyebrowMaterialPaths);
    schema.Field("discoveredSkinMaterialPaths", &T::discoveredSkinMaterialPaths);
    schema.Field("discoveredShortHairMaterialPaths", &T::discoveredShortHairMaterialPaths);
    schema.Field("discoveredShaveMaterialPaths", &T::discoveredShaveMaterialPaths);
    schema.Field("discoveredMakeupMaterialPaths", &T::discoveredMakeupMaterialPaths);
    schema.Field("discoveredEyeMaterialPaths", &T::discoveredEyeMaterialPaths);
    schema.Field("discoveredMouthMaterialPaths", &T::discoveredMouthMaterialPaths);
    schema.Field("discoveredHairSurfaceMaterialPaths", &T::discoveredHairSurfaceMaterialPaths);
    // The old single paths stay in the schema beside the sources, as MigrateIfNeeded takes its
    // input from them. The mouth has no such path.
    schema.Field("bodyMaterialsPath", &T::bodyMaterialsPath).Field("headMaterialsPath", &T::headMaterialsPath);
    schema.Field("skinMaterialsPath", &T::skinMaterialsPath).Field("eyebrowMaterialsPath", &T::eyebrowMaterialsPath);
    schema.Field("shortHairMaterialsPath", &T::shortHairMaterialsPath);
    schema.Field("shaveMaterialsPath", &T::shaveMaterialsPath).Field("makeupMaterialsPath", &T::makeupMaterialsPath);
    schema.Field("eyeMaterialPath", &T::eyeMaterialPath).Field("hairSurfaceMaterialPath", &T::hairSurfaceMaterialPath);
}

void TextureSourceConfig::MigratePart(TexturePartConfig* part, std::string& legacyPath) {
    // A part that is unset is not created for the sake of its old path; the path then stays as it
    // was.
    if (!part) return;
    if (!part->sources) part->sources.emplace();
    if (part->sources->empty() && !legacyPath.empty()) {
        part->sources->push_back({legacyPath, ""});
        // Cleared only once it has been moved; if the part already had entries, the old path is
        // kept.
        legacyPath.clear();
    }
}

void TextureSourceConfig::MigrateIfNeeded() {
    // Turns an unset part into a null pointer, which MigratePart skips.
    const auto part = [](std::optional<TexturePartConfig>& config) { return config ? &*config : nullptr; };
    // Whichever migration comes first fills the list. If a path is moved here, the part's own
    // MigrateIfNeeded afterwards finds an entry and drops its sourceFolderLegacy without using it.
    MigratePart(part(bodySources), bodyMaterialsPath);
    MigratePart(part(headSources), headMaterialsPath);
    MigratePart(part(skinSources), skinMaterialsPath);
    MigratePart(part(eyebrowSources), eyebrowMaterialsPath);
    MigratePart(part(shortHairSources), shortHairMaterialsPath);
    MigratePart(part(shaveSources), shaveMaterialsPath);
    MigratePart(part(makeupSources), makeupMaterialsPath);
    MigratePart(part(eyeSources), eyeMaterialPath);
    MigratePart(part(hairSurfaceSources), hairSurfaceMaterialPath);
}

// There is no migration for the group as a whole; each part has its own MigrateIfNeeded.
void GenderMeshSources::Describe(Schema<GenderMeshSources>& schema) {
    using G = GenderMeshSources;
    schema.Field("bodies", &G::bodies).Field("heads", &G::heads).Field("hairstyles", &G::hairstyles);
    schema.Field("beards", &G::beards).Field("eyes", &G::eyes).Field("mouth", &G::mouth).Field("teeth", &G::teeth);
}

}  // namespace fernwick
