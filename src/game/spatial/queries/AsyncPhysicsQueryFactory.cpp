/*
 * Collects physics queries in three tables, one for each kind, and answers them together. Callers
 * submit during the updates; the late update runs the batches, and the end of rendering copies the
 * answers to where the read methods find them. `_scheduled` is true between those two steps, and
 * `RequireOpen` then refuses changes to the tables. A handle names a slot and its generation, so
 * one that was released no longer matches.
 */
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"

namespace fernwick {

void AsyncPhysicsQueryFactory::Describe(Schema<AsyncPhysicsQueryFactory>& schema) {
    using Self = AsyncPhysicsQueryFactory;
    // The low order puts this late update ahead of the others, which makes it the cutoff for
    // submitting.
    schema.ExecutionOrder(-1000)
        .Field("maxHitsPerOverlap", &Self::_maxHitsPerOverlap)
        .Field("maxHitsPerSpherecast", &Self::_maxHitsPerSpherecast)
        .Field("initialOverlapCapacity", &Self::_initialOverlapCapacity)
        .Field("initialRaycastCapacity", &Self::_initialRaycastCapacity)
        .Field("initialSpherecastCapacity", &Self::_initialSpherecastCapacity);
}

void AsyncPhysicsQueryFactory::Awake() {
    // At least one slot and one place for a hit, whatever the fields say: with none, `Read` would
    // report every answer as truncated. The defaults reserve 64 * 5 = 320 overlap hits. This must
    // come before the first handle, because the tables lay out their hits by this size.
    _overlaps.Reserve(Max(_initialOverlapCapacity, 1), Max(_maxHitsPerOverlap, 1));
    _raycasts.Reserve(Max(_initialRaycastCapacity, 1), RaycastMaxHits);
    _spherecasts.Reserve(Max(_initialSpherecastCapacity, 1), Max(_maxHitsPerSpherecast, 1));
    // Delivery waits until rendering ends, so what is submitted in one frame can be read in the
    // next.
    FrameLoop::Insert(Phase::EndRender, "AsyncPhysicsQueryFactory", this, &AsyncPhysicsQueryFactory::DoComplete);
}

AsyncPhysicsQueryHandle AsyncPhysicsQueryFactory::CreateOverlapHandle(int maxHits, QueryFilter filter) {
    RequireOpen("CreateOverlapHandle");
    // Returns before the check of `maxHits`, so a disabled factory does not report a bad count.
    if (!IsActiveAndEnabled()) return {};
    RequireRoom(maxHits, MaxHitsPerOverlap());
    return _overlaps.Create(filter);
}

AsyncPhysicsQueryHandle AsyncPhysicsQueryFactory::CreateRaycastHandle(QueryFilter filter) {
    RequireOpen("CreateRaycastHandle");
    return IsActiveAndEnabled() ? _raycasts.Create(filter) : AsyncPhysicsQueryHandle();
}

AsyncPhysicsQueryHandle AsyncPhysicsQueryFactory::CreateSpherecastHandle(int maxHits, QueryFilter filter) {
    RequireOpen("CreateSpherecastHandle");
    if (!IsActiveAndEnabled()) return {};
    RequireRoom(maxHits, MaxHitsPerSpherecast());
    return _spherecasts.Create(filter);
}

void AsyncPhysicsQueryFactory::ReleaseHandle(AsyncPhysicsQueryHandle handle) {
    RequireOpen("ReleaseHandle");
    // Each table ignores handles of another kind, so the handle is offered to all three. A second
    // release is ignored too. There is no check for being enabled, so owners can still let go
    // after the factory is disabled.
    _overlaps.Release(handle);
    _raycasts.Release(handle);
    _spherecasts.Release(handle);
}

void AsyncPhysicsQueryFactory::SubmitOverlapSphere(AsyncPhysicsQueryHandle handle, Vec3 position, float radius) {
    RequireOpen("SubmitOverlapSphere");
    // If one handle submits twice in a frame, both commands run and the later answer overwrites
    // the earlier.
    if (IsActiveAndEnabled() && radius > 0) _overlaps.Submit(handle, {position, radius});
}

void AsyncPhysicsQueryFactory::SubmitRaycast(AsyncPhysicsQueryHandle handle, Vec3 origin, Vec3 direction,
                                             float maxDistance) {
    RequireOpen("SubmitRaycast");
    // A zero direction is turned away here, before it could be normalised.
    if (IsActiveAndEnabled() && maxDistance > 0 && LengthSquared(direction) > 0) {
        // Only the heading counts: directions (0, 0, 2) and (0, 0, 1) ask for the same ray.
        _raycasts.Submit(handle, {{origin, Normalized(direction)}, maxDistance});
    }
}

void AsyncPhysicsQueryFactory::SubmitSpherecast(AsyncPhysicsQueryHandle handle, Vec3 origin, float radius,
                                                Vec3 direction, float maxDistance) {
    RequireOpen("SubmitSpherecast");
    if (IsActiveAndEnabled() && radius > 0 && maxDistance > 0 && LengthSquared(direction) > 0) {
        _spherecasts.Submit(handle, {{origin, Normalized(direction)}, maxDistance, radius});
    }
}

auto AsyncPhysicsQueryFactory::TryGetOverlapHits(AsyncPhysicsQueryHandle handle,
                                                 std::span<const Ref<Collider>>& hits) const -> Status {
    // Reading needs no `RequireOpen`: new answers are kept apart until delivery, so the previous
    // one stays readable after the cutoff.
    return _overlaps.Read(handle, hits);
}

auto AsyncPhysicsQueryFactory::TryGetRaycastHit(AsyncPhysicsQueryHandle handle, std::optional<RaycastHit>& hit) const
    -> Status {
    std::span<const RaycastHit> hits;
    const Status status = _raycasts.Read(handle, hits);
    hit = hits.empty() ? std::nullopt : std::optional(hits[0]);
    // One hit fills the single place, which `Read` calls `ReadyTruncated`; for a raycast that is
    // simply `Ready`. A miss is also `Ready`, with `hit` empty, so callers must look at both.
    return hit ? Status::Ready : status;
}

auto AsyncPhysicsQueryFactory::TryGetSpherecastHits(AsyncPhysicsQueryHandle handle,
                                                    std::span<const RaycastHit>& hits) const -> Status {
    return _spherecasts.Read(handle, hits);
}

// The workers are waited for here and now: later scripts move bodies, and the collision world must hold still.
void AsyncPhysicsQueryFactory::ScheduleAll() {
    const auto cast = [](auto& commands, auto& hits, int maxHits) { Physics::CastBatch(commands, hits, maxHits); };
    _overlaps.Answer(
        [](auto& commands, auto& hits, int maxHits) { Physics::OverlapSphereBatch(commands, hits, maxHits); });
    _raycasts.Answer(cast);
    _spherecasts.Answer(cast);
    // Set even when nothing was submitted, so the cutoff is the same in every frame that gets
    // here.
    _scheduled = true;
}

void AsyncPhysicsQueryFactory::DoComplete() {
    // Clearing the flag makes a second call harmless: after `OnDisable` has delivered early, the
    // hook at the end of rendering finds nothing to do.
    if (!std::exchange(_scheduled, false)) return;
    _overlaps.Deliver();
    _raycasts.Deliver();
    _spherecasts.Deliver();
    // Comes after the deliveries, because a slot released after submitting is still written by
    // them. Until then `Create` cannot hand it out again.
    DrainQuarantine();
}

void AsyncPhysicsQueryFactory::DrainQuarantine() {
    _overlaps.DrainQuarantine();
    _raycasts.DrainQuarantine();
    _spherecasts.DrainQuarantine();
}

void AsyncPhysicsQueryFactory::RequireOpen(std::string_view operation) const {
    if (!_scheduled) return;
    throw std::logic_error(
        fmt::format("AsyncPhysicsQueryFactory.{} called after schedule cutoff in frame {}. It must come before the "
                    "factory's late update: call it from a regular or fixed update, or put it off to the next frame.",
                    operation, Time::FrameCount()));
}

void AsyncPhysicsQueryFactory::RequireRoom(int maxHits, int capacity) {
    // For a capacity of 5, counts from 1 to 5 pass, while 0 and 6 throw.
    if (maxHits < 1) throw std::out_of_range("Requested maxHits must be greater than zero.");
    if (maxHits > capacity) {
        throw std::out_of_range(
            fmt::format("Requested maxHits ({}) exceeds factory capacity ({}).", maxHits, capacity));
    }
}

}  // namespace fernwick
