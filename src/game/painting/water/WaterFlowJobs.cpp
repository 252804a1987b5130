/*
 * Moves the points of a stream and skins them with a tube. One job steps a single point by index
 * and touches no other point, so the order of those calls does not matter. The other reads the
 * whole chain in order and refills the caller's vertex and index lists before handing them to the
 * mesh. It works from the local positions that the first job writes, so the points must be stepped
 * before the mesh is built.
 */
#include "game/painting/water/WaterFlowJobs.h"

namespace fernwick {

namespace {
// Below this an offset has no direction.
constexpr float Tiny = 1e-5f;
}  // namespace

void PopulateParticlesJob::Run(int index) const {
    WaterParticle& particle = particles[index];
    // Gravity serves as the velocity that the point eases towards, so the fall levels off instead
    // of speeding up for ever. From rest with gravity at -10 and a step of 0.02, the first frame
    // gives -0.2.
    particle.velocity += (gravity - particle.velocity) * deltaTime;
    particle.position += particle.velocity * deltaTime;
    particle.localPosition = TransformPoint(worldToLocal, particle.position);
    particle.volume = valve;
}

const VertexLayout& PopulateMeshJob::Layout() {
    static const VertexLayout layout{{VertexAttribute::Position, VertexFormat::Float32, 3},
                                     {VertexAttribute::Normal, VertexFormat::Float32, 3},
                                     {VertexAttribute::TexCoord0, VertexFormat::Float32, 2}};
    return layout;
}

void PopulateMeshJob::Run() const {
    const int count = static_cast<int>(particles.size());
    const int ring = static_cast<int>(outline.size());
    const int segments = ring - 1;
    vertices->clear();
    indices->clear();

    float length = 0;
    for (int i = 1; i < count; ++i) length += Distance(particles[i].localPosition, particles[i - 1].localPosition);

    float along = 0;
    for (int i = 0; i < count; ++i) {
        // The first point is measured against itself and adds nothing, so v starts at 0. Gaps of 1
        // and 3 give v of 0, 0.25 and 1, which keeps twist and texture even where points are
        // unevenly spaced.
        along += Distance(particles[std::max(i - 1, 0)].localPosition, particles[i].localPosition);
        const float v = length > 0 ? along / length : 0;
        const Quat turn = AngleAxis(twist * v * RadToDeg, Vector::Forward);
        for (int j = 0; j < ring; ++j) {
            const Vec3 direction = turn * Vec3(outline[j], 0);
            const Vec3 offset = direction * radius * particles[i].volume;
            // A closed stream has no thickness, and its rings no size: the outline still says which way is out.
            const float offsetLength = Length(offset);
            const Vec3 normal = offsetLength > Tiny ? offset / offsetLength : Normalized(direction);
            vertices->push_back({particles[i].localPosition + offset,
                                 normal,
                                 {segments > 0 ? static_cast<float>(j) / static_cast<float>(segments) : 0, v}});
            if (j < segments && i < count - 1) {
                // Indices are 16 bits wide, so points times outline length must stay within 65536.
                // With a ring of 5, a is 7 for i = 1 and j = 2, and b is 12, the same corner one
                // ring on.
                const auto a = static_cast<uint16_t>(i * ring + j);
                const auto b = static_cast<uint16_t>((i + 1) * ring + j);
                indices->insert(indices->end(), {static_cast<uint16_t>(a + 1), b, a, static_cast<uint16_t>(a + 1),
                                                 static_cast<uint16_t>(b + 1), b});
            }
        }
    }
    mesh->SetVertices(Layout(), std::span<const WaterFlowVertex>(*vertices));
    mesh->SetIndices(*indices);
    mesh->subMeshes = {{0, static_cast<int>(indices->size())}};
}

}  // namespace fernwick
