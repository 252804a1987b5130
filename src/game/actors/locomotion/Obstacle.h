#pragma once

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class Obstacles;

/// A disc that moves with its object, listed in the scene's `Obstacles` while enabled.
class Obstacle final : public Component {
public:
    static void Describe(Schema<Obstacle>& schema);

    float Radius() const { return _radius; }
    SceneObject& Transform() const { return Owner(); }
    Vec3 Position() const { return Owner().Position(); }
    Vec3 Forward() const { return Owner().Forward(); }
    /// How far it moved since the last frame, not divided by the frame's length.
    Vec3 Velocity() const { return _velocity; }

private:
    void Inject(Container& services) override { services.Fill(_obstacles, _updates); }
    void OnEnable() override;
    void OnDisable() override;
    void Track(float deltaTime);

    float _radius = 0.5f;  ///< Metres.

    Ref<Obstacles> _obstacles;
    Ref<PersistentUpdateService> _updates;
    UpdateHandle _update{this};
    Vec3 _velocity;
    Vec3 _lastPosition;
};

}  // namespace fernwick
