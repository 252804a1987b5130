#pragma once

#include "game/actors/framework/Actor.h"
#include "play/support/Guests.h"
#include "soak/Bot.h"
#include "soak/Purpose.h"

namespace fernwick {
class Breakable;
}

namespace fernwick::soak {

/// A guest or one of the staff standing in the club, near the player, that a fight can be picked with; or none.
Ref<Actor> PickOpponent(Bot& bot);
/// Where it stands, for a purpose's `Where`.
inline std::optional<Vec3> FeetOf(const Ref<Actor>& actor) {
    if (!actor) return std::nullopt;
    return test::Feet(*actor);
}
/// Its head, or, failing that, its body.
SceneObject& HeadOf(const Actor& actor);
bool IsKnockedOut(const Actor& actor);

/// Counts the blows that land on one guest, as a player sees it flinch.
class Blows final : public Object {
public:
    explicit Blows(Actor& actor);
    int Count() const { return _count; }

private:
    int _count = 0;
};

/// A purpose that picks a fight with whoever stands nearest of a few, and watches for the blows that land on it.
class Fight : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _opponent = PickOpponent(bot);
        if (!_opponent) return false;
        _blows.emplace(*_opponent);
        return true;
    }
    std::optional<Vec3> Where() const override { return FeetOf(_opponent); }

protected:
    /// Gone, or knocked out meanwhile by somebody else.
    bool IsOver() const { return !_opponent || IsKnockedOut(*_opponent); }

    Ref<Actor> _opponent;
    std::optional<Blows> _blows;
};

/// Takes a bottle, or a glass or anything else that breaks and is thrown, that lies within the club in hand, the
/// nearest of a few; not a chair. None if it could not reach or take one.
[[nodiscard]] Ref<Breakable> TakeBottle(Bot& bot);

/// Walks up to the guest and throws what the hand holds at its head, the crosshair following the head. False if the
/// player could not get near enough, the throw did not leave the hand or the crosshair was not on the guest then.
[[nodiscard]] bool ThrowAtHead(Bot& bot, const Actor& actor);

}  // namespace fernwick::soak
