#pragma once

#include "game/grab/sockets/Socketable.h"

namespace fernwick {

class PersistentUpdateService;

/// A snap point. It never takes an item by itself, and leaves it to whoever places one to check the category, the room
/// that is left and `CanAttach`. The item is carried in by its own respawn glide.
class SocketBase : public Component {
public:
    static void Describe(Schema<SocketBase>& schema);

    Event<Socketable&> Hovered;
    Event<Socketable&> Unhovered;
    /// With true when it was placed at once.
    Event<SocketBase&, Socketable&, bool> Attached;
    Event<SocketBase&, Socketable&> Unattached;

    SocketCategory Category() const { return _category; }
    SceneObject& AttachPoint() const { return _attachPoint ? *_attachPoint : Owner(); }
    /// The forced operations heed neither lock.
    bool CanAttach() const { return _canAttach; }
    void SetCanAttach(bool can);
    /// While this is set, an item that somebody takes hold of is released.
    bool CanUnattach() const { return _canUnattach; }
    void SetCanUnattach(bool can) { _canUnattach = can; }

    bool IsAttached() const { return !_socketables.empty(); }
    int SocketablesCount() const { return static_cast<int>(_socketables.size()); }
    virtual int MaxAttachedCount() const { return 1; }
    /// Copy it before a loop that takes items out.
    const std::vector<Ref<Socketable>>& Socketables() const { return _socketables; }
    Ref<Socketable> GetFirst() const { return _socketables.empty() ? nullptr : _socketables.front(); }
    bool Holds(const Socketable& socketable) const;

    /// Marks the item as the one about to be placed.
    void Hover(Socketable& socketable);
    void Unhover(Socketable& socketable);

    void ForceAttach(Socketable& socketable);
    /// With a glide. The joint sockets align `anchor`, a point of the item, if it is given.
    void ForceAttachSmooth(Socketable& socketable, SceneObject* anchor = nullptr);
    /// Releases all its items.
    void ForceUnattach(bool dueToDisabling = false);
    void ForceUnattach(Socketable& socketable, bool dueToDisabling = false);
    /// Puts its items on their poses, at rest.
    void ForceMoveToAttachPoint();

protected:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Attach(Socketable& socketable, bool force, SceneObject* anchor) = 0;
    virtual void Unattach(Socketable& socketable, bool force);
    virtual void UpdateStep();
    /// The place that the item has, or would get.
    virtual SceneObject& AttachPointFor(const Socketable&) const { return AttachPoint(); }

    /// Works out the pose that the item's root must take, and leaves it in the object that the item glides to.
    SceneObject& CalculateAttachPoint(Socketable& socketable, SceneObject* anchor = nullptr);
    /// The two halves of an attach; the colliders and the body are the subclass's business in between.
    void Admit(Socketable& socketable, SceneObject* anchor, bool freeze);
    void Seat(Socketable& socketable, bool force, bool unfreezeAfterGlide);
    /// All of a release but for raising `Unattached`.
    void Release(Socketable& socketable);
    bool ChangeIsTrigger() const { return _changeIsTrigger; }

private:
    bool UsesClosestPoint(const Socketable& socketable) const;
    SceneObject& AttachPointReal(const Socketable& socketable);

    SocketCategory _category = SocketCategory::Head;
    Ref<SceneObject> _attachPoint;  ///< Its own origin, unless given.
    bool _xAxis = true;             ///< Along a world axis that is off, the item stays where it is.
    bool _yAxis = true;
    bool _zAxis = true;
    bool _closestPointAsAttachPoint = false;       ///< An item may ask to be seated by its nearest point.
    bool _forceClosestPointAsAttachPoint = false;  ///< And then every item is.
    SocketSide _side = SocketSide::Neutral;
    bool _canAttach = true;
    bool _canUnattach = true;
    bool _changeIsTrigger = false;  ///< A seated item stops nothing. In a `Socket` that is always so.
    bool _changeLayer = false;      ///< A seated item's colliders go to the layer below.
    std::string _changeLayerTo = "Socketed";
    float _changeScaleTo = 1;           ///< Of a seated item's scaling root; negative for its own.
    bool _changeUnhoverTrigger = true;  ///< An item that is taken out stops nothing for as long as it hovers.

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};

    std::vector<Ref<Socketable>> _socketables;
    /// For each attach point, where the root of its item belongs.
    std::map<Ref<SceneObject>, Ref<SceneObject>> _attachPointsReal;
};

}  // namespace fernwick
