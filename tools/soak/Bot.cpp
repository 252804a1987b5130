#include "soak/Bot.h"

#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/core/records/RecordService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/minigames/events/ScriptedEvent.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/player/world/WorldButton.h"
#include "game/player/zones/ZoneInteractionBase.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/publisher/Orsway.h"
#include "game/quests/reward/RateUsCanvas.h"
#include "game/quests/reward/RewardPopup.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick::soak {
namespace {

using test::Verb;

constexpr std::array Verbs{Verb::Use, Verb::Grab, Verb::Hit, Verb::Throw, Verb::Jump};
/// Metres from a thing at which the bot stops.
constexpr float Reach = 1.1f;

bool IsHolding() { return FindComponent<HandsGrabber>()->IsGrabbed(); }

int Count(const std::map<std::string, int>& counts, const std::string& name) {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

Bot::Bot(InputMode mode, RandomGenerator& random, Tally& tally) : _player(mode), _random(random), _tally(tally) {
    if (!_player.WaitUntil(Navigation::GetMesh)) throw std::runtime_error("The club has no navigation mesh");
    Scenes::Services().Resolve<IncomeLogic>()->OnCashedOut.Add(this, &Bot::OnCashedOut);
    FrameLoop::Insert(Phase::EndRender, "Soak.Look", this, &Bot::Look);
}

// The club is played without a window, but a player sees it as he goes, and the graphics driver builds what each thing
// is drawn with, and keeps it, the first time that it is drawn: a small picture of the view now and then has it do so
// here when it would in the game, and not all at once when something first takes a picture, as the instant camera does.
void Bot::Look() {
    constexpr double Seconds = 5;
    if (Time::Real() < _nextLook) return;
    _nextLook = Time::Real() + Seconds;
    if (const Ref<Camera> camera = Camera::Main()) static_cast<void>(Rendering::Picture(*camera, {160, 90}));
}

void Bot::DoSomething() {
    TakeShownPay();
    const std::span<const PurposeKind> kinds = PurposeKinds();
    // While some purpose has never been done, most of the time goes to purposes, so that a short run reaches them all.
    const bool undone =
        std::ranges::any_of(kinds, [&](const PurposeKind& kind) { return !_tally.done.contains(kind.name); });
    if (!kinds.empty() && _random.Chance(undone ? 0.9f : 0.5f)) return PursueSomething(kinds);
    const float draw = _random.Value();
    if (draw < 0.65f) return Visit<Pickup>();
    if (draw < 0.72f) return Visit<WorldButton>();
    if (draw < 0.79f) return Visit<SocketBase>();
    if (draw < 0.95f) return Fidget();
    Pause();
}

void Bot::PursueSomething(std::span<const PurposeKind> kinds) {
    if (PursueNearestUndone(kinds)) return;
    // One that has nothing to do it with now gives way to another.
    PurposeDraw draw(kinds, _tally.done, _tally.givenUp);
    while (const PurposeKind* kind = draw.Next(_random)) {
        if (Pursue(*kind)) return;
    }
}

float Bot::WayTo(std::optional<Vec3> place) const {
    // One that needs no walk, as the settings, would otherwise always come first, and leaving for the title screen
    // would end the first minute of every run: it waits its turn as if it lay across a room.
    constexpr float AcrossARoom = 12;
    if (!place) return AcrossARoom;
    const Vec3 feet = _player.Position();
    const NavPath way = Navigation::FindPath(feet, *place);
    // A gadget on a shelf lies off the ground, a step or so from where the way ends.
    if (way.Failed()) return 2 * Distance(feet, *place);
    return way.Length() + Distance(way.points.back(), *place);
}

// A player with a list of things to try goes to the nearest first, not to one at the far end of the club and back.
// One given up is put off as if it lay twice as far for each time, so that another is tried before it again.
bool Bot::PursueNearestUndone(std::span<const PurposeKind> kinds) {
    // Added to every walk, so that one given up that lies where the player stands is still put off behind another a
    // few steps away.
    constexpr float Start = 3;
    constexpr int MostPuttingsOff = 10;
    const PurposeKind* nearestKind = nullptr;
    std::unique_ptr<Purpose> nearest;
    float nearestWay = 0;
    for (const PurposeKind& kind : kinds) {
        if (Count(_tally.done, kind.name) > 0) continue;
        std::unique_ptr<Purpose> purpose = kind.make();
        if (!purpose->Choose(*this)) continue;
        const float way = (Start + WayTo(purpose->Where())) *
                          std::ldexp(1.0f, Min(Count(_tally.givenUp, kind.name), MostPuttingsOff));
        if (nearest && way >= nearestWay) continue;
        nearestKind = &kind;
        nearest = std::move(purpose);
        nearestWay = way;
    }
    if (!nearest) return false;
    Carry(*nearestKind, *nearest);
    return true;
}

bool Bot::Pursue(const PurposeKind& kind) {
    const std::unique_ptr<Purpose> purpose = kind.make();
    if (!purpose->Choose(*this)) return false;
    Carry(kind, *purpose);
    return true;
}

void Bot::Carry(const PurposeKind& kind, Purpose& purpose) {
    // A second walk that found no way there, each after several tries round whoever stood in it: the way is shut for
    // now, and another purpose is better than a third.
    constexpr int MostFailedWalks = 2;
    // Steps that found nothing to do, not even to walk or wait, such as taking a bottle when none lies within reach:
    // the game's time stands still meanwhile, and the purpose's patience would never run out.
    constexpr int MostIdleSteps = 3;
    _failedWalks = 0;
    int idleSteps = 0;
    const double patience = Time::Real() + purpose.Patience();
    while (!IsCutShort()) {
        TakeShownPay();
        const double start = Time::Real();
        const Progress progress = purpose.Step(*this);
        if (Time::Real() - start > _tally.longestStep) {
            _tally.longestStep = Time::Real() - start;
            _tally.longestStepOf = kind.name;
        }
        idleSteps = Time::Real() == start ? idleSteps + 1 : 0;
        // One that quits is counted once the game has started again with what it saw.
        if (_quitting) return;
        if (progress == Progress::Done) {
            ++_tally.done[kind.name];
            return;
        }
        if (progress == Progress::GivenUp || Time::Real() >= patience || _failedWalks >= MostFailedWalks ||
            idleSteps >= MostIdleSteps) {
            ++_tally.givenUp[kind.name];
            static_cast<void>(LeaveSetPiece());
            return;
        }
    }
    // Cut short by the end of the run: a game that it was playing lets the player go first.
    static_cast<void>(LeaveSetPiece());
}

Ending Bot::PlayUntil(double evening, double end) {
    return UnlessKnockedOut([&] {
        _until = evening;
        _end = Max(evening, end);
        while (!IsOver()) DoSomething();
    });
}

Ending Bot::EndDay(double end) {
    return UnlessKnockedOut([&] {
        // With no way to the board, the evening goes on for a while before the next try, as it would for a player.
        constexpr double PlayOnSeconds = 60;
        // A purpose played on meanwhile may have left for the title screen, where there is no board to walk to.
        _end = end;
        while (!_quitting && !CashOut() && Time::Real() < end) {
            _until = Min(end, Time::Real() + PlayOnSeconds);
            while (!IsOver()) DoSomething();
        }
    });
}

template <class Play>
Ending Bot::UnlessKnockedOut(Play&& play) {
    try {
        play();
        return _quitting ? Ending::Quit : Ending::Evening;
    } catch (const MissingReference&) {
        // A fault of its own, unless the player's body went with the club that the knockout unloaded.
        if (_player.HasBody() || _quitting) throw;
    }
    ++_tally.knockouts;
    if (!_player.WaitUntil([] { return Scenes::ActiveName() == "MainScene" && FindComponent<PlayerMovement>(); }, 20)) {
        throw std::runtime_error("The club did not open again after the player was knocked out");
    }
    return Ending::KnockedOut;
}

// A quest that something else finished shows its pay on a card that stops the game until it is taken, as the barman's
// clean bar does when a stain wiped for the board was his. The question whether the player likes the club, which
// comes once after the cake is brought, stops it too, and is put off as most players would.
void Bot::TakeShownPay() {
    if (const Ref<RewardPopup> card = FindComponent<RewardPopup>(); card && card->IsShowing()) {
        _player.Wait(0.6f);
        _player.Tap("Quests/Reward/Dialog/Card/Collect");
        static_cast<void>(_player.WaitUntil([&] { return !card->IsShowing(); }, 3));
    }
    const Ref<RateUsCanvas> question = FindComponent<RateUsCanvas>();
    const Ref<SceneObject> dialog = question ? question->Owner().Find("Dialog") : nullptr;
    if (dialog && dialog->IsActive()) {
        _player.Wait(0.6f);
        _player.Tap(*dialog->Find(_random.Chance(0.5f) ? "Card/No" : "Card/Close"));
        static_cast<void>(_player.WaitUntil([&] { return !dialog->IsActive(); }, 3));
    }
    static_cast<void>(AnswerTheMicrophone());
}

bool Bot::AnswerTheMicrophone() {
    const Ref<MicrophoneLogic> microphone = FindComponent<MicrophoneLogic>();
    const Ref<SceneObject> dialog = microphone ? microphone->Owner().Find("Permission") : nullptr;
    const auto asking = [&] { return dialog && dialog->GetComponent<CanvasGroup>()->BlocksRaycasts(); };
    if (!asking()) return true;
    Answer(*dialog->Find(_random.Chance(0.5f) ? "Card/Yes" : "Card/No"));
    _player.Wait(0.3f);
    if (!asking()) return true;
    Log::Error("The microphone's question did not close");
    return false;
}

bool Bot::WalkNear(Vec3 place, float within) {
    TakeShownPay();
    ++_tally.walks;
    if (_player.WalkNear(place, within)) {
        ++_tally.arrivals;
        return true;
    }
    _failedWalks += _walkDepth == 0;
    CheckCanMove();
    return false;
}

namespace {

/// The middle of the thing's first solid collider, or its place.
Vec3 MiddleOf(const SceneObject& thing) {
    for (const Ref<Collider>& collider : thing.GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger()) return collider->WorldBounds().center;
    }
    return thing.Position();
}

/// Its middle, its own origin, and points from low to high on all its solid colliders: where a player aims at
/// whatever of it shows.
std::vector<Vec3> AimsAt(const SceneObject& thing) {
    const Vec3 middle = MiddleOf(thing);
    std::optional<Bounds> whole;
    for (const Ref<Collider>& collider : thing.GetComponentsInChildren<Collider>()) {
        if (collider->IsTrigger()) continue;
        if (whole) {
            whole->Encapsulate(collider->WorldBounds());
        } else {
            whole = collider->WorldBounds();
        }
    }
    std::vector<Vec3> aims{middle, thing.Position()};
    if (!whole) return aims;
    for (const float share : {-0.8f, -0.4f, 0.4f, 0.8f})
        aims.push_back(whole->center + Vec3(0, whole->extents.y * share, 0));
    return aims;
}

/// A place to stand at, and where to come up to it from.
struct Stand {
    Vec3 spot;
    Vec3 from;
    float way = 0;  ///< Metres to walk to `from`.
};

}  // namespace

bool Bot::WalkInReachOf(const SceneObject& thing) {
    ++_walkDepth;
    const bool reached = StepUpTo(thing);
    --_walkDepth;
    _failedWalks += !reached && _walkDepth == 0;
    return reached;
}

bool Bot::StepUpTo(const SceneObject& thing) {
    // Short of the finder's two metres, so that a little sway of the view still leaves it in reach; further out, and
    // nearer the finder's limit, only for what shows from nowhere nearer, such as a low case under a high one.
    constexpr float Reach = 1.75f;
    constexpr float FarReach = 1.92f;
    constexpr std::array Rings{0.6f, 0.85f, 1.1f, 1.35f, 1.6f};
    constexpr size_t NearRings = 4;
    constexpr int Sides = 16;
    constexpr float RunUp = 0.7f;
    constexpr int Tries = 3;
    const Vec3 middle = MiddleOf(thing);
    const std::vector<Vec3> aims = AimsAt(thing);
    const Vec3 feet = _player.Position();
    const std::optional<NavPoint> under = Navigation::Nearest(middle, {.maxDistance = 0.3f});
    const std::optional<NavPoint> here = Navigation::Nearest(feet, {.maxDistance = 1.0f});
    // On the floor itself, the walk there is the way to it.
    if (!here || (under && Abs(under->position.y - middle.y) < 0.6f)) return WalkNear(middle, Reach - 0.75f);

    const float eye = _player.EyePosition().y - feet.y;
    const float radius = _player.Body().GetComponent<CharacterController>()->Radius();
    const QueryFilter solid(LayerMask::Of({"Default", "Doors", "Pickups", "Sockets", "Socketed"}), Triggers::Ignore);
    const QueryFilter sight(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
    const QueryFilter grips(
        Scenes::Services().Resolve<RecordService>()->GetRecord<MobileInteractableFinderConfig>()->gripLayerMask);
    std::array<Ref<Collider>, 8> found;
    const auto room = [&](Vec3 at) {
        const Vec3 low = at + Vec3(0, 0.35f + radius, 0), high = at + Vec3(0, 1.6f, 0);
        const int count = Physics::OverlapCapsule(low, high, radius, found, solid);
        return std::ranges::all_of(std::span(found).first(count), [&](const Ref<Collider>& collider) {
            return !collider || collider->Owner().IsChildOf(thing);
        });
    };
    // Nor where somebody stands, or on the way in past them.
    std::vector<NavDisc> people;
    for (const Ref<AvoidanceAgent>& agent : FindComponents<AvoidanceAgent>()) {
        if (&agent->Owner() == &_player.Body() || !agent->IsActiveAndEnabled()) continue;
        people.push_back({Flat(agent->Position()), agent->Radius() + radius + 0.05f});
    }
    const auto clearOfPeople = [&](Vec3 from, Vec3 to) {
        return std::ranges::none_of(people, [&](const NavDisc& disc) {
            const Vec3 start = Flat(from), step = Flat(to) - start;
            const float along = IsZero(step) ? 0 : Clamp01(Dot(disc.centre - start, step) / Dot(step, step));
            return FlatDistance(start + step * along, disc.centre) < disc.radius;
        });
    };
    const auto onGround = [&](Vec3 aim) -> std::optional<Vec3> {
        const std::optional<NavPoint> ground = Navigation::Nearest(aim, {.maxDistance = 0.5f});
        if (!ground || ground->region != here->region || FlatDistance(ground->position, aim) > 0.1f) return {};
        return ground->position;
    };

    std::vector<Stand> stands;
    for (size_t ringIndex = 0; ringIndex < Rings.size() && !(ringIndex == NearRings && !stands.empty()); ++ringIndex) {
        const float ring = Rings[ringIndex];
        const float reach = ringIndex < NearRings ? Reach : FarReach;
        for (int side = 0; side < Sides; ++side) {
            const float angle = 2 * Pi * float(side) / Sides;
            const Vec3 away(std::cos(angle), 0, std::sin(angle));
            const std::optional<Vec3> spot = onGround(Flat(middle) + away * ring + Vec3(0, feet.y, 0));
            if (!spot || Distance(*spot + Vec3(0, eye, 0), middle) > reach || !room(*spot)) continue;
            // Some of it in sight, as a player sees the lower half of what stands under a shelf and aims there: two
            // points of it at least, so that a step's sway still leaves one in sight.
            const Vec3 eyes = *spot + Vec3(0, eye, 0);
            const bool seen =
                std::ranges::count_if(aims, [&](Vec3 aim) {
                    const std::optional<RaycastHit> hidden = Physics::Linecast(eyes, aim, sight);
                    if (hidden && !hidden->collider->Owner().IsChildOf(thing)) return false;
                    // Nor anything else for the hand on the way, such as what lies in the case above.
                    const float far = Distance(eyes, aim);
                    const std::optional<RaycastHit> first = Physics::Raycast({eyes, (aim - eyes) / far}, far, grips);
                    return !first || first->collider->Owner().IsChildOf(thing);
                }) >= 2;
            if (!seen) continue;
            // Come up to it straight from the open floor behind, which nothing stands in.
            const std::optional<Vec3> from = onGround(*spot + away * RunUp);
            if (!from || !room(*from) || !clearOfPeople(*from, *spot)) continue;
            const Vec3 low = *from + Vec3(0, 0.35f + radius, 0);
            if (Physics::CapsuleCast(low, low + Vec3(0, 1.6f - 0.35f - radius, 0), radius, -away, RunUp, solid)) {
                continue;
            }
            const NavPath way = Navigation::FindPath(feet, *from);
            if (way.Failed()) continue;
            stands.push_back({*spot, *from, way.Length()});
        }
    }
    if (stands.empty()) return WalkNear(middle, 1.0f);
    std::ranges::sort(stands, {}, &Stand::way);
    for (size_t i = 0; i < stands.size() && i < Tries; ++i) {
        if (FlatDistance(_player.Position(), stands[i].spot) > 0.2f &&
            (!WalkNear(stands[i].from, 0.25f) || !_player.WalkTo(stands[i].spot, 0.15f)))
            continue;
        return true;
    }
    return false;
}

// The thing may go while the bot looks, broken or put away by somebody else.
bool Bot::LookUntilFound(const Ref<SceneObject>& thing) {
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    // At rest first, after the last step of the walk.
    _player.Wait(0.2f);
    if (!thing) return false;
    for (const Vec3& aim : AimsAt(*thing)) {
        _player.LookAt(aim);
        _player.Wait(0.1f);
        if (!thing) return false;
        const Ref<SceneObject> found = finder.LookAtObject();
        if (found && (found->IsChildOf(*thing) || thing->IsChildOf(*found))) return true;
    }
    return false;
}

void Bot::EmptyHand() {
    if (IsHolding()) _player.Press(Verb::Throw);
}

void Bot::Quit(Kept kept) {
    _kept = kept;
    _quitting = true;
}

void Bot::FinishFirstNight() {
    for (const PurposeKind& kind : PurposeKinds()) {
        if (!kind.firstNightOnly || _cashedOut || _quitting) continue;
        _until = Time::Real() + 600;
        Pursue(kind);
    }
}

bool Bot::EarnSomething() {
    const PurposeKind* clean = nullptr;
    for (const PurposeKind& kind : PurposeKinds()) {
        if (kind.name == "clean") clean = &kind;
    }
    const IncomeLogic& income = *Scenes::Services().Resolve<IncomeLogic>();
    for (int tries = 0; clean && tries < 3 && income.TotalPendingIncome() == 0 && !_quitting; ++tries) {
        _until = Time::Real() + 180;
        Pursue(*clean);
    }
    return income.TotalPendingIncome() > 0;
}

bool Bot::CashOut() {
    constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};
    // On the first night CASH OUT waits for the boss's last quest, which may itself be the cash-out.
    FinishFirstNight();
    // An empty board cannot be cashed out: the night's pay is earned first.
    if (!_cashedOut && !EarnSomething()) {
        Log::Warning("Nothing to cash out: no mess that the player could clean paid");
        return false;
    }
    bool pressed = _cashedOut;
    for (int attempt = 0; attempt < 8 && !_cashedOut; ++attempt) {
        EmptyHand();
        if (_player.WalkNear(BeforeTheBoard, Reach) && _player.WalkTo(BeforeTheBoard)) {
            _player.LookAt("Switch/CashOut");
            _player.Press(Verb::Grab);
            pressed = true;
        } else {
            CheckCanMove();
        }
    }
    if (!pressed) {
        ++_tally.stuck;
        Log::Warning("The player found no way to the board from {:.2f}", _player.Position());
        return false;
    }
    const Ref<SceneObject> body = _player.Body();
    if (!_player.WaitUntil([&] { return !body && Scenes::ActiveName() == "MainScene"; }, 20)) {
        throw std::runtime_error("The next day did not come");
    }
    return true;
}

template <class T>
void Bot::Visit() {
    const auto things = FindComponents<T>();
    if (things.empty()) return;
    const Ref<SceneObject> thing = NearestOfAFew(things, [this](const auto& other) {
                                       return Distance(other->Owner().Position(), _player.Position());
                                   })->Owner();
    static_cast<void>(WalkNear(thing->Position(), Reach));
    Handle(thing);
}

// A chair in the way is no fault; having no way out is. Every way round is tried, from a side drawn at random, so that
// a narrow gap is found: three guests standing at the bar can leave a player one way out as wide as a sixth of a turn.
void Bot::CheckCanMove() {
    if (LeaveSetPiece()) return;
    const Vec3 start = _player.Position();
    const Vec2 first = _random.OnUnitCircle();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Eight sides walking, then the eight between them jumping.
        _player.Steer(Rotated(first, float(attempt % 8) * 45.0f + float(attempt / 8) * 22.5f));
        if (attempt >= 8) _player.Press(Verb::Jump);
        _player.Wait(0.5f);
        _player.Steer({0, 0});
        if (FlatDistance(start, _player.Position()) > 0.5f) return;
    }
    ++_tally.stuck;
    Log::Warning("The player is stuck at {:.2f}", start);
}

// A visit may start a mini game, which keeps the player where it plays; a player who wants to walk off leaves it
// through its panel's exit first.
bool Bot::LeaveSetPiece() {
    for (const Ref<ScriptedEvent>& event : FindComponents<ScriptedEvent>()) {
        if (!event || !event->IsPlaying()) continue;
        const Ref<SceneObject> exit = event->Owner().Find("Panel/Exit");
        if (!exit || !exit->IsActive()) continue;
        _player.Tap(*exit);
        _player.Wait(0.3f);
        for (const Ref<ExitWarningCanvas>& question : FindComponents<ExitWarningCanvas>()) {
            if (question->IsShowing()) Answer(*question->Owner().Find("Card/Yes"));
        }
        if (!event || !event->IsPlaying()) return true;
    }
    return false;
}

void Bot::Handle(const Ref<SceneObject>& thing) {
    if (!thing) return;
    _player.LookAt(*thing);
    if (!IsHolding() && _random.Chance(0.75f)) {
        _player.Press(Verb::Grab);
        _tally.grabs += IsHolding();
        _player.Wait(_random.Range(0.0f, 0.6f));
    }
    for (int presses = _random.Range(1, 4); presses > 0 && !_cashedOut && !_quitting; --presses) {
        if (_random.Chance(0.4f)) {
            _player.LookAt(_player.EyePosition() + _random.InsideCone(_player.Body().Forward(), 70));
        }
        const Verb verb = _random.Pick(Verbs);
        _player.Hold(verb);
        if (_random.Chance(0.3f)) _player.Wait(_random.Range(0.0f, 1.0f));
        _player.Release(verb);
        _player.Wait(_random.Range(0.0f, 0.6f));
    }
}

// Runs blindly into whatever is there, with two buttons down at once.
void Bot::Fidget() {
    _player.Turn({_random.Range(-170.0f, 170.0f), 0});
    _player.Steer(_random.OnUnitCircle());
    for (int rounds = _random.Range(2, 8); rounds > 0 && !_cashedOut; --rounds) {
        std::array verbs = Verbs;
        _random.Shuffle(verbs);
        _player.Hold(verbs[0]);
        _player.Press(verbs[1]);
        _player.Wait(_random.Range(0.0f, 0.4f));
        _player.Release(verbs[0]);
    }
    _player.Steer({0, 0});
}

void Bot::Pause() {
    _player.Press(_random.Pick(Verbs));
    if (!OpenSettings()) return;
    _player.Wait(_random.Range(0.4f, 1.5f));
    ++_tally.pauses;
    CloseSettings();
}

bool Bot::OpenSettings() {
    // An advertisement that the bot started at the stand covers the settings button until it ends, as for a player.
    if (!_player.WaitUntil([] { return !Orsway::IsRewardedShowing() && !Orsway::IsInterstitialShowing(); }, 60)) {
        Log::Error("An advertisement did not end");
        return false;
    }
    // A question that the club asks while the evening goes on lies over the settings' card: it is answered first.
    for (const Ref<ExitWarningCanvas>& question : FindComponents<ExitWarningCanvas>()) {
        if (question->IsShowing()) Answer(*question->Owner().Find("Card/No"));
    }
    if (_player.Mode() == InputMode::KeyboardAndMouse) _player.PressKey(Key::Escape);
    _player.Tap("Settings/Open");
    _player.Wait(0.4f);
    if (Time::Scale() != 0) {
        Log::Error("The settings did not pause the game");
        return false;
    }
    return true;
}

bool Bot::StepOutOfZones() {
    constexpr float Beyond = 0.6f;
    for (const Ref<ZoneInteractionBase>& zone : FindComponents<ZoneInteractionBase>()) {
        if (!zone->PlayerInZone() || !zone->Area()) continue;
        // To the nearest side of the area, and a step past it.
        const Bounds area = zone->Area()->GetWorldBounds();
        const Vec3 at = _player.Position();
        const std::array<Vec3, 4> sides{Vec3(area.Min().x - Beyond, 0, at.z), Vec3(area.Max().x + Beyond, 0, at.z),
                                        Vec3(at.x, 0, area.Min().z - Beyond), Vec3(at.x, 0, area.Max().z + Beyond)};
        const Vec3 side = *std::ranges::min_element(sides, {}, [&](Vec3 spot) { return FlatDistance(spot, at); });
        static_cast<void>(WalkNear(side, Beyond / 2));
        if (zone->PlayerInZone()) return false;
    }
    return true;
}

void Bot::Answer(const SceneObject& button) {
    const bool keys = _player.Mode() == InputMode::KeyboardAndMouse;
    if (keys && Input::IsCursorCaptured()) _player.PressKey(Key::Escape);
    _player.Tap(button);
    _player.Wait(0.2f);
    if (keys && !Input::IsCursorCaptured()) _player.Tap(Vec2(Engine::Current().ScreenSize()) / 2.0f);
}

void Bot::CloseSettings() {
    _player.Tap("Card/Back");
    _player.Wait(0.4f);
    if (Time::Scale() == 0) throw std::runtime_error("The game did not resume");
    if (_player.Mode() == InputMode::KeyboardAndMouse && !Input::IsCursorCaptured()) {
        _player.Tap(Vec2(Engine::Current().ScreenSize()) / 2.0f);
    }
}

}  // namespace fernwick::soak
