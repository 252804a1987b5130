#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The meshes of one detail level, one for each of its renderers.
struct SkinMeshLOD {
    static void Describe(Schema<SkinMeshLOD>& schema);

    std::vector<Asset<Mesh>> _meshes;
};

/// A body, hair, beard or moustache variant: its meshes on every detail level, and the materials to draw one from.
class SkinMeshData : public Record {
public:
    static void Describe(Schema<SkinMeshData>& schema);

    std::vector<SkinMeshLOD> _lods;
    std::vector<Asset<Material>> _materials;  ///< May be empty.
};

/// A head variant, with its materials and where its eyes sit.
class HeadMeshData final : public Record {
public:
    static void Describe(Schema<HeadMeshData>& schema);

    std::vector<SkinMeshLOD> _lods;
    std::vector<Asset<Material>> _headMaterials;  ///< At least one.
    Vec3 _leftEyePosition;                        ///< Local, of the eye's transform.
    Vec3 _rightEyePosition;
};

}  // namespace fernwick
