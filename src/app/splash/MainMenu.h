#pragma once

#include "game/core/Game.h"

namespace engine {
class Animator;
class Image;
class Text;
struct ShaderVariantCollection;
}  // namespace engine

namespace fernwick {

class DeviceTierConfig;

/// The splash screen. It may be pressed at any time, but lets the player into the club only once the publisher's kit
/// has put the remote values in place, since the club's services read them as they start.
class MainMenu final : public Component {
public:
    static void Describe(Schema<MainMenu>& schema);

    /// Only the first call counts.
    void LoadScene();

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    Routine ReportArrivalRoutine();
    Routine LoadRoutine();

    Ref<SceneObject> _loadButton;
    Ref<SceneObject> _loadingProgress;
    Ref<Image> _loadingProgressFill;
    Ref<Animator> _animator;  ///< Gets the trigger "Loading".
    Ref<Text> _version;
    Asset<DeviceTierConfig> _deviceTierConfig;
    Asset<ShaderVariantCollection> _shaderVariants;  ///< Compiled before the club loads, if given.

    bool _loading = false;
};

}  // namespace fernwick
