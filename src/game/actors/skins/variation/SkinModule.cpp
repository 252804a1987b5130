/*
 * Builds an actor's look from random draws over lists of variants. InitializeModule draws the
 * gender first, then prepares tinted copies of the skin and hair materials, and then fills the
 * detail groups that the body references name. Body, head and hair parts share those colours and
 * copies, which keeps skin and hair alike across them. Meshes are matched to renderers by level
 * and index, and a level that does not fit ends the filling of its group.
 */
#include "game/actors/skins/variation/SkinModule.h"

#include "engine/base/Random.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {
namespace {

// A missing or empty palette gives Color::Clear, which is still written to the materials as their
// tint.
Color DrawColor(const Asset<SkinColorData>& palette) {
    return palette && !palette->_colors.empty() ? Utilities::Random(palette->_colors) : Color::Clear;
}

// Each actor tints a clone, so its colours do not spread to the source material or to other
// actors. Null stays null, and callers test for it before they set anything.
Asset<Material> CopyOf(const Asset<Material>& material) { return material ? material->Clone() : nullptr; }

}  // namespace

void SkinModule::Describe(Schema<SkinModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("skinColorData", &SkinModule::_skinColorData)
        .Field("maleSkinMeshDatas", &SkinModule::_maleSkinMeshDatas)
        .Field("femaleSkinMeshDatas", &SkinModule::_femaleSkinMeshDatas)
        .Field("maleHeadMeshDatas", &SkinModule::_maleHeadMeshDatas)
        .Field("femaleHeadMeshDatas", &SkinModule::_femaleHeadMeshDatas)
        .Field("maleBodySkinMaterial", &SkinModule::_maleBodySkinMaterial)
        .Field("femaleBodySkinMaterial", &SkinModule::_femaleBodySkinMaterial)
        .Field("maleHairMeshData", &SkinModule::_maleHairMeshData)
        .Field("femaleHairMeshData", &SkinModule::_femaleHairMeshData)
        .Field("beardMeshData", &SkinModule::_beardMeshData)
        .Field("mustacheMeshData", &SkinModule::_mustacheMeshData)
        .Field("hairColorData", &SkinModule::_hairColorData)
        .Field("hairMaterial", &SkinModule::_hairMaterial)
        .Field("browTextures", &SkinModule::_browTextures)
        .Field("shaveTextures", &SkinModule::_shaveTextures);
}

void SkinModule::Inject(Container& services) { services.Fill(_bodyReferences); }

// A draw of 0.3 gives Female and 0.7 gives Male; exactly 0.5 counts as Female. Only the field
// changes here, so parts that are already dressed stay as they are.
void SkinModule::SetupGender() {
    _gender = Random::Range(0.0f, 1.0f) <= 0.5f ? fernwick::Gender::Female : fernwick::Gender::Male;
}

void SkinModule::InitializeModule() {
    // This must come first, since each IsMale choice below picks its list by the result.
    SetupGender();
    _bodySkinMaterial = CopyOf(IsMale() ? _maleBodySkinMaterial : _femaleBodySkinMaterial);
    _skinColor = DrawColor(_skinColorData);
    if (_bodySkinMaterial) _bodySkinMaterial->SetColor(_baseColorId, _skinColor);
    // The copy takes the place of the source in the same field, so from here on the tint and the
    // three hair groups use this actor's own material.
    _hairMaterial = CopyOf(_hairMaterial);
    _hairColor = DrawColor(_hairColorData);
    if (_hairMaterial) _hairMaterial->SetColor(_baseColorId, _hairColor);

    // The body needs the tinted skin material and the head needs both colours, so these calls come
    // after the draws above.
    SetupBody();
    SetupHead();
    FillGroup(_bodyReferences->HairLODGroup().Get(),
              Utilities::Random(IsMale() ? _maleHairMeshData : _femaleHairMeshData).get(), false, _hairMaterial);
    // For a female actor the null data makes FillGroup deactivate the beard. The beard is filled
    // as skinned meshes, while hair and moustache go to plain mesh renderers.
    FillGroup(_bodyReferences->BeardLODGroup().Get(), IsMale() ? Utilities::Random(_beardMeshData).get() : nullptr,
              true, _hairMaterial);
    FillGroup(_bodyReferences->MustacheLODGroup().Get(),
              IsMale() ? Utilities::Random(_mustacheMeshData).get() : nullptr, false, _hairMaterial);
}

// The check runs over the group's levels, so extra levels in the data go unnoticed. With two
// levels of data for a group of three, levels 0 and 1 are filled and level 2 logs the error.
bool SkinModule::LevelFits(std::span<const SkinMeshLOD> lods, size_t level, const LodGroup::Level& renderers) {
    if (level < lods.size() && lods[level]._meshes.size() == renderers.size()) return true;
    Log::Error("Mesh count doesn't match.");
    return false;
}

// Slot 0 of a body's renderers wears the clothes, slot 1 the skin.
void SkinModule::SetupBody() {
    const Asset<SkinMeshData> data = Utilities::Random(IsMale() ? _maleSkinMeshDatas : _femaleSkinMeshDatas);
    const LodGroup* group = _bodyReferences->BodyLODGroup().Get();
    if (!data || !group) return;
    // Drawn and copied once for all levels, so the clothes do not change when the detail level
    // does. With none drawn, slot 0 keeps the material it had.
    const Asset<Material> clothes = CopyOf(Utilities::Random(data->_materials));
    for (size_t level = 0; level < group->Levels().size(); ++level) {
        const LodGroup::Level& renderers = group->Levels()[level];
        if (!LevelFits(data->_lods, level, renderers)) return;
        for (size_t j = 0; j < renderers.size(); ++j) {
            const Ref<SkinnedMeshRenderer> renderer = renderers[j].As<SkinnedMeshRenderer>();
            if (!renderer) continue;
            renderer->SetSharedMesh(data->_lods[level]._meshes[j]);
            std::vector<Asset<Material>> materials = renderer->SharedMaterials();
            // A renderer with one slot grows to two, so that index 1 below exists; one with three
            // keeps its third material.
            materials.resize(Max(materials.size(), size_t{2}));
            if (clothes) materials[0] = clothes;
            materials[1] = _bodySkinMaterial;
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
}

void SkinModule::SetupHead() {
    const Asset<HeadMeshData> data = Utilities::Random(IsMale() ? _maleHeadMeshDatas : _femaleHeadMeshDatas);
    if (!data) return;
    const Asset<Texture> brow = Utilities::Random(_browTextures);
    // For a female actor this stays null and is set as such, in place of any shave texture that
    // the copied material carried.
    const Asset<Texture> shave = IsMale() ? Utilities::Random(_shaveTextures) : nullptr;
    _headMaterial = CopyOf(Utilities::Random(data->_headMaterials));
    if (_headMaterial) {
        _headMaterial->SetColor(_baseColorId, _skinColor);
        _headMaterial->SetColor(_hairColorId, _hairColor);
        _headMaterial->SetTexture(_browTextureId, brow);
        _headMaterial->SetTexture(_shaveTextureId, shave);
    }
    if (const LodGroup* group = _bodyReferences->HeadLODGroup().Get()) {
        for (size_t level = 0; level < group->Levels().size(); ++level) {
            const LodGroup::Level& renderers = group->Levels()[level];
            // This breaks where SetupBody returns, because the eyes below must be placed even when
            // a level does not fit.
            if (!LevelFits(data->_lods, level, renderers)) break;
            for (size_t j = 0; j < renderers.size(); ++j) {
                const Ref<SkinnedMeshRenderer> renderer = renderers[j].As<SkinnedMeshRenderer>();
                if (!renderer) continue;
                renderer->SetSharedMesh(data->_lods[level]._meshes[j]);
                // The head wears a single material, so the whole list is replaced, unlike the
                // body's, where further slots are kept.
                renderer->SetSharedMaterials({_headMaterial});
            }
        }
    }
    if (const Ref<SceneObject> eye = _bodyReferences->LeftEyeTransform()) eye->SetLocalPosition(data->_leftEyePosition);
    if (const Ref<SceneObject> eye = _bodyReferences->RightEyeTransform())
        eye->SetLocalPosition(data->_rightEyePosition);
}

// Null data means that the actor goes without this part. Filling a group does not activate its
// renderers again, so a part once hidden here stays hidden until something else shows it.
void SkinModule::FillGroup(const LodGroup* group, const SkinMeshData* data, bool skinned,
                           const Asset<Material>& material) {
    if (!group) return;
    if (!data) {
        for (const LodGroup::Level& level : group->Levels()) {
            for (const Ref<Renderer>& renderer : level) {
                if (renderer) renderer->Owner().SetActive(false);
            }
        }
        return;
    }
    for (size_t level = 0; level < group->Levels().size(); ++level) {
        const LodGroup::Level& renderers = group->Levels()[level];
        if (!LevelFits(data->_lods, level, renderers)) return;
        for (size_t j = 0; j < renderers.size(); ++j) {
            const Asset<Mesh>& mesh = data->_lods[level]._meshes[j];
            // The flag names the renderer type that the group must hold. A renderer of another
            // type fails the cast and is skipped without a log entry.
            if (skinned) {
                const Ref<SkinnedMeshRenderer> renderer = renderers[j].As<SkinnedMeshRenderer>();
                if (!renderer) continue;
                renderer->SetSharedMesh(mesh);
                renderer->SetSharedMaterials({material});
            } else if (const Ref<MeshRenderer> renderer = renderers[j].As<MeshRenderer>()) {
                renderer->SetSharedMesh(mesh);
                renderer->SetSharedMaterials({material});
            }
        }
    }
}

}  // namespace fernwick
