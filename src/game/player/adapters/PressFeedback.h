#pragma once

#include "game/core/Game.h"

namespace fernwick {

class BlendShapePickupPresser;
class FxOnTrigger;
class TriggerPressAudio;

/// The base of a held item's adapter: the sound, particles and squeeze, each optional, that go with its button.
class PressFeedback : public Component {
public:
    static void Describe(Schema<PressFeedback>& schema);

protected:
    void PlayPressFeedback();
    void StopPressFeedback();

private:
    Ref<TriggerPressAudio> _triggerPressAudio;
    Ref<FxOnTrigger> _fxOnTrigger;
    Ref<BlendShapePickupPresser> _blendShapePresser;
};

}  // namespace fernwick
