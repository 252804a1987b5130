#pragma once

#include "engine/render/mesh/MeshData.h"
#include "game/core/Game.h"

namespace fernwick {

/// A point of a stream.
struct WaterParticle {
    Vec3 velocity;       ///< World metres per second.
    Vec3 position;       ///< World.
    Vec3 localPosition;  ///< In the nozzle's frame.
    float volume = 0;    ///< How thick the stream is there.
};

/// The layout of a stream's vertices.
struct WaterFlowVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Lets every point fall for one frame.
struct PopulateParticlesJob {
    std::span<WaterParticle> particles;
    Mat4 worldToLocal;
    Vec3 gravity;
    float valve = 0;
    float deltaTime = 0;

    void Run(int index) const;
};

/// Turns the chain into a tube: a ring of the outline at each point, in the nozzle's frame, and the triangles between
/// the rings. The points go in order, since each ring's texture coordinate follows on from the last.
struct PopulateMeshJob {
    std::span<const WaterParticle> particles;
    std::span<const Vec2> outline;  ///< Closed: the last point repeats the first.
    float radius = 0;               ///< The outline's scale at full volume.
    float twist = 0;                ///< Radians from the nozzle to the end.
    MeshData* mesh = nullptr;
    // Kept from update to update, so that their room is reused.
    std::vector<WaterFlowVertex>* vertices = nullptr;
    std::vector<uint16_t>* indices = nullptr;

    void Run() const;

    static const VertexLayout& Layout();
};

}  // namespace fernwick
