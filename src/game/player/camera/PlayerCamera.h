#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Game.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

/// The camera that is rendered, and so the source of every aim. It shares its object with the `Camera`.
class PlayerCamera final : public Component {
public:
    static void Describe(Schema<PlayerCamera>& schema);

    Camera& GetCamera() const { return *_camera; }
    CameraBrain& Brain() const { return *_brain; }
    /// The first-person view, which the brain shows unless a set piece has taken over.
    VirtualCamera& PlayerVcam() const { return *_playerVcam; }
    Ref<SceneObject> JawTransform() const { return _jawTransform; }

    Ray ScreenCenterToRay() const;
    /// Pixels from the bottom left.
    Ray ScreenPointToRay(Vec2 screenPosition) const;

private:
    void Inject(Container& services) override;

    Ref<CameraBrain> _brain;
    Ref<VirtualCamera> _playerVcam;
    Ref<SceneObject> _jawTransform;  ///< Where food and drink go.

    Ref<Camera> _camera;
};

}  // namespace fernwick
