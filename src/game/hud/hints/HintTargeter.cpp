#include "game/hud/hints/HintTargeter.h"

#include <fmt/ranges.h>

#include "engine/base/BoundMethod.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintPlacement.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {
namespace {

/// A stain lies on the floor and a tag on a wall, right under their badges' points: the line past the scenery stops
/// short of them.
constexpr float ShortOfThePoint = 0.15f;

float SquaredDistanceToCamera(Vec3 point) {
    const Ref<Camera> camera = Camera::Main();
    const Vec3 way = camera ? point - camera->Owner().Position() : Vector::Zero;
    return glm::dot(way, way);
}

/// Of two at one distance the earlier stays ahead, so that they never trade a marker back and forth.
template <class Entry>
void InsertByDistance(std::vector<Entry>& sorted, Entry entry) {
    sorted.insert(std::ranges::upper_bound(sorted, entry.squaredDistance, {}, &Entry::squaredDistance), entry);
}

}  // namespace

void HintTargeter::Describe(Schema<HintTargeter>& schema) {
    schema.Field("palettes", &HintTargeter::_palettes)
        .Field("screenEdgeMargin", &HintTargeter::_screenEdgeMargin)
        .Field("screenEdgeMarginX", &HintTargeter::_screenEdgeMarginX)
        .Field("outOfScreenDistance", &HintTargeter::_outOfScreenDistance)
        .Field("maxOutOfScreenHints", &HintTargeter::_maxOutOfScreenHints)
        .Field("proximityCheckInterval", &HintTargeter::_proximityCheckInterval)
        .Field("hintTintMaterial", &HintTargeter::_hintTintMaterial)
        .Field("autoPoolTransform", &HintTargeter::_autoPoolTransform)
        .Field("taskPoolTransform", &HintTargeter::_taskPoolTransform)
        .Field("questPoolTransform", &HintTargeter::_questPoolTransform)
        .Field("keepClearOf", &HintTargeter::_keepClearOf)
        .Field("controlClearance", &HintTargeter::_controlClearance)
        .Field("giveWayTo", &HintTargeter::_giveWayTo)
        .Field("overhead", &HintTargeter::_overhead)
        .Field("crosshair", &HintTargeter::_crosshair)
        .Field("crosshairMargin", &HintTargeter::_crosshairMargin)
        .Field("hiddenBy", &HintTargeter::_hiddenBy);
}

void HintTargeter::Inject(Container& services) {
    services.Fill(_updates);
    _tutorial = services.TryResolve<ITutorialState>();
    _heldItems = services.TryResolve<IHeldItemProvider>();
    _itemFinder = services.TryResolve<ItemFinderService>();
}

void HintTargeter::Awake() {
    const std::array parents{_autoPoolTransform, _taskPoolTransform, _questPoolTransform};
    for (size_t i = 0; i < parents.size(); ++i) {
        if (!parents[i]) continue;
        for (const SceneObject* child : parents[i]->Children()) {
            const Ref<HintTarget> marker = child->GetComponent<HintTarget>();
            if (!marker) continue;
            marker->SetPoolType(_pools[i].type);
            marker->PrepareCanvases(GetPalette(_pools[i].type));
            marker->UnTarget();
            _pools[i].markers.push_back(marker);
            _allMarkers.push_back(marker);
        }
    }
    _givingWay.assign(_allMarkers.size(), false);
    _badges.reserve(_allMarkers.size());
}

void HintTargeter::Start() {
    // Every mess of the club may come to be registered, each in its turn, and none of them should find the lists full.
    const size_t hintables = FindComponents<IHintableTarget>(Inactive::Include).size();
    PoolOf(HintType::Auto).candidates.reserve(hintables);
    _ranking.reserve(hintables);
    _measuredCanvases.reserve(_keepClearOf.size() + _giveWayTo.size() + _overhead.size());
}

void HintTargeter::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &HintTargeter::Step}, _updateHandle, true);
    _updates->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &HintTargeter::PlaceMarkers}, _updateHandle,
                             true);
}

void HintTargeter::OnDisable() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::BeforeRender, _updateHandle);
}

const HintPalette& HintTargeter::GetPalette(HintType type) const {
    static const HintPalette blank;
    if (_palettes.empty()) return blank;
    const auto match = std::ranges::find(_palettes, type, &HintPalette::hintType);
    return match != _palettes.end() ? *match : _palettes.front();
}

Ref<HintTarget> HintTargeter::CreateHintFor(const HintSpawnData& spawnData, bool followPosition, HintType hintType) {
    if (!spawnData.hintableTarget) return nullptr;
    if (hintType == HintType::Auto) return CreateAutoHint(spawnData, followPosition);

    Pool& pool = PoolOf(hintType);
    HintCandidate* candidate = FindCandidate(pool, spawnData.hintableTarget);
    if (!candidate) candidate = &pool.candidates.emplace_back();
    candidate->SpawnData = spawnData;
    candidate->FollowPosition = followPosition;

    Reconcile(pool);
    candidate = FindCandidate(pool, spawnData.hintableTarget);
    return candidate ? candidate->AssignedHint : nullptr;
}

Ref<HintTarget> HintTargeter::CreateAutoHint(const HintSpawnData& spawnData, bool followPosition) {
    Pool& pool = PoolOf(HintType::Auto);
    if (std::ranges::all_of(pool.markers, &HintTarget::IsBusy)) {
        // Messes soak up every marker that is left over, so the farthest of them has to make way.
        Rank(pool);
        if (HintCandidate* holder = FarthestIdleHolder(0)) TakeBack(*holder);
    }
    const Ref<HintTarget> marker = HandOut(pool, spawnData, followPosition);
    if (!marker) LogExhausted(pool);
    return marker;
}

void HintTargeter::LogExhausted(const Pool& pool) const {
    std::vector<std::string> holders;
    for (const HintTarget* marker : pool.markers) {
        holders.push_back(marker->TargetTransform() ? marker->TargetTransform()->Name() : "<no target>");
    }
    Log::Error("[HintTargeter] {} hint pool exhausted ({} slots). Busy holders: {}", EnumName(pool.type),
               pool.markers.size(), fmt::format("{}", fmt::join(holders, ", ")));
}

void HintTargeter::ReleaseHint(Ref<IHintableTarget> target) {
    if (!Drop(PoolOf(HintType::Task), target)) Drop(PoolOf(HintType::Quest), target);
}

void HintTargeter::ReleaseHint(Ref<HintTarget> marker) {
    if (!marker) return;
    Pool& pool = PoolOf(marker->PoolType());
    const auto holder = std::ranges::find_if(pool.candidates, [&](auto& each) { return each.AssignedHint == marker; });
    if (holder != pool.candidates.end()) {
        holder->AssignedHint = nullptr;
        if (pool.type != HintType::Auto) pool.candidates.erase(holder);
    }
    marker->UnTarget();
}

bool HintTargeter::IsTargetHinted(const SceneObject& target) const {
    return std::ranges::any_of(_allMarkers,
                               [&](const HintTarget* marker) { return marker->TargetTransform().Get() == &target; });
}

void HintTargeter::RegisterHintable(Ref<IHintableTarget> target) {
    Pool& pool = PoolOf(HintType::Auto);
    if (!target || FindCandidate(pool, target)) return;
    pool.candidates.push_back({HintSpawnData::For(*target), true, nullptr});
    target->OnCompleteHint.AddErased(BindArgument(*this, &HintTargeter::UnregisterHintable, *target));
}

void HintTargeter::UnregisterHintable(Ref<IHintableTarget> target) {
    if (Drop(PoolOf(HintType::Auto), target) && target) target->OnCompleteHint.RemoveAll(this);
}

void HintTargeter::BeginHintSuppression() {
    if (++_suppressionCount == 1) ShowBusyMarkers(false);
}

void HintTargeter::EndHintSuppression() {
    if (_suppressionCount > 0 && --_suppressionCount == 0) ShowBusyMarkers(true);
}

// The guests' own markers go too: a mess being made beside the DJ desk or the drums would float over the game.
void HintTargeter::ShowBusyMarkers(bool show) {
    for (HintTarget* marker : _allMarkers) {
        if (marker->IsBusy()) marker->Owner().SetActive(show);
    }
    for (const Ref<HintTarget>& marker : _guestMarkers) {
        if (marker && marker->IsBusy()) marker->Owner().SetActive(show);
    }
}

void HintTargeter::Step(float deltaTime) {
    _proximityTimer += deltaTime;
    if (_proximityTimer < _proximityCheckInterval) return;
    _proximityTimer = 0;

    for (HintTarget* marker : _allMarkers) {
        if (marker->IsBusy() && !marker->TargetTransform()) ReleaseHint(Ref<HintTarget>(marker));
    }
    for (Pool& pool : _pools) Reconcile(pool);
    // Markers that were just handed out have to be placed before it is known which of them are arrows.
    PlaceMarkers(0);
    LimitArrows();
}

void HintTargeter::PlaceMarkers(float) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    _measuredCanvases.clear();
    MeasureControls(*camera);
    MeasureReadables(*camera);
    MeasureOverhead(*camera);
    const HintFrame frame{
        {_screenEdgeMarginX, _screenEdgeMargin}, _outOfScreenDistance, _clearAreas, _overheadAreas, _controlAreas};
    _badges.clear();
    for (size_t i = 0; i < _allMarkers.size(); ++i) {
        HintTarget& marker = *_allMarkers[i];
        if (!marker.TargetTransform()) {
            marker.SetProximityVisible(false);
            _givingWay[i] = false;
            continue;
        }
        PlaceHint(marker, *camera, frame);
        marker.SetBehindScenery(marker.IsInScreen() && IsBehindScenery(marker, *camera));
        if (!marker.IsInScreen()) {
            _givingWay[i] = false;
        } else {
            InsertByDistance(_badges, {SquaredDistanceToCamera(marker.TargetPoint()), i, marker.BadgeScreenRect()});
        }
    }
    // A guest's own marker is a child of its guest, who would walk off with it: it is put back over its mess each
    // frame, wherever that is in the picture, and meets the others' badges there, as over two eaters at one table or a
    // table far off whose badges come down under the task at hand onto a nearer one.
    std::optional<Frustum> sight;
    for (const Ref<HintTarget>& guests : _guestMarkers) {
        if (!guests || !guests->IsBusy() || !guests->TargetTransform()) continue;
        guests->RestoreTargetPosition();
        guests->FaceTowards(camera->Owner());
        // A badge over a guest behind the player or off to the side is nobody's to read, and nothing to the badges in
        // the picture: a point behind the camera comes into the picture mirrored, onto its middle, where it would
        // take the text of a badge straight ahead. It is placed and looked past the scenery at again in the frame
        // that it may come into the picture. The look past the scenery, the dearest thing here, brings the physics
        // world up to date first, as every query does, and the world's next step rests on when that happens: that
        // still happens here.
        if (!sight) sight = camera->MakeView().frustum;
        if (!guests->MayBeIn(*sight)) {
            if (LooksPastScenery(*guests, *camera)) Physics::SyncTransforms();
            continue;
        }
        guests->SetBehindScenery(IsBehindScenery(*guests, *camera));
        KeepBadgeInPicture(*guests, *camera, frame);
        InsertByDistance(_badges, {SquaredDistanceToCamera(guests->TargetPoint()), GuestsBadge,
                                   guests->BadgeScreenRect(), false, guests.Get()});
    }
    // Markers are shown and hidden in the gameplay step, arrows by their number; a badge also as soon as it gives
    // way, and again when it no longer has to. Two badges that meet on the screen, as over two things lying side by
    // side, would draw their text one over the other: the farther one's text gives way to the nearer until they part.
    for (size_t k = 0; k < _badges.size(); ++k) {
        Badge& badge = _badges[k];
        const bool guests = badge.index == GuestsBadge;
        HintTarget& marker = guests ? *badge.guests : *_allMarkers[badge.index];
        badge.givingWay = GivesWay(marker);
        if (guests) {
            marker.SetProximityVisible(!badge.givingWay);
        } else if (badge.givingWay != _givingWay[badge.index]) {
            _givingWay[badge.index] = badge.givingWay;
            marker.SetProximityVisible(!badge.givingWay);
        }
        const bool covered = std::ranges::any_of(std::span(_badges).first(k), [&](const Badge& near) {
            return !near.givingWay && badge.pixels.Overlaps(near.pixels);
        });
        marker.SetInfoTextShown(!covered);
    }
}

bool HintTargeter::LooksPastScenery(const HintTarget& marker, const Camera& camera) const {
    return !_hiddenBy.IsEmpty() && Distance(camera.Owner().Position(), marker.TargetPoint()) > ShortOfThePoint;
}

bool HintTargeter::IsBehindScenery(const HintTarget& marker, const Camera& camera) const {
    if (!LooksPastScenery(marker, camera)) return false;
    const Vec3 eye = camera.Owner().Position();
    const Vec3 point = marker.TargetPoint();
    const float length = Distance(eye, point);
    const std::optional<RaycastHit> hit =
        Physics::Linecast(eye, point - (point - eye) * (ShortOfThePoint / length), {_hiddenBy, Triggers::Ignore});
    if (!hit) return false;
    // A fixture stands round the point that marks it, as a toilet round its bowl.
    const Ref<SceneObject> marked = marker.MarkedObject();
    const Ref<SceneObject> blocker = hit->GetObject();
    return !marked || !blocker || !blocker->IsChildOf(*marked);
}

bool HintTargeter::Shows(const SceneObject& part) {
    if (!part.IsActive()) return false;
    // One faded out is not there for the player.
    const Ref<CanvasGroup> group = part.GetComponent<CanvasGroup>();
    return !group || group->Alpha() > 0;
}

void HintTargeter::MeasureControls(const Camera& camera) {
    _clearAreas.clear();
    _controlAreas.clear();
    const Vec2 screen = camera.PixelSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const Vec2 clearance(_controlClearance * screen.y / screen.x, _controlClearance);
    for (const Ref<SceneObject>& control : _keepClearOf) {
        if (!control || !Shows(*control)) continue;
        const Rect pixels = MeasuredCanvasOf(*control).ScreenRect(*control);
        _clearAreas.push_back(Rect::FromMinMax(pixels.Min() / screen - clearance, pixels.Max() / screen + clearance));
        // What a badge gives way to hides it, and a panel along the top has it come down below; the stick and the
        // buttons send it to the edge.
        if (std::ranges::count(_giveWayTo, control) == 0 && std::ranges::count(_overhead, control) == 0) {
            _controlAreas.push_back(Rect::FromMinMax(pixels.Min() / screen, pixels.Max() / screen));
        }
    }
}

void HintTargeter::MeasureOverhead(const Camera& camera) {
    _overheadAreas.clear();
    const Vec2 screen = camera.PixelSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    for (const Ref<SceneObject>& panel : _overhead) {
        if (!panel || !Shows(*panel)) continue;
        const Rect pixels = MeasuredCanvasOf(*panel).ScreenRect(*panel);
        _overheadAreas.push_back(Rect::FromMinMax(pixels.Min() / screen, pixels.Max() / screen));
    }
}

void HintTargeter::MeasureReadables(const Camera& camera) {
    _readables.clear();
    for (const Ref<SceneObject>& readable : _giveWayTo) {
        if (!readable || !readable->IsActive()) continue;
        float depth = 0;
        Canvas& canvas = MeasuredCanvasOf(*readable);
        if (canvas.Mode() == CanvasMode::World) {
            depth = camera.WorldToViewportPoint(readable->Position()).z;
            if (depth <= 0) continue;
        }
        _readables.push_back({canvas.ScreenRect(*readable), depth});
    }
    // Up close, at the button or the thing to pick up, the player must see the crosshair on it: a mess behind it
    // keeps its badge clear of the crosshair, however near it lies on the screen.
    if (!_crosshair || !_itemFinder || !Shows(*_crosshair)) return;
    const Ref<SceneObject> lookedAt = _itemFinder->LookAtObject();
    if (!lookedAt) return;
    const float depth = camera.WorldToViewportPoint(lookedAt->Position()).z;
    if (depth > 0)
        _readables.push_back({MeasuredCanvasOf(*_crosshair).ScreenRect(*_crosshair), depth + _crosshairMargin});
}

Canvas& HintTargeter::MeasuredCanvasOf(const SceneObject& object) {
    // Each canvas's layout would otherwise be gone over again for every control on it, with nothing changed between.
    Canvas& canvas = *object.GetComponentInParent<Canvas>(Inactive::Include);
    if (std::ranges::find(_measuredCanvases, &canvas) == _measuredCanvases.end()) {
        canvas.Refresh();
        _measuredCanvases.push_back(&canvas);
    }
    return canvas;
}

bool HintTargeter::GivesWay(const HintTarget& marker) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !marker.TargetTransform() || _readables.empty()) return false;
    const float depth = camera->WorldToViewportPoint(marker.TargetPoint()).z;
    const Rect badge = marker.BadgeScreenRect();
    return std::ranges::any_of(_readables, [&](const Readable& readable) {
        return depth > readable.depth && badge.Overlaps(readable.pixels);
    });
}

void HintTargeter::LimitArrows() {
    _arrows.clear();
    for (size_t i = 0; i < _allMarkers.size(); ++i) {
        HintTarget* marker = _allMarkers[i].Get();
        if (!marker->TargetTransform()) continue;
        if (marker->IsInScreen()) {
            marker->SetProximityVisible(!_givingWay[i]);
        } else {
            InsertByDistance(_arrows, {SquaredDistanceToCamera(marker->TargetPoint()), marker});
        }
    }
    const size_t limit = std::max(_maxOutOfScreenHints, 1);
    for (size_t i = 0; i < _arrows.size(); ++i) _arrows[i].item->SetProximityVisible(i < limit);
}

void HintTargeter::Reconcile(Pool& pool) {
    // A marker's listeners may change the candidates, so each search starts afresh after one is taken back.
    while (HintCandidate* holder = FindHolderToEvict(pool)) TakeBack(*holder);
    std::erase_if(pool.candidates, [](const HintCandidate& each) { return !each.SpawnData.hintableTarget; });

    Rank(pool);
    for (const auto& [distance, candidate] : std::span(_ranking).first(Capacity(pool))) {
        if (candidate->AssignedHint) continue;
        candidate->AssignedHint = HandOut(pool, candidate->SpawnData, candidate->FollowPosition);
    }
}

HintTargeter::HintCandidate* HintTargeter::FindHolderToEvict(Pool& pool) {
    for (HintCandidate& candidate : pool.candidates) {
        if (candidate.AssignedHint && !IsEligible(pool, candidate)) return &candidate;
    }
    Rank(pool);
    return FarthestIdleHolder(Capacity(pool));
}

HintTargeter::HintCandidate* HintTargeter::FarthestIdleHolder(size_t fromRank) const {
    for (size_t rank = _ranking.size(); rank > fromRank; --rank) {
        HintCandidate* candidate = _ranking[rank - 1].item;
        if (candidate->AssignedHint && !candidate->AssignedHint->IsInProgress()) return candidate;
    }
    return nullptr;
}

size_t HintTargeter::Capacity(const Pool& pool) const {
    const size_t free = std::ranges::count(pool.markers, false, &HintTarget::IsBusy);
    const size_t held = std::ranges::count_if(pool.candidates, [](auto& each) { return each.AssignedHint != nullptr; });
    return std::min(free + held, _ranking.size());
}

bool HintTargeter::MarksMesses() const { return !_tutorial || !_tutorial->IsTutorial(); }

bool HintTargeter::IsEligible(const Pool& pool, const HintCandidate& candidate) const {
    const IHintableTarget* target = candidate.SpawnData.hintableTarget;
    if (!target) return false;
    if (pool.type != HintType::Auto) return true;
    if (AreHintsSuppressed() || !MarksMesses()) return false;
    const SceneObject& object = target->Transform();
    if (!object.IsActive() || IsInTheHand(object) || IsMarkedByAGuest(object)) return false;
    return candidate.AssignedHint || !IsTargetHinted(object);
}

bool HintTargeter::IsMarkedByAGuest(const SceneObject& target) const {
    return std::ranges::any_of(_guestMarkers, [&](const Ref<HintTarget>& marker) {
        return marker && marker->IsBusy() && marker->TargetTransform().Get() == &target;
    });
}

// A plate or a piece of litter that the player carries is plain to see, and its marker would stand just before the
// eyes, where its pointer covers the top of the view.
bool HintTargeter::IsInTheHand(const SceneObject& target) const {
    const Ref<Pickup> held = _heldItems ? _heldItems->TryGetHeldComponent<Pickup>() : nullptr;
    return held && target.IsChildOf(held->Owner());
}

void HintTargeter::Rank(Pool& pool) {
    _ranking.clear();
    for (HintCandidate& candidate : pool.candidates) {
        if (!IsEligible(pool, candidate)) continue;
        HintSpawnData& request = candidate.SpawnData;
        if (pool.type == HintType::Auto) request.spawnOffset = request.hintableTarget->HintOffset();
        InsertByDistance(_ranking,
                         {SquaredDistanceToCamera(request.Anchor().Position() + request.spawnOffset), &candidate});
    }
}

Ref<HintTarget> HintTargeter::HandOut(Pool& pool, const HintSpawnData& spawnData, bool followPosition) {
    const auto free = std::ranges::find(pool.markers, false, &HintTarget::IsBusy);
    if (free == pool.markers.end()) return nullptr;

    HintTarget& marker = **free;
    marker.SetTarget(spawnData, followPosition, GetPalette(pool.type));
    if (pool.type == HintType::Task && _hintTintMaterial) {
        marker.AddTargetOutline(spawnData.hintableTarget->Transform(), _hintTintMaterial);
    }
    if (AreHintsSuppressed()) marker.Owner().SetActive(false);
    return marker;
}

HintTargeter::HintCandidate* HintTargeter::FindCandidate(Pool& pool, Ref<IHintableTarget> target) {
    const auto match =
        std::ranges::find_if(pool.candidates, [&](auto& each) { return each.SpawnData.hintableTarget == target; });
    return match != pool.candidates.end() ? &*match : nullptr;
}

bool HintTargeter::Drop(Pool& pool, Ref<IHintableTarget> target) {
    const HintCandidate* found = FindCandidate(pool, target);
    if (!found) return false;
    // Off the list first: whoever listens to the marker may well ask for another.
    HintCandidate dropped = *found;
    pool.candidates.erase(pool.candidates.begin() + (found - pool.candidates.data()));
    TakeBack(dropped);
    return true;
}

void HintTargeter::TakeBack(HintCandidate& candidate) {
    if (const Ref<HintTarget> marker = std::exchange(candidate.AssignedHint, nullptr)) marker->UnTarget();
}

}  // namespace fernwick
