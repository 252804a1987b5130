#pragma once

#include "engine/render/renderers/LodGroup.h"
#include "engine/render/texture/Texture.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/skins/SkinType.h"
#include "game/actors/skins/variation/SkinColorData.h"
#include "game/actors/skins/variation/SkinMeshData.h"

namespace fernwick {

class BodyReferencesModule;

/// Dresses an actor part by part when it starts: a gender, a body with clothes and tinted skin on every detail level, a
/// head with its colours, brows and shave and the eyes where it has them, and hair, beard and moustache to match.
class SkinModule final : public ActorModule {
public:
    static void Describe(Schema<SkinModule>& schema);

    fernwick::Gender Gender() const { return _gender; }
    bool IsMale() const { return _gender == fernwick::Gender::Male; }
    /// Draws the gender again, as at start.
    void SetupGender();

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void SetupBody();
    void SetupHead();
    /// Deactivates the whole group when there is no data for it.
    void FillGroup(const LodGroup* group, const SkinMeshData* data, bool skinned, const Asset<Material>& material);
    /// False, with an error in the log, when a level of the data has another number of meshes than of renderers.
    static bool LevelFits(std::span<const SkinMeshLOD> lods, size_t level, const LodGroup::Level& renderers);

    fernwick::Gender _gender = fernwick::Gender::Male;
    Asset<SkinColorData> _skinColorData;
    std::vector<Asset<SkinMeshData>> _maleSkinMeshDatas, _femaleSkinMeshDatas;
    std::vector<Asset<HeadMeshData>> _maleHeadMeshDatas, _femaleHeadMeshDatas;
    Asset<Material> _maleBodySkinMaterial, _femaleBodySkinMaterial;
    std::vector<Asset<SkinMeshData>> _maleHairMeshData, _femaleHairMeshData;
    std::vector<Asset<SkinMeshData>> _beardMeshData, _mustacheMeshData;
    Asset<SkinColorData> _hairColorData;
    Asset<Material> _hairMaterial;  ///< Replaced by its own copy at start.
    std::vector<Asset<Texture>> _browTextures, _shaveTextures;

    Ref<BodyReferencesModule> _bodyReferences;

    Asset<Material> _bodySkinMaterial;
    Asset<Material> _headMaterial;
    Color _skinColor = Color::Clear;
    Color _hairColor = Color::Clear;
    const PropertyId _baseColorId{"_BaseColor"}, _hairColorId{"_HairColor"};
    const PropertyId _browTextureId{"_BrowTexture"}, _shaveTextureId{"_ShaveTexture"};
};

}  // namespace fernwick
