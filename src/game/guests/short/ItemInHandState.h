#pragma once

#include <optional>

#include "game/actors/voice/VoicelineType.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class PickupHoldModule;
class VoicelineModule;

/// A short activity in which the guest stands where it is with an item of the pickup pool in its hand. On start it
/// stops turning to look, says its line if it has one, takes the item out and takes back the place it stood on; on
/// end it gives the place up and puts the item away. Each state names the item and plays its own clips.
class ItemInHandState : public IdleStateBase {
public:
    static void Describe(Schema<ItemInHandState>& schema) { schema.Extends<IdleStateBase>(); }

    bool UseStepByStep() const final { return true; }

protected:
    /// The item of the pool, and where the hand holds it.
    struct Item {
        PickupTypes type;
        SceneObject& spot;
    };

    explicit ItemInHandState(std::optional<VoicelineType> line = std::nullopt) : _line(line) {}

    virtual Item HeldItem() const = 0;
    /// Cross-fades to one of the animator's states, and gives the seconds that it plays for after the fade.
    float Play(int state);

private:
    void Inject(Container& services) final;
    void OnStartState() final;
    void OnEndState() final;

    std::optional<VoicelineType> _line;

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;
};

}  // namespace fernwick
