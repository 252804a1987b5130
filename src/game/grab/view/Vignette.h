#pragma once

#include "engine/base/Color.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Something that the player should not see being made ready, such as a guest's skin.
class IStartFadeBlocker {
public:
    virtual ~IStartFadeBlocker() = default;
    virtual bool IsSetUp() const = 0;
};

/// The cover in front of the camera. Whatever visibility it is given fades away again by itself.
class Vignette final : public Component {
public:
    static void Describe(Schema<Vignette>& schema);

    Event<> OnFadedOut;

    /// From 0, clear, to 1, covered.
    float Visibility() const { return _visibility; }
    void SetVisibility(float visibility) { _visibility = visibility; }
    bool CanFadeOut() const { return _canFadeOut; }
    void SetCanFadeOut(bool can) { _canFadeOut = can; }
    void SetColor(Color color) { _color = color; }
    void UpdateMaterial();
    /// For the caller to run. The fading by itself waits meanwhile.
    Routine Fading(float target, float duration);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    Routine StartFadeRoutine();

    Ref<Renderer> _renderer;       ///< That of its own object, unless given.
    bool _fadeOutOnStart = false;  ///< It covers the view until the scene is ready.
    float _startDelay = 1;         ///< The least seconds of that, if there is anything to wait for.
    float _visibility = 1;
    float _lerpSpeed = 1;  ///< Visibility lost per second.
    Color _color{0, 0, 0, 1};
    bool _useAlpha = false;
    bool _useTiling = false;  ///< The texture goes from the start values, when clear, to the end values.
    Vec2 _startOffset{0, 0};
    Vec2 _endOffset{0, 0};
    Vec2 _startScale{1, 1};
    Vec2 _endScale{1, 1};
    bool _useScale = false;  ///< The mesh's width does likewise.
    Vec2 _minMaxXScale{0.3f, 0.5f};

    bool _canFadeOut = true;
    int _lastTimedFadeFrame = -2;
};

}  // namespace fernwick
