#pragma once

#include <map>
#include <set>

#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"

namespace fernwick {
class Actor;
class LocomotionAnimatorModule;
}  // namespace fernwick

namespace fernwick::soak {

/// Looks the scene over twice a second for poses that are not numbers, bodies that have left the club and guests that
/// walk on and on towards one place without getting there.
class Watchdog final : public Object {
public:
    Watchdog();

    /// Objects found so; each counts once.
    int Lost() const { return static_cast<int>(_lost.size()); }
    /// Walks that went on for two minutes without arriving; each counts once.
    int StuckGuests() const { return _stuckGuests; }
    /// Of every pose at every look so far.
    uint64_t Hash() const { return _hash; }

private:
    void OnFrame();
    void Inspect(SceneObject& object);
    /// A limb of the guest that the player carries.
    bool IsCarried(const SceneObject& object) const;
    void Report(SceneObject& object, std::string_view what);
    void FollowWalk(SceneObject& object);
    void DescribeWalk(const LocomotionAnimatorModule& locomotion, Vec3 feet);

    struct Walk {
        Ref<SceneObject> target;
        double since = 0;
        Vec3 from;
        bool counted = false;
    };

    std::set<Ref<SceneObject>> _lost;
    std::set<Ref<SceneObject>> _outsideNow;
    std::set<Ref<SceneObject>> _outsideBefore;
    std::set<Ref<SceneObject>> _buriedNow;
    std::set<Ref<SceneObject>> _buriedBefore;
    /// The objects of bodies tied to others by joints, at this look.
    std::set<const SceneObject*> _jointed;
    std::set<const SceneObject*> _heldInPlace;  ///< Jointed to what does not move.
    /// The knocked-out guest that the player carries at this look, if any.
    Ref<Actor> _carried;
    std::map<Ref<SceneObject>, Walk> _walks;
    int _stuckGuests = 0;
    uint64_t _hash = 0;
    int _frames = 0;
};

}  // namespace fernwick::soak
