#pragma once

#include "game/core/Game.h"
#include "game/spatial/queries/QueryTable.h"

namespace fernwick {

/// Answers physics queries in batches, one frame late. Create a handle when enabled and release it when disabled;
/// on each tick read the last answer, then submit the next question. An answer stays until the next one replaces it.
///
/// From this component's late update, which is the first of the frame, until the frame is drawn, creating, releasing
/// and submitting throw `std::logic_error`.
class AsyncPhysicsQueryFactory final : public Component {
public:
    using Status = AsyncPhysicsQueryReadStatus;
    /// A raycast stops at its first hit.
    static constexpr int RaycastMaxHits = 1;

    static void Describe(Schema<AsyncPhysicsQueryFactory>& schema);

    int MaxHitsPerOverlap() const { return _overlaps.HitsPerSlot(); }
    int MaxHitsPerSpherecast() const { return _spherecasts.HitsPerSlot(); }

    /// `maxHits` is only checked against the capacity of the kind, which every handle gets in full.
    /// A disabled factory gives invalid handles.
    AsyncPhysicsQueryHandle CreateOverlapHandle(int maxHits, QueryFilter filter);
    AsyncPhysicsQueryHandle CreateRaycastHandle(QueryFilter filter);
    AsyncPhysicsQueryHandle CreateSpherecastHandle(int maxHits, QueryFilter filter);
    void ReleaseHandle(AsyncPhysicsQueryHandle handle);

    /// Stale handles and shapes without extent are ignored.
    void SubmitOverlapSphere(AsyncPhysicsQueryHandle handle, Vec3 position, float radius);
    void SubmitRaycast(AsyncPhysicsQueryHandle handle, Vec3 origin, Vec3 direction, float maxDistance);
    void SubmitSpherecast(AsyncPhysicsQueryHandle handle, Vec3 origin, float radius, Vec3 direction, float maxDistance);

    /// `hits` holds until the next handle is created, or the next answer comes.
    Status TryGetOverlapHits(AsyncPhysicsQueryHandle handle, std::span<const Ref<Collider>>& hits) const;
    Status TryGetRaycastHit(AsyncPhysicsQueryHandle handle, std::optional<RaycastHit>& hit) const;
    Status TryGetSpherecastHits(AsyncPhysicsQueryHandle handle, std::span<const RaycastHit>& hits) const;

private:
    void Awake() override;
    void OnDisable() override { DoComplete(); }
    void LateUpdate() override { ScheduleAll(); }

    void ScheduleAll();
    void DoComplete();
    /// Frees the released slots of every kind.
    void DrainQuarantine();
    void RequireOpen(std::string_view operation) const;
    static void RequireRoom(int maxHits, int capacity);

    int _maxHitsPerOverlap = 5;
    int _maxHitsPerSpherecast = 100;
    // Handles for which there is room from the start.
    int _initialOverlapCapacity = 64;
    int _initialRaycastCapacity = 64;
    int _initialSpherecastCapacity = 64;

    QueryTable<OverlapSphereCommand, Ref<Collider>> _overlaps{AsyncPhysicsQueryKind::OverlapSphere};
    QueryTable<CastCommand, RaycastHit> _raycasts{AsyncPhysicsQueryKind::Raycast};
    QueryTable<CastCommand, RaycastHit> _spherecasts{AsyncPhysicsQueryKind::Spherecast};
    bool _scheduled = false;
};

}  // namespace fernwick
