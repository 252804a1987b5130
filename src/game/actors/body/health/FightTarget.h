#pragma once

#include "game/core/Game.h"

namespace fernwick {

class EyeTarget;

/// Something that can be attacked: the player, and every guest. Attackers measure reach and height to its head and
/// aim at it; damage done to it goes to whoever listens, its health.
class FightTarget final : public Component {
public:
    static void Describe(Schema<FightTarget>& schema);

    Event<float> OnTakeDamage;

    void TakeDamage(float damage) { OnTakeDamage(damage); }

    Ref<SceneObject> Head() const { return _head; }
    Ref<SceneObject> Body() const { return _body; }
    Ref<fernwick::EyeTarget> EyeTarget() const { return _eyeTarget; }
    bool CanFight() const { return _canFight; }
    /// Set while a fight or shot state attacks it. Several attackers share the one flag.
    bool IsFighting() const { return _isFighting; }
    void SetIsFighting(bool fighting) { _isFighting = fighting; }

private:
    Ref<SceneObject> _body;
    Ref<SceneObject> _head;
    Ref<fernwick::EyeTarget> _eyeTarget;
    bool _canFight = true;  ///< False leaves it out of the fights that the club starts among guests.

    bool _isFighting = false;
};

}  // namespace fernwick
