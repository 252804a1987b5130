#include <algorithm>
#include <set>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/render/pipeline/ColorGradePass.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/actors/body/hits/FireAffectModule.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/adapters/GuitarAdapter.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/drum/RotateDrum.h"
#include "game/weapons/drum/RotateDrumActorContainer.h"
#include "game/weapons/pigeon/Poop.h"
#include "game/weapons/stickers/Sticker.h"
#include "game/weapons/stickers/StickerMachine.h"
#include "game/weapons/toadstool/LSDEffect.h"
#include "game/weapons/toadstool/Muhamor.h"
#include "game/weapons/tongs/RollSticks.h"
#include "game/weapons/traps/Rake.h"
#include "game/weapons/traps/Trap.h"
#include "play/ShiftSteps.h"
#include "play/support/Chairs.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"
#include "play/support/Taking.h"
#include "support/render/PictureTest.h"

namespace fernwick::test {
namespace {

/// What the bodies of these guests take, from when it is cleared: the blows, which may hurt, and whatever else merely
/// meets them.
class Blows {
public:
    explicit Blows(std::initializer_list<const char*> guests) {
        for (const char* name : guests) {
            Actor& guest = Guest(name);
            guest.GetModule<HitTrackingModule>()->OnHitFeedback.Add(
                &guest, [this, &guest](const HitParam& hit) { _struck.emplace(&guest, hit.gameObject.Get()); });
            for (const Ref<HitReciever>& part : guest.Owner().GetComponentsInChildren<HitReciever>()) {
                part->OnCollide.Add(&guest, [this, &guest](const Collision& contact) {
                    if (contact.otherBody) _met.emplace(&guest, &contact.otherBody->Owner());
                });
            }
        }
    }
    void Clear() {
        _struck.clear();
        _met.clear();
    }
    bool Struck(const Actor& guest) const {
        return std::ranges::any_of(_struck, [&](const auto& blow) { return blow.first == &guest; });
    }
    bool Struck(const Actor& guest, const SceneObject& by) const { return _struck.contains({&guest, &by}); }
    bool Met(const Actor& guest, const SceneObject& thing) const { return _met.contains({&guest, &thing}); }

private:
    std::set<std::pair<const Actor*, const SceneObject*>> _struck;
    std::set<std::pair<const Actor*, const SceneObject*>> _met;
};

/// A dropping of the pigeon's that has come down on the guest, about his head and shoulders.
bool Bombed(const Actor& guest) {
    const Vec3 head = guest.Owner().Find("Body/**/Head")->Position();
    for (const Ref<Poop>& poop : FindComponents<Poop>()) {
        if (poop->Owner().IsActive() && poop->WasCollided() && Distance(poop->Owner().Position(), head) < 0.45f)
            return true;
    }
    return false;
}

/// Stands on `spot`, facing the guest's feet.
void StandFacing(Player& player, const Actor& guest, Vec3 spot) {
    const Vec3 to = Flat(Feet(guest)) - spot;
    player.PlaceAt(spot, std::atan2(to.x, to.z) * RadToDeg);
}

/// Takes up again a thing that lies where it fell, from a step off it on whichever side the crosshair finds it rather
/// than a glass or a bottle beside it.
[[nodiscard]] bool TakeUp(Player& player, const SceneObject& thing) {
    for (const Vec3& side : {Vec3(0, 0, -0.9f), Vec3(0.9f, 0, 0), Vec3(0, 0, 0.9f), Vec3(-0.9f, 0, 0)}) {
        player.PlaceAt(Flat(thing.Position()) + side, std::atan2(-side.x, -side.z) * RadToDeg);
        player.LookAt(thing);
        player.Wait(0.2f);
        const Ref<SceneObject> seen = Scenes::Services().Resolve<ItemFinderService>()->LookAtObject();
        if (!seen || (seen.Get() != &thing && !seen->IsChildOf(thing))) continue;
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
        return held && &held->Owner() == &thing;
    }
    return false;
}

/// Another night of a player who has played a while, with the guests in: each thing of the club that is held and swung,
/// thrown or squeezed at a guest, taken from where it lies and tried on one of the evening: the pigeon from its cage by
/// the street door, the boxing glove and the nunchaku from the boxing machine's step, the axe from its board, a chair
/// of the hall, the gas mask from its case, which nobody wears yet and which is thrown like anything else, a guest's
/// phone, snatched from her hand and thrown back at her, and the plumber's hammer.
TEST_F(Shift, AnotherNightThePlayerTriesEachHeldPropOnAGuest) {
    OpenALaterNight();
    Blows blows{"Walt", "Iggy", "Rosa", "Sailor", "Kev", "Trixie"};
    const auto struck = [&](const Actor& guest) { return blows.Struck(guest); };
    // A blow swung at the chest from a step off, which lands when the guest is struck by it.
    const auto aBlow = [&](const char* item, std::vector<const char*> guests, const char* picture, Vec3 takeAt,
                           float takeHeading) {
        return Try{.item = item,
                   .guests = std::move(guests),
                   .aimAt = "Body/**/Chest",
                   .from = {-0.9f, 0, 0},
                   .verb = Verb::Hit,
                   .hold = 0,
                   .done = struck,
                   .picture = picture,
                   .takeAt = takeAt,
                   .takeHeading = takeHeading};
    };
    const std::vector<Try> tries{
        {.item = "Props/Entrance/Pigeon1",
         .guests = {"Walt", "Iggy", "Rosa"},
         .aimAt = "Body/**/Head",
         .from = {-2.5f, 0, 0},
         .verb = Verb::Use,
         .hold = 2,
         .done = Bombed,
         .picture = "shift_80_the_pigeon",
         .takeAt = {0.6f, 0, -9.7f},
         .takeHeading = 180},
        aBlow("Games/BoxGlove1", {"Walt", "Iggy", "Rosa"}, "shift_81_the_boxing_glove", {-11.5f, 0, 9.6f}, 180),
        aBlow("Games/Nunchaku1", {"Iggy", "Walt", "Rosa"}, "shift_82_the_nunchaku", {-11.1f, 0, 9.6f}, 180),
        aBlow("Janitor/FireAxe1", {"Rosa", "Walt", "Iggy"}, "shift_83_the_axe", {10.0f, 0, -11.9f}, 90),
    };
    for (const Try& each : tries) {
        blows.Clear();
        TryEach(player, {each});
    }

    // A chair of the hall that nobody sits on, taken from its place from whichever side the crosshair finds it, and
    // swung at a guest. The pool's chairs all go by one name, so it is taken by sight rather than through the table.
    // The axe goes down first, at the player's feet.
    player.LookAt(player.Position() + Vec3(0, 0, 0.6f));
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    SceneObject* chair = nullptr;
    for (int place = 1; place <= 7 && !chair; ++place) {
        SceneObject& at = ChairAt(place);
        if (at.GetComponent<Chair>()->ConnectedActor()) continue;
        for (const Vec3& side : {Vec3(-1.1f, 0, 0), Vec3(1.1f, 0, 0), Vec3(0, 0, -1.1f), Vec3(0, 0, 1.1f)}) {
            player.PlaceAt(Flat(at.Position()) + side, std::atan2(-side.x, -side.z) * RadToDeg);
            player.LookAt(at.Position() + Vec3(0, 0.4f, 0));
            player.Wait(0.2f);
            const Ref<SceneObject> seen = Get<ItemFinderService>().LookAtObject();
            if (seen && (seen.Get() == &at || seen->IsChildOf(at))) {
                chair = &at;
                break;
            }
        }
    }
    ASSERT_TRUE(chair) << "a chair in sight";
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(chair->GetComponent<Chair>()->GetPickup()->CheckIsGrabbed()) << "the chair in the hand";
    blows.Clear();
    bool swung = false;
    for (const char* name : {"Sailor", "Walt", "Iggy"}) {
        Actor& guest = Guest(name);
        if (IsDown(guest)) continue;
        const SceneObject& chest = *guest.Owner().Find("Body/**/Chest");
        for (int swing = 0; swing < 4 && !blows.Struck(guest); ++swing) {
            const std::optional<Vec3> spot = StandOff(guest, chest.Position(), {-1.0f, 0, 0});
            if (!spot) break;
            StandFacing(player, guest, *spot);
            player.LookAt(chest.Position());
            player.Press(Verb::Hit);
            static_cast<void>(player.WaitUntil([&] { return blows.Struck(guest); }, 0.6f));
        }
        if ((swung = blows.Struck(guest))) break;
    }
    EXPECT_TRUE(swung) << "the chair meets a guest";
    Player::TakePicture("shift_84_the_chair");

    // The gas mask from its case, thrown at a guest's head as the crosshair follows it, and taken up again from where
    // it lies should it miss.
    SceneObject& mask = Player::Find("Cases/Toilets/Reward");
    player.LookAt(player.Position() + Vec3(0, 0, 0.6f));
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    ASSERT_TRUE(TakeFromItsCase(player, "Cases/Toilets/Reward")) << "the mask in the hand";
    blows.Clear();
    const Actor* hit = nullptr;
    for (int toss = 0; toss < 3 && !hit; ++toss) {
        if (toss > 0) {
            ASSERT_TRUE(TakeUp(player, mask)) << "the mask taken up again";
        }
        for (const char* name : {"Walt", "Iggy", "Kev", "Rosa"}) {
            Actor& guest = Guest(name);
            const SceneObject& head = *guest.Owner().Find("Body/**/Head");
            const auto point = [&] { return head.Position() + Vec3(0, 0.04f, 0); };
            const std::optional<Vec3> spot = IsDown(guest) ? std::nullopt : StandOff(guest, point(), {-2, 0, 0});
            if (!spot) continue;
            StandFacing(player, guest, *spot);
            player.Wait(0.2f);
            player.LookAt(point());
            player.Wait(0.1f);
            static_cast<void>(player.ThrowAt(point));
            if (player.WaitUntil([&] { return blows.Met(guest, mask); }, 1)) hit = &guest;
            break;
        }
    }
    ASSERT_TRUE(hit) << "the mask meets a guest";
    Player::TakePicture("shift_85_the_gas_mask");

    // A guest's own phone, snatched from Trixie's hand from beside it, which she takes badly, and thrown back at her
    // from two steps off: out of a hand it is a blow. Over so short a way the throw rises above the crosshair's line,
    // so it is aimed a hand's breadth under her chest.
    Actor& trixie = Guest("Trixie");
    const SceneObject& phone = *trixie.Owner().Find("**/RightHold/Item");
    Vec3 back;
    ASSERT_NO_FATAL_FAILURE(SnatchFromHisHand(player, trixie, back));
    player.Wait(0.5f);
    blows.Clear();
    ThrowBackAt(player, trixie, back);
    EXPECT_TRUE(player.WaitUntil([&] { return blows.Struck(trixie, phone); }, 2)) << "the phone strikes her";
    player.Wait(0.3f);
    Player::TakePicture("shift_86_the_phone");

    // And the plumber's hammer from the restroom's shelf, which knocks out a pipe's tube and, swung at a guest, is a
    // blow.
    blows.Clear();
    TryEach(player, {aBlow("Restroom/Hammer", {"Walt", "Iggy", "Rosa"}, "shift_98_the_hammer", {-4.0f, 0, -9.0f}, 90)});
}

/// The first of these guests who stands, neither down nor getting up, and has a spot `from` his feet, or round him,
/// with his shins in sight: the guest, and the spot.
std::optional<std::pair<Actor*, Vec3>> BesideTheFeet(std::initializer_list<const char*> guests, Vec3 from) {
    for (const char* name : guests) {
        Actor& guest = Guest(name);
        if (IsDown(guest) || Machine(guest).IsState(ActorStates::Standup)) continue;
        if (const std::optional<Vec3> spot = StandOff(guest, Feet(guest) + Vec3(0, 0.3f, 0), from))
            return std::pair{&guest, *spot};
    }
    return std::nullopt;
}

/// Sends the guest walking on his own feet to `to`, as far as his ground lets him; the walk, while it runs.
RoutineHandle SendTo(Actor& guest, Vec3 to, const char* name) {
    SceneObject& goal = SceneObject::Create(name);
    goal.SetPosition(to);
    return guest.GetModule<LocomotionAnimatorModule>()->MoveTo(goal, LocomotionType::Default, PathfindingType::OnStart,
                                                               true, false, -1, true);
}

/// Another night of the same player, with the guests in: what is laid in a guest's way and waits for him. The trap
/// from by the janitor's door, tossed at a guest's feet; the rake, laid before one; a potted plant of the VIP room set
/// down in a guest's way; and the games room's turntable, spun by its rim under a guest who stands on it.
TEST_F(Shift, AnotherNightThePlayerLaysTheTrapAndTheRakeSetsDownAPlantAndSpinsTheTurntable) {
    OpenALaterNight();

    // The trap, tossed at the feet of a guest a long step off: it clamps the limb nearest it, and down he goes.
    Trap& trap = *Player::Find("Props/Janitor/Trap1").GetComponent<Trap>();
    Actor* trapped = nullptr;
    for (int toss = 0; toss < 3 && !trap.IsConnectedToActor(); ++toss) {
        ASSERT_TRUE(TakeUp(player, trap.Owner())) << "the trap in the hand";
        const auto beside = BesideTheFeet({"Walt", "Iggy", "Rosa"}, {-1.6f, 0, 0});
        ASSERT_TRUE(beside) << "somebody to lay it for";
        const auto [guest, spot] = *beside;
        StandFacing(player, *guest, spot);
        player.Wait(0.2f);
        player.LookAt(Feet(*guest) + Normalized(spot - Flat(Feet(*guest))) * 0.1f);
        player.Wait(0.1f);
        player.Press(Verb::Throw);
        if (player.WaitUntil([&] { return trap.IsConnectedToActor(); }, 2)) trapped = guest;
    }
    ASSERT_TRUE(trapped) << "sprung on a guest";
    EXPECT_EQ(trap.ConnectedActor().Get(), trapped);
    EXPECT_TRUE(IsDown(*trapped));
    EXPECT_FALSE(trapped->GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the trap's doing, not the player's";
    player.Wait(1);
    player.PlaceAt(Flat(trap.Owner().Position()) + Vec3(-0.9f, 0, 0.35f), 110);
    player.LookAt(trap.Owner().Position());
    player.Wait(0.1f);
    Player::TakePicture("shift_87_the_trap");
    ASSERT_TRUE(trap.ConnectedBone());
    EXPECT_LT(Distance(trap.ConnectedBone()->Owner().Position(), trap.Owner().Position()), 0.35f) << "held at the trap";

    // The rake, carried with its teeth ahead and down, let go with them a stride before a guest who stands about, where
    // it lies teeth down; sent on his way across it, he steps on the teeth and the handle swings up into his face a
    // moment later. Should it land otherwise, or he step off first, it is taken up again from where it lies.
    Rake& rake = *Player::Find("Props/Janitor/Rake1").GetComponent<Rake>();
    const SceneObject& teeth = *rake.Owner().Find("Teeth");
    const auto holdsTheRake = [&] { return rake.GetComponent<Pickup>()->CheckIsGrabbed(); };
    Actor* raked = nullptr;
    Vec3 rakedFrom;
    for (int lay = 0; lay < 4 && !raked; ++lay) {
        if (!holdsTheRake()) {
            ASSERT_TRUE(TakeUp(player, rake.Owner())) << "the rake in the hand";
        }
        // The first who stands still where he is, with his shins in sight from a long step off; not the one the trap
        // holds, who is still down or getting up.
        Actor* guest = nullptr;
        for (const char* name : {"Iggy", "Rosa", "Walt", "Sailor", "Kev"}) {
            Actor& each = Guest(name);
            if (&each == trapped || IsDown(each) || Machine(each).IsState(ActorStates::Standup)) continue;
            const Vec3 was = Feet(each);
            player.Wait(0.3f);
            if (FlatDistance(Feet(each), was) > 0.03f) continue;
            if (const std::optional<Vec3> spot = StandOff(each, Feet(each) + Vec3(0, 0.3f, 0), {-1.4f, 0, 0})) {
                guest = &each;
                rakedFrom = *spot;
                break;
            }
        }
        ASSERT_TRUE(guest) << "somebody standing still to lay it for";
        StandFacing(player, *guest, rakedFrom);
        player.Wait(0.3f);
        // A step at a time, until the teeth hang a stride before him; should he walk off meanwhile, the next is tried.
        const Vec3 towards = Normalized(Flat(player.Position() - Feet(*guest)));
        const auto before = [&] { return Flat(Feet(*guest)) + towards * 0.6f; };
        for (int step = 0; step < 8 && FlatDistance(teeth.Position(), before()) > 0.05f; ++step) {
            player.PlaceAt(player.Position() + before() - Flat(teeth.Position()), player.Gaze().x);
            player.Wait(0.1f);
        }
        if (FlatDistance(teeth.Position(), before()) > 0.08f) continue;
        player.Press(Verb::Grab);
        if (!player.WaitUntil([&] { return rake.IsArmed(); }, 1.5f)) continue;
        player.PlaceAt(rakedFrom + towards * 0.6f - Vec3(towards.z, 0, -towards.x) * 0.8f, player.Gaze().x);
        static_cast<void>(SendTo(*guest, Flat(teeth.Position()) + towards * 0.7f, "BeyondTheRake"));
        if (player.WaitUntil([&] { return IsDown(*guest); }, 6)) raked = guest;
    }
    ASSERT_TRUE(raked) << "whack";
    EXPECT_TRUE(raked->GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the player's doing";
    StandFacing(player, *raked, rakedFrom);
    player.LookAt(Feet(*raked) + Vec3(0, 0.3f, 0));
    player.Wait(0.2f);
    Player::TakePicture("shift_88_the_rake");

    // The potted plant by the VIP room's bar cabinet, set down upright in the way in from its door: the lawyer, sent
    // across that way, steers round it rather than into it.
    SceneObject& plant = Player::Find("Props/Vip/Plant2");
    const Vec3 stood = plant.Position();
    SetDownInTheVipDoorway(player, plant);
    if (HasFatalFailure()) return;
    const Vec3 laid = plant.Position();
    EXPECT_GT(Dot(plant.Up(), Vector::Up), 0.95f) << "it stands on its pot";
    EXPECT_GT(FlatDistance(laid, stood), 1.5f) << "carried off";
    // The player steps back into the room's corner first, out of the lawyer's way there.
    player.PlaceAt({14.6f, 0, 3.4f}, 250);
    Actor& lawyer = Guest("Lawyer");
    // Sent again should his walk end short, as when somebody stops him on the way to pass a remark.
    const Vec3 start{laid.x + 1.8f, 0, laid.z};
    RoutineHandle walk;
    for (int send = 0; send < 4 && FlatDistance(Feet(lawyer), start) > 0.4f; ++send) {
        walk = SendTo(lawyer, start, "LawyerStart");
        static_cast<void>(player.WaitUntil([&] { return !walk.IsRunning(); }, 30));
    }
    ASSERT_LT(FlatDistance(Feet(lawyer), start), 0.4f) << "the lawyer at his start";
    walk = SendTo(lawyer, {laid.x - 1.4f, 0, laid.z}, "LawyerGoal");
    float closest = Infinity;
    bool shown = false;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            const float now = FlatDistance(Feet(lawyer), plant.Position());
            closest = Min(closest, now);
            if (!shown && now < 1.0f) {
                player.LookAt(laid + Vec3(0, 0.5f, 0));
                Player::TakePicture("shift_89_the_plant");
                shown = true;
            }
            return !walk.IsRunning();
        },
        15))
        << "past it";
    EXPECT_LT(Feet(lawyer).x, laid.x - 0.8f) << "past it";
    EXPECT_LT(closest, 1.0f) << "by it";
    // Steering round the evening's others as well, he passes nearer than he would alone, but his feet keep clear of the
    // pot, and a step into it would shove it.
    const float pot = plant.GetComponent<Collider>()->WorldBounds().extents.x;
    EXPECT_GT(closest, pot + 0.15f) << "walked into it";
    EXPECT_LT(FlatDistance(plant.Position(), laid), 0.05f) << "not knocked aside";

    // The games room's turntable, with a guest come to stand on its plate a little off its middle: taken by the rim
    // and swept round, it throws him down and whirls.
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    const RotateDrumActorContainer& riders = *drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
    const RotateDrum& spinner = *drum.Find("Plate")->GetComponent<RotateDrum>();
    const Vec3 onThePlate = drum.Position() + Vec3(0.35f, 0, 0);
    Actor* rider = nullptr;
    for (const char* name : {"Walt", "Iggy", "Rosa"}) {
        Actor& guest = Guest(name);
        if (IsDown(guest)) continue;
        static_cast<void>(SendTo(guest, onThePlate, "OnThePlate"));
        if (player.WaitUntil([&] { return riders.IsRiding(guest) && FlatDistance(Feet(guest), onThePlate) < 0.3f; },
                             40)) {
            rider = &guest;
            break;
        }
    }
    ASSERT_TRUE(rider) << "a guest stands on the plate";
    player.PlaceAt(drum.Position() + Vec3(-1.9f, 0, 0), 90);
    player.LookAt(drum.Position() + Vec3(-0.6f, 0.05f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed()) << "the plate in the hand";
    for (int frame = 0; frame < 25; ++frame) {
        player.Turn({-40.0f / 25, 0});
        player.Wait(0.02f);
    }
    EXPECT_TRUE(IsDown(*rider)) << "thrown down";
    EXPECT_FALSE(rider->GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the turntable's doing";
    EXPECT_TRUE(spinner.IsTornadoCreated()) << "it whirls";
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/gadgets#drum_hum")).empty());
    // A last sweep up and away from the plate, and it is let go.
    for (int frame = 0; frame < 6; ++frame) {
        player.Turn({-4, 5});
        player.Wait(0.02f);
    }
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_TRUE(player.WaitUntil([&] { return !riders.IsRiding(*rider); }, 3)) << "off the plate";
    player.LookAt((drum.Position() + rider->Owner().Find("Ragdoll/HipsBody")->Position()) / 2.0f);
    player.Wait(0.1f);
    Player::TakePicture("shift_90_the_turntable");
}

/// Whether the x-ray glasses show what they see through walls.
bool XRayOn() { return Rendering::FindPass("XRayRenderObjects")->IsActive(); }

/// And what the player puts on, wears or eats, with the guests in: the sticker gun from the guard's desk, pressed on
/// the street door; the x-ray glasses from the janitor's counter, through which the guests at the bar show through
/// the wall; the tongs from his bench, which take up a glass from the kitchen's shelf; the lighter from the smoking
/// room, which lights the candle beside it and sets no guest alight; the band's guitar, strummed before the stage;
/// and a toadstool from the south lounge's low table, a cap of which slows the club to half its speed for a while.
TEST_F(
    Shift,
    AnotherNightThePlayerPutsUpAStickerLooksThroughTheWallTakesAGlassWithTheTongsLightsACandlePlaysTheGuitarAndEatsAToadstool) {
    OpenALaterNight();

    // The sticker gun, walked into the street door at a slant as a player comes from the desk and backed off: the
    // sticker stays flat on the door's face, and the next one shows in the slot.
    const Ref<SceneObject> gun = Take(player, "Props/GuardPost/StickerMachine1", {0.7f, 0, -9.3f}, 90);
    ASSERT_TRUE(gun) << "the sticker gun in the hand";
    StickerMachine& machine = *gun->GetComponent<StickerMachine>();
    const Ref<Sticker> first = machine.ActiveSticker();
    ASSERT_TRUE(first);
    WalkIntoTheStreetDoorAtASlant(player);
    ASSERT_TRUE(first->IsStickered()) << "it came off onto the door";
    const Vec3 stuck = first->Owner().Position();
    EXPECT_NEAR(stuck.z, -10.83f, 0.01f) << "on the leaf's face";
    EXPECT_GT(Dot(first->Owner().Forward(), {0, 0, -1}), 0.999f) << "flat on it";
    EXPECT_NE(machine.ActiveSticker().Get(), first.Get()) << "the next one shows";
    player.PlaceAt({stuck.x, 0, -10.1f}, 180);
    player.LookAt(stuck);
    player.Wait(0.2f);
    Player::TakePicture("shift_91_the_sticker");

    // The x-ray glasses: in the hand, the guests beyond the janitor's wall glow through it.
    const auto atTheWall = [&] {
        player.PlaceAt({9.0f, 0, -9.6f}, 0);
        player.LookAt(Vec3{8.6f, 1.3f, -6.0f});
        player.Wait(0.2f);
    };
    atTheWall();
    const Bitmap plain = Player::TakePicture("shift_92_the_janitors_wall");
    EXPECT_FALSE(XRayOn());
    ASSERT_TRUE(Take(player, "Props/Janitor/XRayGlasses1", {9.6f, 0, -10.9f}, 90)) << "the glasses in the hand";
    EXPECT_TRUE(XRayOn());
    atTheWall();
    const Bitmap through = Player::TakePicture("shift_93_the_xray_glasses");
    EXPECT_GT(engine::test::CountDifferences(plain, through, 0.05f), 500) << "guests glow through the wall";

    // The tongs, their tips brought either side of a pint glass on the kitchen's shelf: held shut, they take it up and
    // carry it, and opened, let it fall.
    const Ref<SceneObject> taken = Take(player, "Janitor/Tongs1", {9.5f, 0, -11.9f}, 90);
    ASSERT_TRUE(taken) << "the tongs in the hand";
    const RollSticks& tongs = *taken->GetComponent<RollSticks>();
    SceneObject& glass = Player::Find("Props/Kitchen/Pint1");
    const auto tips = [&] {
        return (tongs.Owner().Find("TipA")->Position() + tongs.Owner().Find("TipB")->Position()) / 2.0f;
    };
    const Vec3 round = glass.Position() + Vec3(0, 0.08f, 0);
    player.PlaceAt(Flat(round) + Vec3(-0.8f, 0, 0), 90);
    player.Wait(0.2f);
    for (int step = 0; step < 10; ++step) {
        const Vec3 miss = round - tips();
        player.PlaceAt(player.Position() + Vec3(miss.x, 0, miss.z), player.Gaze().x);
        player.Turn({0, RadToDeg * std::atan2(miss.y, Distance(player.EyePosition(), tips()))});
        player.Wait(0.05f);
    }
    ASSERT_LT(Distance(tips(), round), 0.03f) << "the tips round the glass";
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return tongs.IsHolding(); }, 0.5f)) << "they close on it";
    EXPECT_EQ(&tongs.GrabbedPickup()->Owner(), &glass);
    const Vec3 before = glass.Position();
    player.PlaceAt(player.Position() + Vec3(-0.8f, 0, 0), player.Gaze().x);
    player.Turn({0, 10});
    player.Wait(0.5f);
    EXPECT_TRUE(tongs.IsHolding()) << "still held";
    EXPECT_GT(Distance(glass.Position(), before), 0.5f) << "carried off the shelf";
    Player::TakePicture("shift_94_the_tongs");
    const float carried = glass.Position().y;
    player.Release(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return glass.Position().y < carried - 0.2f; }, 1)) << "it falls free";

    // The lighter from the smoking room's table: its flame, held to the candle beside it, lights it, and held to a
    // guest it is too small to set him alight.
    ASSERT_TRUE(Take(player, "Props/Smoking/Lighter1", {-12.9f, 0, -6.98f}, 270)) << "the lighter in the hand";
    const SceneObject& wick = Player::Find("Props/Smoking/Candle1/Wick");
    const CakeCandle& candle = *wick.GetComponent<CakeCandle>();
    EXPECT_FALSE(candle.IsFireActive());
    HoldFlameTo(player, wick, candle, {0.8f, 0, 0}, 270);
    EXPECT_TRUE(candle.IsFireActive()) << "the candle burns";
    player.Wait(0.3f);
    Player::TakePicture("shift_95_the_lighter");
    player.Release(Verb::Use);
    bool heldToAGuest = false;
    for (const char* name : {"Hostess", "Rosa", "Walt"}) {
        Actor& guest = Guest(name);
        const SceneObject& spine = *guest.Owner().Find("Body/**/Spine");
        const std::optional<Vec3> spot =
            IsDown(guest) ? std::nullopt : StandOff(guest, spine.Position(), {-0.8f, 0, 0});
        if (!spot) continue;
        StandFacing(player, guest, *spot);
        player.LookAt(spine.Position());
        player.Hold(Verb::Use);
        static_cast<void>(player.TrackUntil([&] { return spine.Position(); }, [] { return false; }, 1));
        player.Release(Verb::Use);
        EXPECT_FALSE(guest.GetModule<FireAffectModule>()->IsFireUp()) << "too small a flame for " << name;
        heldToAGuest = true;
        break;
    }
    EXPECT_TRUE(heldToAGuest);

    // The band's guitar, taken from its amp on the stage and strummed before it: held, Use plays it.
    SceneObject& guitar = Player::Find("Props/Hall/Guitar1");
    const GuitarAdapter& strings = *guitar.GetComponent<GuitarAdapter>();
    // From its east, out of the reach of the microphone's question.
    ASSERT_TRUE(Take(player, "Props/Hall/Guitar1", {2.2f, 0.4f, 6.2f}, 307)) << "the guitar in the hand";
    // Down before the stage: up on it, Use waves at the hall whatever the hand holds.
    player.PlaceAt({1.3f, 0, 3.4f}, 180);
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    EXPECT_TRUE(strings.IsStrumming());
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/gadgets#guitar_strum")).empty()) << "heard";
    Player::TakePicture("shift_96_the_guitar");
    player.Release(Verb::Use);
    EXPECT_FALSE(strings.IsStrumming());

    // A toadstool, a cap bitten off from a spot off the dance floor: the club slows to half speed, its colours swim,
    // and in a while all is back to exactly as it was.
    // Knocked off its table by the evening's guests, it is put back there first.
    SceneObject& onTheTable = Player::Find("Props/Hall/Toadstool1");
    if (onTheTable.Position().y < 0.5f) onTheTable.SetWorldPose({{3.45f, 0.6f, -6.32f}, Euler(0, 20, 0)});
    player.Wait(0.2f);
    const Ref<SceneObject> eaten = Take(player, "Props/Hall/Toadstool1", {3.4f, 0, -5.2f}, 180);
    ASSERT_TRUE(eaten) << "the toadstool in the hand";
    const Ref<Muhamor> toadstool = eaten->GetComponent<Muhamor>();
    ASSERT_EQ(toadstool->PartsLeft(), 3);
    player.PlaceAt({-1.56f, 0, -4.9f}, 0);
    player.LookAt(Vec3{0, 1.2f, 0});
    player.Wait(0.2f);
    player.Press(Verb::Use);
    player.Wait(0.1f);
    EXPECT_EQ(toadstool->PartsLeft(), 2) << "a cap bitten off";
    EXPECT_TRUE(LSDEffect::Instance()->Grade().IsActive());
    EXPECT_TRUE(player.WaitUntil([] { return Time::Scale() < 0.51f; }, 3)) << "at full strength, half speed";
    player.Wait(0.5f);
    Player::TakePicture("shift_97_the_toadstool");
    EXPECT_TRUE(player.WaitUntil([] { return !LSDEffect::Instance()->IsRunning(); }, 25));
    EXPECT_EQ(Time::Scale(), 1) << "back to exactly 1";
    EXPECT_FALSE(LSDEffect::Instance()->Grade().IsActive());
}

}  // namespace
}  // namespace fernwick::test
