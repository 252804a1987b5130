/*
 * Turns one particle's state into the transform, colour and shader values of a draw instance, and
 * bounds how far its picture can extend. Instance brings position and velocity into the world
 * first, because Orientation needs both to turn the axes, then scales those axes and fades the
 * colour. ParticleSystem calls it per particle on Submit, and uses Reach to pad its bounds.
 */
#include "engine/particles/ParticleLook.h"

#include "engine/assets/Schema.h"
#include "engine/render/mesh/Mesh.h"

namespace engine {
namespace {

/// Across, up and out of the picture, each of unit length unless the particle is stretched.
Mat3 Orientation(const ParticleLook& look, const Particle& particle, Vec3 position, Vec3 velocity, const Mat4& toWorld,
                 const RenderView& view) {
    // Positive angles turn clockwise in the picture: at 90 degrees, right becomes -up and up
    // becomes the old right.
    const auto rolled = [&](Vec3 right, Vec3 up) {
        const float sine = std::sin(particle.rotation * DegToRad), cosine = std::cos(particle.rotation * DegToRad);
        return Mat3(right * cosine - up * sine, right * sine + up * cosine, Cross(right, up));
    };
    switch (look.facing) {
        case ParticleFacing::Camera: break;
        case ParticleFacing::Velocity: {
            const Vec3 away = Direction(view.position, position);
            const Vec3 up = Normalized(ProjectOnPlane(-velocity, away));
            // Up is zero when the particle rests or flies straight along the line of sight; it
            // then falls back to the camera billboard.
            if (!IsZero(up)) return {Cross(up, away), up, away};
            break;
        }
        case ParticleFacing::Flat: {
            const Quat flat = LookRotation(-TransformVector(toWorld, particle.axis));
            return rolled(flat * Vector::Right, flat * Vector::Up);
        }
        case ParticleFacing::Tumble: {
            // Reseeding from the particle's own seed gives the same start and axis every frame, so
            // neither has to be stored.
            RandomGenerator own(std::bit_cast<uint32_t>(particle.seed));
            const Quat start = own.Rotation();
            return glm::mat3_cast(AngleAxis(particle.rotation, own.OnUnitSphere()) * start);
        }
    }
    return rolled(view.right, view.up);
}

}  // namespace

void ParticleLook::Describe(Schema<ParticleLook>& schema) {
    schema.Field("sprite", &ParticleLook::sprite)
        .Field("mesh", &ParticleLook::mesh)
        .Field("facing", &ParticleLook::facing)
        .Field("aspect", &ParticleLook::aspect)
        .Field("stretch", &ParticleLook::stretch)
        .Field("additive", &ParticleLook::additive)
        .Field("sizeOverLife", &ParticleLook::sizeOverLife)
        .Field("colorOverLife", &ParticleLook::colorOverLife)
        .Field("fadeIn", &ParticleLook::fadeIn)
        .Field("fadeOut", &ParticleLook::fadeOut);
}

DrawInstance ParticleLook::Instance(const Particle& particle, const Mat4& toWorld, float scale,
                                    const RenderView& view) const {
    const float life = Clamp01(particle.age / particle.lifetime);
    const Vec3 position = TransformPoint(toWorld, particle.position);
    const Vec3 velocity = TransformVector(toWorld, particle.velocity);
    const float width = particle.size * scale * (sizeOverLife.IsEmpty() ? 1 : sizeOverLife.Evaluate(life));
    // Stretch adds world speed times seconds: width 0.1, aspect 1, stretch 0.05 and speed 4 give
    // 0.1 + 0.2 = 0.3.
    const float height = width * aspect + stretch * Length(velocity);
    const Mat3 axes = Orientation(*this, particle, position, velocity, toWorld, view);

    Color color = particle.color * colorOverLife.Evaluate(life);
    // A fade of 0 never passes its test, so nothing divides by zero. With fadeIn 0.2, life 0.05
    // leaves a quarter of the alpha.
    if (life < fadeIn) color.a *= life / fadeIn;
    if (1 - life < fadeOut) color.a *= (1 - life) / fadeOut;

    return {Mat4(Vec4(axes[0] * width, 0), Vec4(axes[1] * height, 0), Vec4(axes[2] * width, 0), Vec4(position, 1)),
            color, Vec4(static_cast<float>(sprite), additive, particle.seed, 0)};
}

float ParticleLook::Reach(float size, float speed) const {
    // Keys replace the factor of 1, so a curve that stays below 1 tightens the reach.
    float growth = sizeOverLife.IsEmpty() ? 1 : 0;
    for (const CurveKey& key : sizeOverLife.Keys()) growth = Max(growth, key.value);
    const float extent = mesh ? Length(Abs(mesh->LocalBounds().center) + mesh->LocalBounds().extents) : 0.71f;
    // Size 0.2, growth 1.5, aspect 2, stretch 0.1 and speed 3 without a mesh: (0.6 + 0.3) * 0.71 =
    // 0.639.
    return (size * growth * Max(aspect, 1) + stretch * speed) * extent;
}

}  // namespace engine
