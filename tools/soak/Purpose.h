#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Random.h"
#include "game/core/Game.h"

namespace fernwick::soak {

class Bot;

/// Where a purpose stands after a few seconds of play.
enum class Progress { Going, Done, GivenUp };

/// Something that the bot sets out to do and carries through by input alone, as a player would: clean a mess, buy a
/// tool, knock a guest out. It is made afresh for each try, chooses what it goes for, and is then stepped a few seconds
/// at a time until it is done or given up. It may read the world to choose and to aim, as a player's eyes would.
class Purpose : public Object {
public:
    ~Purpose() override = default;

    /// False when there is nothing to do it with now (no mess left, no tool that it can pay for), and another is drawn.
    [[nodiscard]] virtual bool Choose(Bot& bot) = 0;
    /// A few seconds of play towards it.
    [[nodiscard]] virtual Progress Step(Bot& bot) = 0;
    /// Game seconds after which it is given up.
    virtual float Patience() const { return 120; }
    /// Where it is carried out, once chosen: of those not yet done, the bot takes up the nearest first rather than
    /// walk the club from end to end between them. Nothing for one done wherever the player stands, which takes its
    /// turn as if it lay across a room.
    virtual std::optional<Vec3> Where() const { return std::nullopt; }
};

/// Where a thing stands, for a purpose's `Where`.
inline std::optional<Vec3> PlaceOf(const Ref<SceneObject>& thing) {
    if (!thing) return std::nullopt;
    return thing->Position();
}
template <class T>
std::optional<Vec3> PlaceOf(const Ref<T>& component) {
    if (!component) return std::nullopt;
    return component->Owner().Position();
}

struct PurposeKind {
    std::string name;
    std::function<std::unique_ptr<Purpose>()> make;
    bool firstNightOnly = false;  ///< For what only a new player has to do, such as the boss's tutorial.
};

/// Every kind of purpose, by name.
std::span<const PurposeKind> PurposeKinds();

/// Registers a kind of purpose from its own file: `const RegisterPurpose<Clean> clean("clean");`
void AddPurposeKind(std::string name, std::function<std::unique_ptr<Purpose>()> make, bool firstNightOnly = false);

/// Forgets every other kind, to try a few alone. Throws if one of these names none.
void KeepOnlyPurposes(std::span<const std::string> names);

/// Forgets the kinds that only the first night has to do, for a run that opens on a later one.
void ForgetFirstNightPurposes();

/// Draws purposes at random, each once, with a weight that falls by a sixteenth with every time that it was done and
/// by half with every time that it was given up: those not yet done come first, so that a short run reaches them all,
/// and in a long one each takes its turn.
class PurposeDraw {
public:
    using Counts = std::map<std::string, int>;

    PurposeDraw(std::span<const PurposeKind> kinds, const Counts& done, const Counts& givenUp);
    /// Null once every kind has been drawn.
    const PurposeKind* Next(RandomGenerator& random);

private:
    std::vector<const PurposeKind*> _left;
    std::vector<float> _weights;
};

/// Marks a purpose that can be done only on a new player's first night.
struct FirstNightOnly {};

template <class T>
struct RegisterPurpose {
    explicit RegisterPurpose(std::string name) {
        AddPurposeKind(std::move(name), [] { return std::make_unique<T>(); });
    }
    RegisterPurpose(std::string name, FirstNightOnly) {
        AddPurposeKind(
            std::move(name), [] { return std::make_unique<T>(); }, true);
    }
};

}  // namespace fernwick::soak
