#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// A texture-coordinate set worked out ahead of time for one mesh, so that paint on a body bleeds past the seams.
class UVExpanderData final : public Record {
public:
    static void Describe(Schema<UVExpanderData>& schema);

    void SetUVs(int targetUV, std::vector<Vec2> uvs, int resolution);
    /// Into the shared mesh of a mesh or skinned renderer, so every renderer of that mesh sees it.
    void Apply(Renderer* renderer) const;

    int TargetUV = 2;       ///< The channel it goes into.
    int Resolution = 0;     ///< Pixels a side of the paint texture it was worked out for.
    std::vector<Vec2> Uvs;  ///< One a vertex.
};

/// Puts a stored texture-coordinate set into a renderer's mesh when it wakes.
class UVExpander final : public Component {
public:
    static void Describe(Schema<UVExpander>& schema);

    void SetData(Renderer* renderer, Asset<UVExpanderData> uvData);

private:
    void Awake() override;

    Asset<UVExpanderData> data;
    Ref<Renderer> targetRenderer;
    // How the set was worked out, for the authoring tools that do it.
    float accuracy = 10000;
    int originUV = 1;
    int targetUV = 2;
    float offsetMultiplier = 1.4142135f;
    int resolution = 0;
};

}  // namespace fernwick
