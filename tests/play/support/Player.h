#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/texture/Bitmap.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"

namespace fernwick {
class Dirt;
class PickupPoolingItem;
}  // namespace fernwick

namespace fernwick::test {

enum class Verb { Use, Grab, Hit, Throw, Jump };

/// Plays the loaded club with fingers, or with keyboard and mouse, sending only what a window would. Every action runs
/// the frames that it takes. Objects are named by their path, or by any tail of it: "Bar/Till".
class Player {
public:
    /// Where the club is open, in the player's body; elsewhere, as on the title screen, only with fingers or mouse.
    explicit Player(InputMode mode);

    /// Throws when there is no such object.
    static SceneObject& Find(std::string_view name);

    InputMode Mode() const { return _mode; }
    SceneObject& Body() const { return *_body; }
    /// False once the club that it was made in has been unloaded, and its body with it.
    bool HasBody() const { return bool(_body); }
    /// Of the feet.
    Vec3 Position() const { return _body->Position(); }
    Vec3 EyePosition() const;
    /// Degrees: the heading from +Z towards +X, and the angle above the horizon.
    Vec2 Gaze() const;

    /// For set-up only: it does not go through input.
    void PlaceAt(Vec3 position, float heading = 0);

    /// Holds the stick or the keys: x is to the right and y forward. Zero lets go.
    void Steer(Vec2 direction);
    /// In a straight line. False if the player is stuck on the way.
    [[nodiscard]] bool WalkTo(Vec3 place, float within = 0.15f);
    [[nodiscard]] bool WalkTo(std::string_view name, float within = 1.2f);
    [[nodiscard]] bool WalkAlong(std::initializer_list<Vec3> places);
    /// To within `within` of the place, along the walkable ground as a player finds the way: round the furniture,
    /// round whoever stands in the way, and letting by whoever walks into the player. False if the player is stuck on
    /// the way or there is no way.
    [[nodiscard]] bool WalkNear(Vec3 place, float within);

    /// Degrees to the right and up.
    void Turn(Vec2 degrees);
    void LookAt(Vec3 point);
    /// At the middle of its first collider or, failing that, at its origin.
    void LookAt(const SceneObject& object);
    void LookAt(std::string_view name) { LookAt(Find(name)); }
    /// Keeps the crosshair on a point that moves, correcting the aim every frame as a player's finger or mouse follows
    /// a face, until `done` holds. With a finger, it stays down throughout, so that nothing reads as a tap. False if
    /// `done` still does not hold after `seconds`.
    [[nodiscard]] bool TrackUntil(const std::function<Vec3()>& point, const std::function<bool()>& done,
                                  float seconds = 2);
    /// What the middle of the screen shows as a throw aims: the nearest thing that it can be aimed at, within its
    /// reach.
    static Ref<SceneObject> Aimed();
    /// Throws what the hand holds while the crosshair follows a point that moves, as a player aims at a face, until it
    /// has left the hand; then gives what the crosshair was on. Throws if it is still in the hand after two seconds.
    Ref<SceneObject> ThrowAt(const std::function<Vec3()>& point);
    /// Back and forth over the floor round `center`, row by row from south to north: a metre across and 0.9 m deep,
    /// a look every 0.04 s. With Use held, that is how a player wipes a stain.
    void SweepLookOver(Vec3 center);
    /// Looks at a stain within reach and wipes it with Use held, sweep after sweep, until it is clean or four sweeps
    /// have passed over it. Whatever lies on it is first taken up and let fall behind.
    void Mop(Dirt& stain);
    /// For set-up: a step and a pole's length off the stain, facing it, south of it where the floor there is free
    /// and nothing stands between the eyes and the stain, or else on the first side round it where that holds.
    void PlaceToMop(const Dirt& stain);

    /// What the hand holds of the pickup pool, if anything.
    static Ref<PickupPoolingItem> HeldItem();
    /// Its pool type's name, or "" for an empty hand.
    static std::string HeldType();

    /// A tool from the shop in the janitor's room, unlocked first as a set-up step, and taken with the grab button.
    /// The copy that is now in the hand.
    SceneObject& TakeFromShop(std::string_view tool);

    void Press(Verb verb);
    void Hold(Verb verb);
    void Release(Verb verb);
    void PressKey(Key key);

    /// With a finger, or with the mouse, which must be free.
    void Tap(Vec2 pixel);
    /// Where an object shows, be it on a canvas or in the world.
    void Tap(const SceneObject& object);
    void Tap(std::string_view name) { Tap(Find(name)); }
    /// Puts a finger down where the object shows and keeps it there, or lifts it. With keyboard and mouse, the finger
    /// is the left mouse button, and the mouse must be free.
    void HoldFinger(const SceneObject& object);
    /// Puts a finger down on that pixel and keeps it there.
    void HoldFinger(Vec2 pixel);
    /// Moves the held finger that many pixels, over one frame.
    void MoveFinger(Vec2 pixels);
    /// Moves the finger that is held down by this many pixels, evenly over `seconds` of frames.
    void DragFinger(Vec2 pixels, float seconds);
    void LiftFinger();

    /// Real seconds, so both also end in a pause.
    void Wait(float seconds);
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = 10);

    /// The screen with its HUD. With FERNWICK_PICTURES set to a folder, it is saved there as NAME.png.
    static Bitmap TakePicture(std::string_view name);

private:
    bool Follow(const NavPath& path, Vec3 place, float within);
    /// In a straight line, jumping over whatever low thing is in the way. False if the player is still short of it.
    bool JumpTo(Vec3 place, float within);
    /// Steps back out of the way of whoever walks into the player, or from whoever stands against it, if anybody does.
    void LetWalkerBy();
    /// Boxed in by guests who stand against the player, or by chairs lying against it, steps out to the free spot
    /// nearest the way to `goal`, since a way round them begins outside them all.
    void StepClear(Vec3 goal);
    void SetButton(Verb verb, bool down);
    /// The held finger, or the left mouse button, down, up or moved by `moved` pixels to where it now is.
    void PostPointer(FingerPhase phase, Vec2 moved);
    void DragView(Vec2 degrees);
    /// Puts the look finger down at `finger` and strokes it a little to the right, or to the left; gives how many
    /// degrees a pixel turned the view, and moves `finger` to where it is.
    float StartDrag(float rightwards, Vec2& finger);
    /// Degrees to the right and up from the gaze to the point.
    Vec2 TurnTowards(Vec3 point) const;

    InputMode _mode;
    Ref<SceneObject> _body;
    std::optional<Vec2> _thumbOrigin;
    std::optional<Vec2> _heldFinger;
};

}  // namespace fernwick::test
