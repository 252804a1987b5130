#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// A pair of earrings to wear: the mesh and what it is made of.
struct EarringModel {
    static void Describe(Schema<EarringModel>& schema);

    Asset<engine::Mesh> Mesh;
    std::vector<Asset<Material>> Materials;
};

/// Where one earring hangs on the body.
struct EarringPoint {
    static void Describe(Schema<EarringPoint>& schema);

    Ref<engine::MeshRenderer> MeshFilter;    ///< Whose mesh is set; the renderer itself when left empty.
    Ref<engine::MeshRenderer> MeshRenderer;  ///< Switched on and off.
};

/// Shows earrings on some actors, the same model on every point, and hides them on the others.
class SkinEarringsModule final : public ActorModule {
public:
    static void Describe(Schema<SkinEarringsModule>& schema);

    void SetupEarrings();

private:
    void InitializeModule() override {}

    int _chance = 1;  ///< One actor in this many wears earrings.
    std::vector<EarringPoint> _earringsPoints;
    std::vector<EarringModel> _earrings;  ///< At least one.
};

}  // namespace fernwick
