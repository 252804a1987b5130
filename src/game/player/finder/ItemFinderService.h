#pragma once

#include "engine/physics/Query.h"
#include "game/player/items/IItem.h"

namespace fernwick {

struct MobileInteractableFinderConfig;
class PlayerCamera;

/// Decides, once a frame and for everyone, which item the player is looking at: the one under the crosshair or,
/// failing that, the one that the aim misses by least.
class ItemFinderService final : public Component {
public:
    static void Describe(Schema<ItemFinderService>& schema);

    /// With null when there is none any more.
    Event<Ref<IItem>> LookAtItemChanged;

    Ref<IItem> LookAtItem() const { return _last.item; }
    Ref<SceneObject> LookAtObject() const { return _last.object; }

    /// While nothing is in reach: what the crosshair is on a little further off, so that "too far" can be told apart
    /// from "nothing here". Null otherwise.
    Ref<IItem> OutOfReachItem() const { return _outOfReach; }
    Event<Ref<IItem>> OutOfReachItemChanged;

    /// Switching it off forgets the item at once.
    void SetScanningEnabled(bool enabled);
    /// The same search through another pixel, which leaves the look-at item alone. Null when it finds nothing.
    Ref<IItem> TryFindItemAtScreenPoint(Vec2 screenPosition);

private:
    struct Found {
        Ref<IItem> item;
        Ref<SceneObject> object;
    };

    void Inject(Container& services) override;
    void Update() override;
    Found FindClosestItem(const Ray& ray);
    /// The item that the centre ray meets first, unless it is unavailable or hidden; `hit` is what the ray met.
    Found TryFindItemByRaycast(const Ray& ray, std::optional<RaycastHit>& hit);
    /// The hit nearest the aim line; with `nearerThan`, only those whose point lies closer along the ray.
    Found FindItemBySphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                               float nearerThan = Infinity);
    /// The item that the hit collider or its body belongs to, if it is available; none otherwise.
    static Found TryGetItemFromHit(const RaycastHit& hit);
    bool IsOccluded(Vec3 point) const;
    void ProcessItem(const Found& found);
    Ref<IItem> FindOutOfReach(const Ray& ray);
    void SetOutOfReach(Ref<IItem> item);

    Ref<PlayerCamera> _camera;
    Asset<MobileInteractableFinderConfig> _config;

    std::array<RaycastHit, 16> _hits;
    Found _last;
    Ref<IItem> _outOfReach;
    bool _scanningEnabled = true;
};

}  // namespace fernwick
