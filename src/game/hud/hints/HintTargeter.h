#pragma once

#include <array>

#include "game/core/Game.h"
#include "game/hud/hints/HintTarget.h"

namespace engine {
class Camera;
}

namespace fernwick {

class IHeldItemProvider;
class ITutorialState;
class ItemFinderService;

/// Owns the markers, a fixed pool for each `HintType`. When more is asked for than there are markers, the nearest
/// targets get them and the others wait.
class HintTargeter final : public Component {
public:
    static void Describe(Schema<HintTargeter>& schema);

    /// A task or quest hint may have to wait for its marker, and asking again for its target only renews the request.
    /// An `Auto` hint gets a marker of its own at once, or null with an error.
    Ref<HintTarget> CreateHintFor(const HintSpawnData& spawnData, bool followPosition, HintType hintType);
    /// Drops the target's task hint or, if it has none, its quest hint.
    void ReleaseHint(Ref<IHintableTarget> target);
    void ReleaseHint(Ref<HintTarget> marker);
    bool IsTargetHinted(const SceneObject& target) const;

    /// The target is marked whenever it is active and among the nearest, until it completes or is unregistered.
    void RegisterHintable(Ref<IHintableTarget> target);
    void UnregisterHintable(Ref<IHintableTarget> target);

    /// Hides every marker until each begin has had its end.
    void BeginHintSuppression();
    void EndHintSuppression();
    bool AreHintsSuppressed() const { return _suppressionCount > 0; }
    /// Whether messes may be marked on their own: not while the tutorial runs, when only its quest's marker shows.
    bool MarksMesses() const;

    /// The first palette stands in for a type that has none.
    const HintPalette& GetPalette(HintType type) const;
    /// Whether the marker's badge would cover one of the things that it gives way to, seen as they stood when markers
    /// were last placed, while its target lies farther away than that thing.
    bool GivesWay(const HintTarget& marker) const;
    /// The markers that guests keep over their messes themselves: a mess that one of them is on takes no marker of the
    /// automatic pool as well, which would stand over the same spot. They are placed here with the others, so that
    /// where their badges meet the others' on the screen only the nearest shows its text.
    void AddGuestMarker(HintTarget& marker) { _guestMarkers.emplace_back(marker); }
    void RemoveGuestMarker(const HintTarget& marker) {
        std::erase_if(_guestMarkers, [&](const Ref<HintTarget>& each) { return !each || each == &marker; });
    }
    /// Whether a part of the HUD shows: active, and not faded out.
    static bool Shows(const SceneObject& part);

private:
    struct HintCandidate {
        HintSpawnData SpawnData;
        bool FollowPosition = true;
        Ref<HintTarget> AssignedHint;
    };
    struct Readable {
        Rect pixels;
        float depth;  ///< Metres in front of the camera; 0 on the screen.
    };
    struct Pool {
        HintType type;
        std::vector<Ref<HintTarget>> markers = {};
        std::vector<HintCandidate> candidates = {};  ///< In order of request. Those of `Auto` are the registered ones.
    };
    template <class T>
    struct Ranked {
        float squaredDistance;
        T* item;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step(float deltaTime);
    void PlaceMarkers(float deltaTime);
    void LimitArrows();
    /// Where the controls that are showing lie, in viewport units, widened by the clearance.
    void MeasureControls(const Camera& camera);
    void MeasureReadables(const Camera& camera);
    void MeasureOverhead(const Camera& camera);
    /// Whether the line from the eye to where the badge stands passes through a wall, other than one of the thing
    /// that it marks.
    bool IsBehindScenery(const HintTarget& marker, const Camera& camera) const;
    /// Whether `IsBehindScenery` would look along that line at all.
    bool LooksPastScenery(const HintTarget& marker, const Camera& camera) const;
    /// The canvas that `object` lies on, brought up to date once for all that one placing of the markers measures.
    Canvas& MeasuredCanvasOf(const SceneObject& object);

    void Reconcile(Pool& pool);
    HintCandidate* FindHolderToEvict(Pool& pool);
    /// Lists the eligible candidates, nearest first, for the two below.
    void Rank(Pool& pool);
    HintCandidate* FarthestIdleHolder(size_t fromRank) const;
    size_t Capacity(const Pool& pool) const;
    bool IsEligible(const Pool& pool, const HintCandidate& candidate) const;
    bool IsInTheHand(const SceneObject& target) const;
    bool IsMarkedByAGuest(const SceneObject& target) const;
    Ref<HintTarget> HandOut(Pool& pool, const HintSpawnData& spawnData, bool followPosition);
    Ref<HintTarget> CreateAutoHint(const HintSpawnData& spawnData, bool followPosition);
    void LogExhausted(const Pool& pool) const;
    void ShowBusyMarkers(bool show);
    Pool& PoolOf(HintType type) { return _pools[static_cast<int>(type)]; }

    static HintCandidate* FindCandidate(Pool& pool, Ref<IHintableTarget> target);
    static bool Drop(Pool& pool, Ref<IHintableTarget> target);
    static void TakeBack(HintCandidate& candidate);

    std::vector<HintPalette> _palettes;
    float _screenEdgeMargin = 0.05f;       ///< Share of the screen's height.
    float _screenEdgeMarginX = 0.15f;      ///< Share of its width.
    float _outOfScreenDistance = 1.5f;     ///< Metres from the camera to the arrows.
    int _maxOutOfScreenHints = 3;          ///< At least 1.
    float _proximityCheckInterval = 0.5f;  ///< Seconds between two choices of what to mark.
    Asset<Material> _hintTintMaterial;     ///< For the targets of task hints; optional.
    Ref<SceneObject> _autoPoolTransform;
    Ref<SceneObject> _taskPoolTransform;
    Ref<SceneObject> _questPoolTransform;
    std::vector<Ref<SceneObject>> _keepClearOf;  ///< The HUD's controls and counter, which arrows keep out from under.
    float _controlClearance = 0.04f;             ///< Share of the screen's height between an arrow's centre and them.
    /// What the player reads, on the screen or in the club, such as the money counter and the board's total. A badge
    /// whose target lies behind one of them is hidden while it would cover it.
    std::vector<Ref<SceneObject>> _giveWayTo;
    /// Panels along the top of the HUD, such as the task at hand: a badge comes down below those that show.
    std::vector<Ref<SceneObject>> _overhead;
    /// Optional. While it is on something, a badge whose target lies farther than `crosshairMargin` beyond that is
    /// hidden while it would cover the crosshair, so that the player sees what the crosshair is on.
    Ref<SceneObject> _crosshair;
    float _crosshairMargin = 0.5f;  ///< Metres.
    /// Walls and the like: a badge beyond them, as over a mess in the next room, is seen faded through them.
    LayerMask _hiddenBy = LayerMask::Nothing;

    Ref<PersistentUpdateService> _updates;
    Ref<ITutorialState> _tutorial;       ///< Optional. Messes go unmarked while it runs.
    Ref<IHeldItemProvider> _heldItems;   ///< Optional. A mess in the hand goes unmarked.
    Ref<ItemFinderService> _itemFinder;  ///< Optional. What the crosshair is on.

    UpdateHandle _updateHandle{this};
    std::array<Pool, 3> _pools{{{HintType::Auto}, {HintType::Task}, {HintType::Quest}}};
    std::vector<Ref<HintTarget>> _allMarkers;
    std::vector<Ref<HintTarget>> _guestMarkers;  ///< In no pool; see `AddGuestMarker`.
    std::vector<Ranked<HintCandidate>> _ranking;
    std::vector<Ranked<HintTarget>> _arrows;
    std::vector<Rect> _clearAreas;
    std::vector<Rect> _overheadAreas;
    std::vector<Rect> _controlAreas;  ///< Those of the clear areas that are controls, and not read.
    std::vector<Readable> _readables;
    std::vector<Canvas*> _measuredCanvases;
    std::vector<bool> _givingWay;  ///< For each of all the markers.
    /// A badge in the picture this frame, nearest first.
    struct Badge {
        float squaredDistance;
        size_t index;  ///< In all the markers, or `GuestsBadge`.
        Rect pixels;
        bool givingWay = false;
        HintTarget* guests = nullptr;  ///< A guest's own marker, which is in no pool.
    };
    static constexpr size_t GuestsBadge = static_cast<size_t>(-1);
    std::vector<Badge> _badges;
    float _proximityTimer = 0;
    int _suppressionCount = 0;
};

}  // namespace fernwick
