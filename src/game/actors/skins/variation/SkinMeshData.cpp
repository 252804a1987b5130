/*
 * Registers the fields of the mesh variants, with meshes nested by detail level and then by
 * renderer. SkinModule pairs them with renderers by index, so their order in the data matters.
 */
#include "game/actors/skins/variation/SkinMeshData.h"

namespace fernwick {

void SkinMeshLOD::Describe(Schema<SkinMeshLOD>& schema) { schema.Field("meshes", &SkinMeshLOD::_meshes); }

void SkinMeshData::Describe(Schema<SkinMeshData>& schema) {
    schema.Extends<Record>().Field("lods", &SkinMeshData::_lods).Field("materials", &SkinMeshData::_materials);
}

// This extends the record and not SkinMeshData, so it registers detail levels of its own.
void HeadMeshData::Describe(Schema<HeadMeshData>& schema) {
    schema.Extends<Record>()
        .Field("lods", &HeadMeshData::_lods)
        .Field("headMaterials", &HeadMeshData::_headMaterials)
        .Field("leftEyePosition", &HeadMeshData::_leftEyePosition)
        .Field("rightEyePosition", &HeadMeshData::_rightEyePosition);
}

}  // namespace fernwick
