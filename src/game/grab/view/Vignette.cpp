/*
 * One visibility value drives the cover's colour, tiling and width, each behind its own switch.
 * Update lowers it at a steady rate down to 0, while Fading takes it to a target in a set time and
 * makes Update stand back. At the start a routine can set it to 1 and hold it there through
 * _canFadeOut until the blockers are set up.
 */
#include "game/grab/view/Vignette.h"

namespace fernwick {

void Vignette::Describe(Schema<Vignette>& schema) {
    schema.Field("renderer", &Vignette::_renderer)
        .Field("fadeOutOnStart", &Vignette::_fadeOutOnStart)
        .Field("startDelay", &Vignette::_startDelay)
        .Field("visibility", &Vignette::_visibility)
        .Field("lerpSpeed", &Vignette::_lerpSpeed)
        .Field("color", &Vignette::_color)
        .Field("useAlpha", &Vignette::_useAlpha)
        .Field("useTiling", &Vignette::_useTiling)
        .Field("startOffset", &Vignette::_startOffset)
        .Field("endOffset", &Vignette::_endOffset)
        .Field("startScale", &Vignette::_startScale)
        .Field("endScale", &Vignette::_endScale)
        .Field("useScale", &Vignette::_useScale)
        .Field("minMaxXScale", &Vignette::_minMaxXScale);
}

void Vignette::Awake() {
    if (!_renderer) _renderer = GetComponent<Renderer>();
}

void Vignette::Start() {
    if (_fadeOutOnStart) StartRoutine(StartFadeRoutine());
}

Routine Vignette::StartFadeRoutine() {
    _canFadeOut = false;
    _visibility = 1;
    // If no blocker is found, the start delay is skipped as well and the fade begins at once.
    if (FindComponent<IStartFadeBlocker>()) {
        co_await NextFrame();
        // Looked up a frame later, so that blockers which appear during the first frame are waited
        // for too.
        const std::vector<Ref<IStartFadeBlocker>> blockers = FindComponents<IStartFadeBlocker>();
        co_await Seconds(_startDelay);
        for (const Ref<IStartFadeBlocker>& blocker : blockers) {
            while (blocker && !blocker->IsSetUp()) co_await NextFrame();
        }
    }
    _canFadeOut = true;
}

void Vignette::Update() {
    // Comes before the return below, so that a cover which has reached 0 is switched off in the
    // next Update.
    _renderer->SetEnabled(_visibility > 0);
    // Told by the frame and not by a flag, since whoever runs a timed fade may stop it halfway.
    const bool isFading = Time::FrameCount() - _lastTimedFadeFrame <= 1;
    if (_visibility <= 0 || isFading) return;

    // At a speed of 2 and frames of 0.02 seconds each step takes 0.04, so a full cover clears in
    // about 25 frames. The clamp ends on exactly 0, which the test below relies on.
    _visibility = Clamp01(_visibility - (_canFadeOut ? Time::DeltaTime() * _lerpSpeed : 0));
    UpdateMaterial();
    if (_visibility == 0) OnFadedOut();
}

void Vignette::UpdateMaterial() {
    PropertyBlock& properties = _renderer->Properties();
    if (_useAlpha) properties.SetColor("_BaseColor", {_color.r, _color.g, _color.b, _visibility});
    if (_useScale)
        Owner().SetLocalScale(WithX(Owner().LocalScale(), Lerp(_minMaxXScale.x, _minMaxXScale.y, _visibility)));
    if (_useTiling) {
        properties.SetTextureOffset("_BaseMap", Lerp(_startOffset, _endOffset, _visibility));
        properties.SetTextureScale("_BaseMap", Lerp(_startScale, _endScale, _visibility));
    }
}

Routine Vignette::Fading(float target, float duration) {
    const float start = _visibility;
    for (float elapsed = Time::DeltaTime();; elapsed += Time::DeltaTime()) {
        // If Update runs before this routine resumes, the mark is one frame old and still counts
        // as fading. Once a fade is stopped, Update takes over two frames after the last mark,
        // from the visibility reached.
        _lastTimedFadeFrame = Time::FrameCount();
        // The last pass sets the target itself, and a duration of 0 gets there in the first pass
        // without dividing. A target above 0 does not last: Update lowers it again unless
        // _canFadeOut is off.
        _visibility = elapsed < duration ? Lerp(start, target, elapsed / duration) : target;
        UpdateMaterial();
        if (elapsed >= duration) break;
        co_await NextFrame();
    }
    // Update returns early at 0, so a timed fade that ends there has to report it itself.
    if (target <= 0) OnFadedOut();
}

}  // namespace fernwick
