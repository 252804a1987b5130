#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"

namespace fernwick {

/// Opens a speaker's jaw as the line that it says would: the line's jaw curve, read at the point that the sound has
/// reached. It works on top of whatever the animation did to the jaw, and only when asked, once a frame.
class LipSync final : public Component {
public:
    static void Describe(Schema<LipSync>& schema);

    /// The sound that is playing the line, and how open the mouth is over its seconds (0 to 1).
    void Say(PlayingSound sound, Curve jaw);
    bool IsSpeaking() const { return _sound && _sound->IsPlaying(); }
    /// Moves the jaw for this frame.
    void UpdateLipSync();

private:
    Ref<SceneObject> _jaw;
    float _openAngle = 20;  ///< Degrees that the jaw drops, fully open.

    PlayingSound _sound;
    Curve _curve;
    Quat _written = IdentityRotation;  ///< What it last put on the jaw,
    Quat _opening = IdentityRotation;  ///< and the part of that which was its own.
};

}  // namespace fernwick
