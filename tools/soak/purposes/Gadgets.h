#pragma once

#include "soak/purposes/Guests.h"

namespace fernwick::soak {

/// A purpose that takes one of the club's hand-held gadgets of a kind down from where it lies and turns it on a guest
/// or one of the staff.
class GadgetErrand : public Purpose {
public:
    bool Choose(Bot& bot) final;
    std::optional<Vec3> Where() const override { return IsInHand() ? FeetOf(_opponent) : PlaceOf(_gadget); }

protected:
    /// The objects of every gadget of the kind, free or not.
    virtual void Gather(std::vector<Ref<SceneObject>>& gadgets) const = 0;
    /// Whether the gadget can do anything to this opponent.
    virtual bool Suits(const Actor&) const { return true; }
    /// Whether what the gadget shoots stops at this part of the opponent, under the crosshair: a beam or a ray stops at
    /// whatever the aim finds.
    virtual bool Stops(const SceneObject&) const { return true; }

    /// Every object that carries a `T`.
    template <class T>
    static void GatherOf(std::vector<Ref<SceneObject>>& gadgets) {
        for (const Ref<T>& gadget : FindComponents<T>()) gadgets.push_back(gadget->Owner());
    }

    /// From the moment that it is grabbed, on its way to the hand too.
    bool IsInHand() const;
    /// Walks up to the gadget and takes it, while it is not yet in the hand: Going on the way, GivenUp after four
    /// tries, nothing once it is in the hand.
    std::optional<Progress> Fetch(Bot& bot);
    /// Walks to within so many metres of the opponent and off the dance floor, where the use button dances and lets
    /// the gadget fall. False while still on the way, or once the opponent is gone.
    bool Approach(Bot& bot, float within) const;
    /// Fetches the gadget and walks within so many metres of the opponent, six goes at the most: nothing once it
    /// stands there, else how the errand stands.
    std::optional<Progress> ReachOpponent(Bot& bot, float within);
    /// Fetches the gadget, walks within `_within` of the opponent and looks at its head, six goes at the most:
    /// nothing once it faces the head, else how the errand stands.
    std::optional<Progress> FaceTheHead(Bot& bot);
    /// Follows the point with the crosshair until it is on the opponent, then presses use; true if it did. Somebody
    /// else, or a wall, standing in the way sends it nearer for the next shot, and none is fired.
    [[nodiscard]] bool TrackAndShoot(Bot& bot, const std::function<Vec3(const Actor&)>& point);
    /// A whole errand of a gun: fetches it, walks up to the opponent and shoots at the point on it, until the gun has
    /// done its work on the opponent; eight shots fired at the most, while the walks and aims that fire none are
    /// bounded by the purpose's patience.
    Progress ShootUntil(Bot& bot, const std::function<bool(const Actor&)>& done,
                        const std::function<Vec3(const Actor&)>& point);

    Ref<SceneObject> _gadget;
    Ref<Actor> _opponent;
    /// Metres from the opponent to shoot from.
    float _within = 3;

private:
    int _reaches = 0;
    int _shots = 0;
    int _goes = 0;
};

}  // namespace fernwick::soak
