/*
 * Answers each collision of its own particle system with a splash instance, tinted from the
 * system's current colour setting.
 */
#include "game/painting/roller/PaintBrushDropplesFx.h"

namespace fernwick {

void PaintBrushDropplesFx::Describe(Schema<PaintBrushDropplesFx>& schema) {
    schema.Required("collisionFx", &PaintBrushDropplesFx::_collisionFx);
}

void PaintBrushDropplesFx::OnEnable() {
    ListenWhileEnabled(_part, &ParticleSystem::OnCollision, &PaintBrushDropplesFx::OnParticleCollision);
}

void PaintBrushDropplesFx::OnParticleCollision(const ParticleCollision& collision) {
    // Turns the splash's up axis onto the surface normal: no turn on a level floor, a quarter turn
    // on a wall.
    const Pose pose{collision.point, FromToRotation(Vector::Up, collision.normal)};
    SceneObject& splash = Instantiate(*_collisionFx, pose);
    if (const Ref<ParticleSystem> system = splash.GetComponent<ParticleSystem>())
        system->Settings().color = _part->Settings().color;
}

}  // namespace fernwick
