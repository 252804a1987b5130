#pragma once

#include "engine/base/Color.h"
#include "engine/render/material/Material.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// The alarm over the restroom's door: a light that turns red, and a siren.
class ToiletFlashLight final : public Component {
public:
    static void Describe(Schema<ToiletFlashLight>& schema);

    bool IsActive() const { return _isActive; }
    void Activate();
    void Deactivate();

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void OnDisable() override { StopSiren(); }
    void StopSiren();

    Ref<SceneObject> _alarmLightObject;
    Color _activeColor;
    Color _defaultColor;
    Asset<Material> _lightMaterial;
    Asset<Sound> _sirenSound;
    float _soundVolume = 0.5f;

    Ref<IAudioService> _audioManager;
    bool _isActive = false;
    PlayingSound _siren;
};

}  // namespace fernwick
