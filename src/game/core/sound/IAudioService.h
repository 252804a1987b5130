#pragma once

#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

/// Plays every sound of the game. Fire a one-shot and drop the result; keep that of a loop, and stop it.
/// A parent may be an object, a `Ref` to one, or null.
class IAudioService {
public:
    using Parent = Ref<SceneObject>;

    virtual ~IAudioService() = default;

    /// At the position, or moving with the parent when there is one.
    virtual PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent) = 0;
    /// Moving with the parent; without one, at the origin.
    virtual PlayingSound PlaySound(const Asset<Sound>& sound, Parent parent) = 0;
    virtual PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position) = 0;

    /// The same, after `delay` seconds.
    virtual void PlaySound(const Asset<Sound>& sound, Parent parent, float delay) = 0;
    virtual void PlaySound(const Asset<Sound>& sound, Vec3 position, float delay) = 0;

    /// 0 is silent, 1 full.
    virtual void SetGlobalVolume(float volume) = 0;
    virtual void SetGlobalParameter(std::string_view name, float value) = 0;
};

}  // namespace fernwick
