#pragma once

#include <vector>

#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

namespace RagdollVantorMixer {
class DovrelMixer;
}
using RagdollVantorMixer::DovrelMixer;

/// Brings the animated bones of every twin that mixes after this physics step up to date in one job over the guests,
/// before the mixes read them one guest after another. Each guest's job reads and writes only its own skeleton below
/// its root bone: the root and whatever it hangs from are brought up to date on the main thread first.
class MixerPoses final : public System {
public:
    MixerPoses();

    void Add(DovrelMixer& mixer) { _mixers.push_back(&mixer); }
    void Remove(DovrelMixer& mixer) { std::erase(_mixers, &mixer); }

private:
    void BringUpToDate();

    std::vector<DovrelMixer*> _mixers;
    std::vector<DovrelMixer*> _mixing;
};

}  // namespace fernwick
