#include "play/support/Player.h"

#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/core/records/RecordService.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/dirt/Dirt.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/desktop/DesktopPlayerInputFacade.h"
#include "game/player/input/touch/DraggingInputs.h"
#include "game/player/input/touch/GameUserInterfaceFacade.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/throw/ThrowConfig.h"
#include "game/shop/tools/ToolItem.h"
#include "game/weapons/chairs/Chair.h"
#include "support/input/FakeInput.h"

namespace fernwick::test {
namespace {

using namespace engine::test::FakeInput;

/// A button's finger is `FirstButtonFinger` plus its verb.
enum FingerId { StickFinger, LookFinger, FirstButtonFinger };

/// Seconds for the HUD's buttons to appear.
constexpr float SettleTime = 0.4f;

void Step() { Engine::Current().Step(); }

Vec2 ScreenSize() { return Engine::Current().ScreenSize(); }

/// Where the look finger goes down: about the middle, clear of the HUD's buttons and of the stick's corner, where a
/// thumb takes hold of the stick, and where no marker or other button in the world is drawn, as a player puts a thumb
/// down on the open view to look round. A finger that comes down on a tool's marker close by takes the tool into the
/// hand. Put down beside a marker, the player finds its badge, still at the size it had from afar, over the whole
/// middle until it has shrunk away: he waits for that, as a player would.
Vec2 DragStart() {
    constexpr std::array Spots{Vec2(0.55f, 0.6f), Vec2(0.55f, 0.3f), Vec2(0.4f, 0.45f),
                               Vec2(0.65f, 0.4f), Vec2(0.45f, 0.7f), Vec2(0.45f, 0.25f)};
    constexpr float LongestWait = 0.5f;
    const Ref<DraggingInputs> touch = FindComponent<DraggingInputs>();
    if (!touch) return ScreenSize() * Spots[0];
    for (int frames = RoundToInt(LongestWait * Time::TargetFrameRate());; --frames) {
        for (const Vec2& spot : Spots) {
            if (!touch->FindTouchButton(ScreenSize() * spot)) return ScreenSize() * spot;
        }
        if (frames <= 0) return ScreenSize() * Spots[0];
        Step();
    }
}

Vec2 AnglesOf(Vec3 direction) { return {Yaw(direction), std::atan2(direction.y, Length(Flat(direction))) * RadToDeg}; }

/// The middle of what the object is made of: its first solid collider's, since a trigger only marks a spot (a
/// guest's teeth sit in front of its head bone), or else its place.
Vec3 MiddleOf(const SceneObject& object) {
    for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger()) return collider->WorldBounds().center;
    }
    return object.Position();
}

Vec2 PixelOf(const SceneObject& object) {
    if (!object.GetComponentInParent<Canvas>(Inactive::Include))
        return Camera::Main()->WorldToScreenPoint(MiddleOf(object));
    return Canvas::LocalToScreen(object, RectTransform::RectOf(object).Center());
}

float DiscRadius(const SceneObject& body, const AvoidanceAgent& agent) {
    return agent.Radius() + body.GetComponent<CharacterController>()->Radius();
}

/// Guests steer round one another but not round the player: one whose way runs through the player's spot walks into
/// it and stays there until the player moves.
bool IsTouching(const SceneObject& body, const AvoidanceAgent& agent) {
    constexpr float Margin = 0.1f;
    return FlatDistance(agent.Position(), body.Position()) <= DiscRadius(body, agent) + Margin;
}

/// Where those who stand still near the player keep it out of. A guest that lies on the floor or hangs from the hand
/// has its avoidance switched off and is in nobody's way: the one that the player carries always hangs ahead.
std::vector<NavDisc> InTheWay(const SceneObject& body) {
    constexpr float Range = 3;
    std::vector<NavDisc> discs;
    for (const Ref<AvoidanceAgent>& agent : FindComponents<AvoidanceAgent>()) {
        if (&agent->Owner() == &body || !agent->IsActiveAndEnabled() || agent->IsWalking() ||
            FlatDistance(agent->Position(), body.Position()) > Range)
            continue;
        discs.push_back({agent->Position(), DiscRadius(body, *agent)});
    }
    return discs;
}

/// Chairs that guests have knocked over near the player. The walkable ground runs on under a chair, which is not part
/// of the building, but a player cannot walk through one that lies on its back, legs up: a player goes round it.
std::vector<NavDisc> KnockedOverChairs(const SceneObject& body) {
    constexpr float Range = 3;
    constexpr float Upright = 0.7f;
    std::vector<NavDisc> discs;
    const float player = body.GetComponent<CharacterController>()->Radius();
    for (const Ref<Chair>& chair : FindComponents<Chair>()) {
        const SceneObject& object = chair->Owner();
        if (!chair->IsActiveAndEnabled() || Dot(object.Up(), Vector::Up) > Upright ||
            FlatDistance(object.Position(), body.Position()) > Range)
            continue;
        std::optional<Bounds> bounds;
        for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>()) {
            if (collider->IsTrigger()) continue;
            const Bounds each = collider->WorldBounds();
            if (!bounds) bounds = each;
            bounds->Encapsulate(each.Min());
            bounds->Encapsulate(each.Max());
        }
        if (bounds) discs.push_back({Flat(bounds->center), Length(Flat(bounds->extents)) + player});
    }
    return discs;
}

/// What a way round keeps out of, and what a player held up steps clear of first: whoever stands near, and the chairs
/// lying near. A chair that the player has shoved along before him lies against him, and a way round it from where he
/// stands starts inside it, where no way out but on through it, into the chair, is found.
std::vector<NavDisc> Obstacles(const SceneObject& body) {
    std::vector<NavDisc> discs = InTheWay(body);
    std::ranges::copy(KnockedOverChairs(body), std::back_inserter(discs));
    return discs;
}

/// Whether the way passes closer to somebody who stands than their disc lets it: none that keeps out of them all was
/// found.
bool EntersAny(std::span<const Vec3> way, std::span<const NavDisc> discs) {
    const auto enters = [&](Vec3 from, Vec3 to, const NavDisc& disc) {
        const Vec3 centre = Flat(disc.centre), start = Flat(from), step = Flat(to) - start;
        // One that the way starts in, it leaves: only its end counts.
        if (FlatDistance(start, centre) < disc.radius) return FlatDistance(to, centre) < disc.radius;
        const float along = IsZero(step) ? 0 : Clamp01(Dot(centre - start, step) / Dot(step, step));
        return FlatDistance(start + step * along, centre) < disc.radius;
    };
    for (size_t i = 1; i < way.size(); ++i) {
        for (const NavDisc& disc : discs) {
            if (enters(way[i - 1], way[i], disc)) return true;
        }
    }
    return false;
}

const GameUserInterfaceFacade& OnScreenControls() { return *FindComponent<GameUserInterfaceFacade>(Inactive::Include); }

/// Use and Hit are held with the left thumb, as a player who looks about while mopping or fighting holds them: the
/// right thumb's own Use or Hit would take the look along with it.
CustomButton& ButtonOf(Verb verb) {
    using Hud = GameUserInterfaceFacade;
    constexpr std::array buttons{&Hud::UseButtonLeft, &Hud::GrabButton, &Hud::HitButtonLeft, &Hud::ThrowButton,
                                 &Hud::JumpButton};
    return (OnScreenControls().*buttons[static_cast<size_t>(verb)])();
}

}  // namespace

Player::Player(InputMode mode) : _mode(mode) {
    if (const Ref<PlayerMovement> movement = FindComponent<PlayerMovement>()) _body = movement->Owner();
    if (mode == InputMode::Touch) Input::ForceTouchMode();
    Wait(SettleTime);
}

SceneObject& Player::Find(std::string_view name) {
    Ref<SceneObject> object = Scenes::Find(name);
    if (!object) object = Scenes::Find(fmt::format("**/{}", name));
    if (!object) throw std::out_of_range(fmt::format("The club has no \"{}\"", name));
    return *object;
}

Vec3 Player::EyePosition() const { return Camera::Main()->Owner().Position(); }

Vec2 Player::Gaze() const { return AnglesOf(Camera::Main()->Owner().Forward()); }

void Player::PlaceAt(Vec3 position, float heading) {
    _body->SetWorldPose({position, Euler(0, heading, 0)});
    Wait(0.1f);
}

void Player::Steer(Vec2 direction) {
    if (_mode == InputMode::KeyboardAndMouse) {
        constexpr float Threshold = 0.38f;
        Post(KeyEvent{Key::W, direction.y > Threshold});
        Post(KeyEvent{Key::S, direction.y < -Threshold});
        Post(KeyEvent{Key::D, direction.x > Threshold});
        Post(KeyEvent{Key::A, direction.x < -Threshold});
    } else if (!IsZero(direction)) {
        const Joystick& stick = OnScreenControls().MovementJoystick();
        if (!_thumbOrigin) FingerDown(StickFinger, *(_thumbOrigin = PixelOf(stick.Owner())));
        const float reach = stick.Range() * stick.GetComponentInParent<Canvas>()->PixelsPerUnit();
        FingerMove(StickFinger, *_thumbOrigin + direction * reach);
    } else if (_thumbOrigin) {
        FingerUp(StickFinger, *std::exchange(_thumbOrigin, std::nullopt));
    }
    Step();
}

bool Player::WalkTo(Vec3 place, float within) {
    constexpr int PatienceFrames = 45;
    constexpr float OffCourseDegrees = 4;
    const auto distance = [&] { return FlatDistance(Position(), place); };

    float nearest = Infinity;
    for (int waited = 0; distance() > within && waited < PatienceFrames; ++waited) {
        if (const float off = DeltaAngle(Gaze().x, Yaw(place - Position())); Abs(off) > OffCourseDegrees) {
            Steer({0, 0});
            Turn({off, 0});
        }
        Steer({0, 1});
        if (distance() < nearest - 0.01f) {
            nearest = distance();
            waited = 0;
        }
    }
    Steer({0, 0});
    return distance() <= within;
}

bool Player::WalkTo(std::string_view name, float within) { return WalkTo(MiddleOf(Find(name)), within); }

bool Player::WalkAlong(std::initializer_list<Vec3> places) {
    return std::ranges::all_of(places, [this](Vec3 place) { return WalkTo(place); });
}

bool Player::WalkNear(Vec3 place, float within) {
    // A guest on its last steps to a spot no longer shows that it walks, and may step into the way round it that the
    // player took: the way is looked for afresh a few times.
    constexpr int Tries = 4;
    NavPath path = Navigation::FindPath(Position(), Flat(place));
    // Held up on the way: one walking into the player is let by, and the way is looked for again round whoever
    // stands in it now, as a player would.
    // Where those who stand leave no way between them, the player waits a while for one to step aside.
    constexpr int SecondsToWait = 12;
    for (int attempt = 1; !Follow(path, place, within); ++attempt) {
        if (attempt == Tries) return false;
        LetWalkerBy();
        StepClear(place);
        // Round a chair lying in the way too, which the first way took no heed of.
        const auto wayRound = [&] { return Navigation::FindPathAround(Position(), Flat(place), Obstacles(*_body)); };
        path = wayRound();
        for (int waited = 0; waited < SecondsToWait && EntersAny(path.points, InTheWay(*_body)); ++waited) {
            Wait(1);
            StepClear(place);
            path = wayRound();
        }
    }
    return path.status != PathStatus::Failed;
}

void Player::LetWalkerBy() {
    bool walkerInTheWay = false;
    bool standerInTheWay = false;
    for (const Ref<AvoidanceAgent>& agent : FindComponents<AvoidanceAgent>()) {
        if (&agent->Owner() == &Body() || !agent->IsActiveAndEnabled() || !IsTouching(*_body, *agent)) continue;
        (agent->IsWalking() ? walkerInTheWay : standerInTheWay) = true;
    }
    if (!walkerInTheWay && !standerInTheWay) return;
    // Back the way the player came: out of a walker's path, and then a moment for it to pass; or out of the reach of
    // one who stands in the way, since a way round somebody begins outside it.
    Steer({0, -1});
    Wait(0.25f);
    Steer({0, 0});
    if (walkerInTheWay) Wait(1.5f);
}

void Player::StepClear(Vec3 goal) {
    constexpr std::array Rings{0.5f, 0.8f, 1.1f};
    constexpr int Directions = 16;
    constexpr float Detour = 1.2f;
    const Vec3 from = Flat(Position());
    const std::vector<NavDisc> discs = Obstacles(*_body);
    const auto inside = [](Vec3 point, const NavDisc& disc) { return FlatDistance(point, disc.centre) < disc.radius; };
    if (std::ranges::none_of(discs, [&](const NavDisc& disc) { return inside(from, disc); })) return;

    std::optional<Vec3> best;
    float bestScore = Infinity;
    for (const float ring : Rings) {
        for (int i = 0; i < Directions; ++i) {
            const float angle = 2 * Pi * float(i) / Directions;
            const Vec3 aim = from + Vec3(std::cos(angle), 0, std::sin(angle)) * ring;
            const std::optional<NavPoint> ground = Navigation::Nearest(aim, {.maxDistance = 0.5f});
            if (!ground || FlatDistance(ground->position, aim) > 0.1f) continue;
            const Vec3 spot = Flat(ground->position);
            // Clear of everybody, away from those it stands against and past nobody else, and no wall between.
            const auto blocks = [&](const NavDisc& disc) {
                if (inside(spot, disc)) return true;
                if (inside(from, disc)) return Dot(spot - from, from - Flat(disc.centre)) <= 0;
                const float along =
                    Clamp01(Dot(Flat(disc.centre) - from, spot - from) / Square(FlatDistance(spot, from)));
                return inside(from + (spot - from) * along, disc);
            };
            if (std::ranges::any_of(discs, blocks)) continue;
            const NavPath way = Navigation::FindPath(from, spot);
            if (way.Failed() || way.Length() > Detour * ring) continue;
            const float score = ring + FlatDistance(spot, Flat(goal));
            if (score < bestScore) {
                bestScore = score;
                best = spot;
            }
        }
    }
    if (best) static_cast<void>(WalkTo(*best));
}

bool Player::Follow(const NavPath& path, Vec3 place, float within) {
    constexpr float Corner = 0.25f;
    // A path starts on the walkable ground nearest the player, who may stand well off it: behind a rope, say, that
    // only a jump leads over.
    if (!path.points.empty() && FlatDistance(Position(), path.points[0]) > Corner && !WalkTo(path.points[0], Corner) &&
        !JumpTo(path.points[0], Corner))
        return false;
    for (size_t i = 1; i < path.points.size(); ++i) {
        const bool last = i + 1 == path.points.size();
        if (!WalkTo(path.points[i], last ? Max(Corner, within - FlatDistance(path.points[i], place)) : Corner))
            return false;
    }
    return true;
}

bool Player::JumpTo(Vec3 place, float within) {
    constexpr int Jumps = 2;
    // Long enough for a jump to come down again.
    constexpr float JumpSeconds = 0.6f;
    for (int jump = 0; jump < Jumps; ++jump) {
        Turn({DeltaAngle(Gaze().x, Yaw(place - Position())), 0});
        Steer({0, 1});
        Press(Verb::Jump);
        Wait(JumpSeconds);
        Steer({0, 0});
        if (WalkTo(place, within)) return true;
    }
    return false;
}

void Player::Turn(Vec2 degrees) {
    if (_mode == InputMode::Touch) return DragView(degrees);
    Post(MouseMoveEvent{.delta = degrees / FindComponent<DesktopPlayerInputFacade>()->DegreesPerPixel()});
    Step();
}

// A first short stroke is too long for a tap, and shows how far a pixel turns the view.
float Player::StartDrag(float rightwards, Vec2& finger) {
    const Vec2 start = finger;
    const float heading = Gaze().x;
    FingerDown(LookFinger, start);
    FingerMove(LookFinger, finger += Vec2(rightwards < 0 ? -30.0f : 30.0f, 0));
    Step();
    return DeltaAngle(heading, Gaze().x) / (finger.x - start.x);
}

void Player::DragView(Vec2 degrees) {
    const Vec2 start = DragStart();
    Vec2 finger = start;
    const float degreesPerPixel = StartDrag(degrees.x, finger);
    if (degreesPerPixel > 0) finger = start + degrees / degreesPerPixel;
    FingerMove(LookFinger, finger);
    Step();
    FingerUp(LookFinger, finger);
    Step();
}

Vec2 Player::TurnTowards(Vec3 point) const {
    const Vec2 turn = AnglesOf(point - EyePosition()) - Gaze();
    return {SignedDegrees(turn.x), turn.y};
}

void Player::LookAt(Vec3 point) {
    Turn(TurnTowards(point));
    // Whatever scans the middle of the screen gets to see the new view.
    Step();
}

void Player::LookAt(const SceneObject& object) { LookAt(MiddleOf(object)); }

bool Player::TrackUntil(const std::function<Vec3()>& point, const std::function<bool()>& done, float seconds) {
    const auto turn = [&] { return TurnTowards(point()); };
    const double end = Time::Real() + seconds;
    if (_mode == InputMode::KeyboardAndMouse) {
        const float degreesPerPixel = FindComponent<DesktopPlayerInputFacade>()->DegreesPerPixel();
        for (; !done(); Step()) {
            if (Time::Real() >= end) return false;
            Post(MouseMoveEvent{.delta = turn() / degreesPerPixel});
        }
        return true;
    }

    Vec2 finger = DragStart();
    const float degreesPerPixel = StartDrag(turn().x, finger);
    bool tracked = true;
    for (; degreesPerPixel > 0 && !done(); Step()) {
        if (Time::Real() >= end) {
            tracked = false;
            break;
        }
        finger += turn() / degreesPerPixel;
        FingerMove(LookFinger, finger);
    }
    FingerUp(LookFinger, finger);
    Step();
    return tracked && degreesPerPixel > 0;
}

Ref<SceneObject> Player::Aimed() {
    const auto& config = *Scenes::Services().TryResolve<RecordService>()->GetRecord<ThrowConfig>();
    const auto hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(ScreenSize() / 2.0f), config.LineOfSightDistance,
                                      config.LineOfSightMask);
    return hit ? Ref<SceneObject>(hit->collider->Owner()) : nullptr;
}

Ref<SceneObject> Player::ThrowAt(const std::function<Vec3()>& point) {
    Press(Verb::Throw);
    if (!TrackUntil(point, [] { return !Scenes::Services().TryResolve<IHeldItemProvider>()->IsHoldingAnything(); }))
        throw std::runtime_error("The throw never left the hand");
    return Aimed();
}

void Player::SweepLookOver(Vec3 center) {
    for (float forward : {-0.45f, -0.22f, 0.0f, 0.22f, 0.45f}) {
        for (float side = -0.5f; side < 0.55f; side += 0.2f) {
            LookAt(center + Vec3(side, 0, forward));
            Wait(0.04f);
        }
    }
}

void Player::PlaceToMop(const Dirt& stain) {
    constexpr float Reach = 1.05f;
    constexpr int Sides = 8;
    constexpr float EyeHeight = 1.6f;
    const Vec3 center = stain.Owner().Position();
    const auto clear = [&](Vec3 spot) {
        const std::optional<NavPoint> ground = Navigation::Nearest(spot, {.maxDistance = 0.5f});
        if (!ground || FlatDistance(ground->position, spot) > 0.1f) return false;
        const Vec3 target = center + Vec3(0, 0.02f, 0);
        const std::optional<RaycastHit> hit = Physics::Linecast(spot + Vec3(0, EyeHeight, 0), target);
        return !hit || Distance(hit->point, target) < 0.1f;
    };
    Vec3 spot = center + Vec3(0, 0, -Reach);
    for (int side = 0; side < Sides && !clear(spot); ++side) {
        // The sides next to the south first, one on either hand in turn, and the north last.
        const float heading = 180 + 360.0f * float((side + 2) / 2) / Sides * (side % 2 ? 1 : -1);
        spot = center + Vec3(std::sin(heading * DegToRad), 0, std::cos(heading * DegToRad)) * Reach;
    }
    PlaceAt(Flat(spot) + Vec3(0, center.y, 0), Yaw(center - spot));
}

void Player::Mop(Dirt& stain) {
    const Vec3 center = stain.Owner().Position();
    LookAt(center);
    // A chair that a guest knocked over onto it, or a bottle, is taken up and let fall behind first.
    if (const Ref<SceneObject> inTheWay = Scenes::Services().TryResolve<ItemFinderService>()->LookAtObject()) {
        Press(Verb::Grab);
        Wait(0.5f);
        Turn({180, 40});
        Press(Verb::Grab);
        Wait(0.5f);
        LookAt(center);
    }
    Hold(Verb::Use);
    // Long enough for the mop to come into the hand.
    Wait(0.4f);
    for (int pass = 0; pass < 4 && !stain.IsCleared(); ++pass) SweepLookOver(center);
    Release(Verb::Use);
}

Ref<PickupPoolingItem> Player::HeldItem() {
    return Scenes::Services().TryResolve<IHeldItemProvider>()->TryGetHeldComponent<PickupPoolingItem>();
}

std::string Player::HeldType() {
    const Ref<PickupPoolingItem> held = HeldItem();
    return held ? std::string(held->ItemType().Name()) : "";
}

void Player::Press(Verb verb) {
    Hold(verb);
    Release(verb);
}

void Player::Hold(Verb verb) { SetButton(verb, true); }

void Player::Release(Verb verb) { SetButton(verb, false); }

void Player::SetButton(Verb verb, bool down) {
    const int index = static_cast<int>(verb);
    if (_mode == InputMode::Touch) {
        const FingerPhase phase = down ? FingerPhase::Down : FingerPhase::Up;
        Post(FingerEvent{FirstButtonFinger + index, phase, PixelOf(ButtonOf(verb).Owner())});
    } else if (verb == Verb::Use) {
        Post(MouseButtonEvent{MouseButton::Left, down, ScreenSize() / 2.0f});
    } else {
        Post(KeyEvent{std::array{Key::None, Key::E, Key::Q, Key::F, Key::Space}[index], down});
    }
    Step();
}

void Player::PressKey(Key key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void Player::Tap(Vec2 pixel) {
    for (const bool down : {true, false}) {
        if (_mode == InputMode::Touch) {
            Post(FingerEvent{LookFinger, down ? FingerPhase::Down : FingerPhase::Up, pixel});
        } else {
            Post(MouseButtonEvent{MouseButton::Left, down, pixel});
        }
        Step();
    }
}

void Player::Tap(const SceneObject& object) { Tap(PixelOf(object)); }

void Player::HoldFinger(const SceneObject& object) { HoldFinger(PixelOf(object)); }

void Player::HoldFinger(Vec2 pixel) {
    _heldFinger = pixel;
    PostPointer(FingerPhase::Down, {});
}

void Player::MoveFinger(Vec2 pixels) {
    *_heldFinger += pixels;
    PostPointer(FingerPhase::Move, pixels);
}

void Player::DragFinger(Vec2 pixels, float seconds) {
    const int frames = std::max(1, RoundToInt(seconds * Time::TargetFrameRate()));
    const Vec2 from = *_heldFinger;
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 last = *_heldFinger;
        _heldFinger = from + pixels * (float(frame) / float(frames));
        PostPointer(FingerPhase::Move, *_heldFinger - last);
    }
}

void Player::LiftFinger() {
    PostPointer(FingerPhase::Up, {});
    _heldFinger.reset();
}

void Player::PostPointer(FingerPhase phase, Vec2 moved) {
    const Vec2 pixel = *_heldFinger;
    if (_mode == InputMode::Touch) {
        Post(FingerEvent{LookFinger, phase, pixel});
    } else if (phase == FingerPhase::Move) {
        Post(MouseMoveEvent{.position = pixel, .delta = moved});
    } else {
        Post(MouseButtonEvent{MouseButton::Left, phase == FingerPhase::Down, pixel});
    }
    Step();
}

void Player::Wait(float seconds) {
    for (int frames = RoundToInt(seconds * Time::TargetFrameRate()); frames > 0; --frames) Step();
}

bool Player::WaitUntil(const std::function<bool()>& condition, float seconds) {
    for (const double end = Time::Real() + seconds; !condition(); Step()) {
        if (Time::Real() >= end) return false;
    }
    return true;
}

Bitmap Player::TakePicture(std::string_view name) {
    Bitmap picture = Rendering::Screenshot();
    if (const char* folder = std::getenv("FERNWICK_PICTURES")) {
        picture.SavePng(std::filesystem::path(folder) / fmt::format("{}.png", name));
    }
    return picture;
}

SceneObject& Player::TakeFromShop(std::string_view tool) {
    SceneObject& slot = Find(fmt::format("Shop/{}", tool));
    slot.GetComponent<ToolItem>()->GrantUnlock();
    const Vec3 place = slot.Position();
    PlaceAt({place.x, 0, place.z + 1.2f}, 180);
    LookAt(*slot.Find("Tool"));
    Wait(0.2f);
    Press(Verb::Grab);
    Wait(0.5f);
    const Ref<PickupPoolingItem> held = HeldItem();
    if (!held) throw std::runtime_error(fmt::format("The shop handed out no {}", tool));
    return held->Owner();
}

}  // namespace fernwick::test
