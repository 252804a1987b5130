#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"

namespace fernwick {

/// A toadstool to eat, a part at each bite. Every bite starts the trip again; the bite after the last part is the
/// stalk's, and nothing is left.
class Muhamor final : public Component {
public:
    static void Describe(Schema<Muhamor>& schema);

    /// Too soon after the last one, nothing.
    void Bite(Ref<SceneObject> soundParent = nullptr);
    int PartsLeft() const;

private:
    void Start() override;
    void Update() override;

    std::vector<Ref<SceneObject>> _parts;  ///< In the order they are eaten.
    Asset<Sound> _biteSound;               ///< Not used: the hand's use plays the munch.
    float _biteDuration = 1;               ///< Least seconds between two bites.
    float _timer = 0;
};

/// Use, with the toadstool in the hand, takes a bite.
class MuhamorAdapter final : public GadgetTriggerAdapter {
public:
    static void Describe(Schema<MuhamorAdapter>& schema);

private:
    void Awake() override;
    void Press() override;

    Ref<Muhamor> _muhamor;
};

}  // namespace fernwick
