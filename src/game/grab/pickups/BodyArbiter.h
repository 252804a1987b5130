#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"

namespace engine {
class ArticulationBody;
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

/// Who has a pickup's body. Where several claim it at once, the one listed later leads. The first four are rests,
/// which lie under whatever takes the body next: a hold that begins or ends clears them, since what held the body
/// last decides how it lies.
enum class PickupHolding : uint8_t {
    Free,         ///< Nobody: it lies as it was set up.
    LetGo,        ///< Just let go by a guest, and passing through the guest a moment longer.
    Culled,       ///< Frozen far from the player.
    Asleep,       ///< Its room sleeps.
    Placed,       ///< Kept still where it spawned or was set down.
    Kept,         ///< Left alone at the request of something that moves it itself.
    Thrown,       ///< Flying from a guest's hand.
    GlidingHome,  ///< On its way back to its spawn point or into a socket.
    InSocket,     ///< Sits in a snap point.
    HeldByActor,  ///< In a guest's hand.
    Vacuumed,     ///< Being swallowed by a vacuum cleaner.
    Carried,      ///< Held without a grip: a guest carried by a bone, a mini game's ball.
    Attracted,    ///< Pulled through the air by the hand's attractor.
    InHand,       ///< In the player's hand, or flying to it.
};

constexpr bool IsRest(PickupHolding holding) { return holding <= PickupHolding::Placed; }

/// What a claim asks of the body's kinematic flag (of the root's immovable flag, for an articulation).
enum class BodyMode : uint8_t {
    AsIs,       ///< Nothing: the next claim down, or whoever moved it last, decides.
    Dynamic,    ///< Simulated.
    Kinematic,  ///< Still, or moved by its holder; others still meet it.
    Ghost,      ///< Moved by its holder, and meets nothing.
};

struct BodyClaim {
    PickupHolding reason = PickupHolding::Kept;
    BodyMode mode = BodyMode::AsIs;
    LayerMask excludeLayers;    ///< Passed through while the claim stands, whoever leads.
    std::optional<float> drag;  ///< In place of the set-up drag, while no stronger claim gives one.
    std::optional<float> angularDrag;
};

/// The one writer of a pickup's kinematic flag, excluded layers, drag and collision detection. A holder claims the
/// body, naming itself, the reason and what it needs, and releases it when it lets go; the claims resolve by
/// `PickupHolding`'s order, flag by flag: the strongest claim that says anything about a flag sets it, and the
/// excluded layers are those of every claim together with the set-up ones. A flag that no claim speaks for is given
/// back as it was set up: a rigid body dynamic, an articulation root as movable as it was before the first claim.
/// A rigid body that lay asleep, or that rests alone made still while it lay asleep, lies asleep again when a rest
/// ends, as it lay: woken, a body at rest on an edge or leaning would start to move for nothing that the player did.
class BodyArbiter {
public:
    /// The bodies that it writes, and what they were set up with.
    struct SetUp {
        Ref<RigidBody> rigidbody;
        Ref<ArticulationBody> articulation;                     ///< The root of the chain that a hand moves.
        const std::vector<Ref<Collider>>* colliders = nullptr;  ///< An articulation's, which carry its layers.
        float drag = 0;
        float angularDrag = 0.05f;
        LayerMask excludeLayers;
    };

    void Bind(SetUp setUp);

    /// `holder` is whatever claims, usually `this`: one claim each, a second one replacing the first.
    void Claim(const void* holder, const BodyClaim& claim);
    void Release(const void* holder);
    /// Ends the rests and writes every flag as the holds say: a body laid out again is free unless something holds it.
    void ReleaseRests();
    /// Writes every flag as the claims say onto a body that was just built in place of the one it had, which kept
    /// nothing of what was written to the old one: the claims stand, and what no claim speaks for is as set up.
    void Rebuilt();

    bool IsClaimed() const { return !_claims.empty(); }
    bool IsClaimedBy(const void* holder) const;
    /// Whether anything but a rest has it.
    bool IsHeld() const;
    bool Holds(PickupHolding reason) const;
    /// The strongest claim's reason.
    PickupHolding Holding() const;

private:
    struct Entry {
        const void* holder;
        BodyClaim claim;
    };
    static constexpr size_t MostClaimsAtOnce = 6;

    void ClearRests();
    /// With `asItLies`, a kinematic flag that no claim speaks for any longer is left until the holder lets go.
    /// `restEnds` when a rest has just been released.
    void Apply(bool force, bool asItLies, bool restEnds = false);
    const BodyClaim* Strongest(auto&& says) const;

    SetUp _setUp;
    std::vector<Entry> _claims;
    // What it wrote last, so that a flag nobody speaks for is given back once and then left alone.
    bool _ownsKinematic = false;
    bool _ownsDetection = false;
    bool _ownsLayers = false;
    bool _ownsDrag = false;
    bool _wasImmovable = false;
    bool _wasDetecting = true;
    /// A rest made it still while the physics had it asleep, and nothing has held it since.
    bool _stilledAsleep = false;
};

}  // namespace fernwick
