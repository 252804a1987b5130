#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/waiter/GarconModule.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/trays/ServItem.h"
#include "game/props/trays/ServPoint.h"
#include "game/props/trays/ServTray.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The waitress at work with the crowd in: from the bar's service end to the lounge's tables and back.
class Waitress : public PlayTest {
protected:
    /// From now on notes where each glass breaks, if it does, and whether on her. A broken glass goes back to the pool
    /// at once, and may be in a guest's hand a moment later: from then on it is another drink.
    void NoteWhereTheyBreak(const std::vector<Ref<IServable>>& drinks) {
        _broke.assign(drinks.size(), std::nullopt);
        _brokeOnHer.assign(drinks.size(), false);
        for (size_t i = 0; i < drinks.size(); ++i) {
            if (const Ref<Breakable> glass = drinks[i]->Transform().GetComponent<Breakable>()) {
                glass->OnBreak.Add([this, i](Breakable& broken) {
                    if (_broke[i]) return;
                    _broke[i] = broken.Owner().Position();
                    _brokeOnHer[i] = TouchesHer(broken.Owner());
                });
            }
        }
    }
    /// Where the drink came down: where it broke, or where it is.
    Vec3 WhereItLies(const std::vector<Ref<IServable>>& drinks, size_t i) const {
        return _broke[i] ? *_broke[i] : drinks[i]->Transform().Position();
    }
    /// Whether the glass meets her body or a limb of hers; a tray that she still holds is neither.
    bool TouchesHer(const SceneObject& glass) const {
        const Bounds bounds = glass.GetComponentInChildren<Collider>()->WorldBounds();
        std::array<Ref<Collider>, 16> found;
        const int count = Physics::OverlapBox(Pose{bounds.center, {}}, bounds.extents + Vec3(0.01f), found,
                                              {LayerMask::Everything, Triggers::Ignore});
        const SceneObject& hand = *waitress.Owner().Find("Body/TrayPoint");
        return std::any_of(found.begin(), found.begin() + count, [&](const Ref<Collider>& collider) {
            return collider->Owner().IsChildOf(waitress.Owner()) && !collider->Owner().IsChildOf(hand);
        });
    }
    std::vector<std::optional<Vec3>> _broke;
    std::vector<bool> _brokeOnHer;

    Waitress() : PlayTest(InputMode::Touch, Crowd::In), waitress(Guest("Guests/Waitress")) { RunFrames(); }

    Ref<ServTray> Tray() const {
        const Ref<PickupPoolingItem> item =
            waitress.GetModule<PickupHoldModule>()->ItemAt(*waitress.Owner().Find("Body/TrayPoint"));
        return item ? item->GetComponent<ServTray>() : nullptr;
    }
    int State() const { return Machine(waitress).CurrentStateID(); }
    bool Is(ActorStates state) const { return State() == int(state); }
    bool IsWorking() const {
        return Is(ActorStates::GarconJobOnBarmen) || Is(ActorStates::GarconFromBarmen) || Is(ActorStates::GarconJob) ||
               Is(ActorStates::GarconToBarmen);
    }
    /// Half a metre out from the glass on the side where she holds the tray, a little behind it, the crosshair
    /// following the glass's rim over the tray's as she walks on, until the glass is what it finds rather than the
    /// tray; then the grab button. Never ahead of her: the tray that she carries into the player falls.
    void TakeOff(const SceneObject& glass) {
        const SceneObject& body = waitress.MoveableTransform();
        const Vec3 ahead = Normalized(Flat(body.Forward()));
        const Vec3 right = Normalized(Flat(body.Right()));
        const Vec3 side = Dot(Tray()->Owner().Position() - body.Position(), right) >= 0 ? right : -right;
        player.PlaceAt(Flat(glass.Position()) + side * 0.5f - ahead * 0.15f);
        const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
        const auto found = [&] {
            const Ref<SceneObject> object = finder.LookAtObject();
            return object && object->IsChildOf(glass);
        };
        // With a finger, the look is lifted a frame before the grab button goes down, and she walks on meanwhile:
        // on some evenings that frame took the crosshair off the glass's rim onto the tray behind it, and the grab
        // took the whole tray. So the aim is taken again until the glass is still in sight with the finger up.
        for (int tries = 0; tries < 5; ++tries) {
            ASSERT_TRUE(player.TrackUntil([&] { return glass.Position() + Vec3(0, 0.13f, 0); }, found, 1))
                << "the glass in sight";
            if (found()) break;
        }
        ASSERT_TRUE(found()) << "the glass still in sight as the grab goes down";
        player.Press(Verb::Grab);
    }
    bool TrayIsEmpty() const { return Tray() && Tray()->ServItems().empty(); }

    /// Once she sets off from the bar, up to her for a moment, ahead of her: from afar she carries her tray as a
    /// picture, which nothing can touch. Gives her tray and what stands on it.
    void MeetHerOnHerWayOut(Ref<ServTray>& tray, std::vector<Ref<IServable>>& drinks) {
        ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconFromBarmen); }, 10));
        player.PlaceAt(Feet(waitress) + Flat(waitress.MoveableTransform().Forward()) * 1.5f);
        player.Wait(0.6f);
        tray = Tray();
        ASSERT_TRUE(tray);
        drinks = tray->ServItems();
    }
    /// The blow just dealt knocks the tray out of her hand, the drinks on it come off it, and she reacts.
    void SeeHerTrayKnocked(const std::vector<Ref<IServable>>& drinks, std::string_view picture) {
        ASSERT_TRUE(player.WaitUntil([&] { return !Tray(); }, 0.5f)) << "knocked out of her hand";
        const float knocked = Time::Now();
        for (const Ref<IServable>& drink : drinks) EXPECT_FALSE(static_cast<ServItem&>(*drink).IsServed());
        Player::TakePicture(picture);
        ReactsASecondAfter(knocked);
    }
    /// She stops work to react a second after `since`, neither at once nor long after.
    void ReactsASecondAfter(float since) {
        ASSERT_TRUE(player.WaitUntil([&] { return !IsWorking(); }, 2)) << "she reacts";
        EXPECT_NEAR(Time::Now() - since, 1, 0.15f);
    }
    /// Puts away all but the first of `drinks` from her tray, as if the others had been taken on the way.
    void LeaveOnlyTheFirst(const std::vector<Ref<IServable>>& drinks) {
        for (size_t i = 1; i < drinks.size(); ++i) {
            Tray()->RemoveServable(*drinks[i]);
            drinks[i]->UnServ();
            drinks[i]->Transform().SetActive(false);
        }
    }

    Actor& waitress;
};

/// The club as the evening opens, for what stands where she works.
class WaitressPlaces : public PlayTest {};

// She sets her drinks down at a serving place on each table and then takes up what else stood round it: what the
// evening leaves on the tables stands clear of the tray's places, or a drink set down on a mug breaks on it and the
// mug, taken up, knocks the next one off the table.
TEST_F(WaitressPlaces, LeaveTheTraysRoomClearOnEveryTable) {
    // The tray's places lie within a tenth of a metre of the serving place; then the drink's own width and that of
    // the largest dish.
    constexpr float Clearance = 0.25f;
    const std::vector<Ref<ServPoint>> places = FindComponents<ServPoint>();
    ASSERT_GE(places.size(), 6u);
    for (const Ref<ServPoint>& place : places) {
        const Vec3 at = place->Owner().Position();
        for (const Ref<RigidBody>& body : FindComponents<RigidBody>()) {
            const Vec3 thing = body->Owner().Position();
            if (body->Owner().IsChildOf(*Scenes::Find("Actors")) || Abs(thing.y - at.y) > 0.15f) continue;
            EXPECT_GT(FlatDistance(thing, at), Clearance) << body->Owner().Path() << " by " << place->Owner().Path();
        }
    }
}

TEST_F(Waitress, BringsDrinksFromTheBarToATableAndTakesBackWhatStoodThere) {
    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconFromBarmen); }, 10));
    const Ref<ServTray> tray = Tray();
    ASSERT_TRUE(tray);
    const std::vector<Ref<IServable>> drinks = tray->ServItems();
    ASSERT_GE(drinks.size(), 1u);
    ASSERT_LE(drinks.size(), 3u);
    player.PlaceAt(Feet(waitress) + Vec3(-1.6f, 0, -1.4f), 45);
    player.LookAt(tray->Owner());
    player.Wait(0.3f);
    Player::TakePicture("waitress_tray");

    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconJob); }, 40)) << "at a table";
    player.PlaceAt(Feet(waitress) + waitress.MoveableTransform().Forward() * -1.6f + Vec3(0.8f, 0, 0));
    player.LookAt(waitress.MoveableTransform().Position() + waitress.MoveableTransform().Forward() * 0.6f +
                  Vec3(0, 0.8f, 0));
    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconToBarmen); }, 10));
    Player::TakePicture("waitress_served");
    for (const Ref<IServable>& drink : drinks) {
        ASSERT_TRUE(drink);
        EXPECT_FALSE(static_cast<ServItem&>(*drink).IsServed()) << "left on the table";
        EXPECT_GT(drink->Transform().Position().y, 0.55f) << "standing on it, not on the floor";
    }
    // The next round takes those back onto the tray, and brings new ones. Now and then she trips on her way from a
    // table, and gets up only once nobody looks: then the player looks away, as one who has seen enough.
    const auto back = [&] { return Is(ActorStates::GarconJobOnBarmen); };
    ASSERT_TRUE(player.WaitUntil([&] { return back() || Is(ActorStates::GarconStumble); }, 40)) << "back at the bar";
    const bool tripped = Is(ActorStates::GarconStumble);
    if (tripped) {
        const Vec3 eyes = player.EyePosition();
        player.LookAt(eyes + (eyes - waitress.MoveableTransform().Position()));
        ASSERT_TRUE(player.WaitUntil(back, 40)) << "back at the bar once up again";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconFromBarmen); }, 10));
    // She lets her tray go as she falls, and takes up another at the bar.
    EXPECT_TRUE(tripped ? Tray() && Tray() != tray : Tray() == tray) << "one tray all evening, unless she fell";
}

TEST_F(Waitress, KnockedHerTrayFallsWithTheDrinksAndSheReactsASecondLater) {
    Ref<ServTray> tray;
    std::vector<Ref<IServable>> drinks;
    ASSERT_NO_FATAL_FAILURE(MeetHerOnHerWayOut(tray, drinks));
    NoteWhereTheyBreak(drinks);
    // From before her, at the rim that sticks out ahead of her, clear of her hand and arm.
    const Vec3 ahead = Flat(waitress.MoveableTransform().Forward());
    const Vec3 rim = tray->Owner().Position() + ahead * 0.15f + Vec3(0, 0.01f, 0);
    player.PlaceAt(Flat(rim) + ahead * 0.5f + Flat(waitress.MoveableTransform().Right()) * 0.15f);
    player.LookAt(rim);
    player.Wait(0.02f);
    player.Press(Verb::Hit);
    ASSERT_NO_FATAL_FAILURE(SeeHerTrayKnocked(drinks, "waitress_knocked"));
    // Tray and drinks lie on the floor, or in pieces there.
    player.Wait(1);
    EXPECT_LT(tray->Owner().Position().y, 0.3f);
    for (size_t i = 0; i < drinks.size(); ++i)
        EXPECT_LT(WhereItLies(drinks, i).y, 0.4f) << drinks[i]->Transform().Path();
}

// A player who punches a loaded tray meets the glasses on it more often than its rim: the blow knocks the tray all the
// same, rather than smashing the one glass and leaving her to walk on with the rest.
TEST_F(Waitress, KnockedThroughADrinkOnItHerTrayFallsWithTheDrinksAndSheReactsASecondLater) {
    Ref<ServTray> tray;
    std::vector<Ref<IServable>> drinks;
    ASSERT_NO_FATAL_FAILURE(MeetHerOnHerWayOut(tray, drinks));
    ASSERT_FALSE(drinks.empty());
    NoteWhereTheyBreak(drinks);
    const float carried = tray->Owner().Position().y;
    // From before her, at the drink's middle.
    const Vec3 ahead = Flat(waitress.MoveableTransform().Forward());
    SceneObject& drink = drinks.front()->Transform();
    const Vec3 middle = drink.GetComponentInChildren<Collider>()->WorldBounds().center;
    player.PlaceAt(Flat(middle) + ahead * 0.6f);
    player.LookAt(middle);
    player.Wait(0.02f);
    ASSERT_EQ(Player::Aimed().Get(), &drink) << "the crosshair on the drink";
    player.Press(Verb::Hit);
    ASSERT_NO_FATAL_FAILURE(SeeHerTrayKnocked(drinks, "waitress_knocked_through_a_drink"));
    // Down from her hand, on the floor or on the bar's counter behind her, whole or in pieces. Now and then a glass
    // that the blow drives back at her comes down across the arm that she still holds out, and lies there until she
    // starts a second later: that throws it against her chest, where it breaks or is caught in the crook of her arm.
    // It is off the tray all the same, up on her.
    player.Wait(1);
    EXPECT_LT(tray->Owner().Position().y, carried - 0.15f);
    for (size_t i = 0; i < drinks.size(); ++i) {
        const SceneObject& drink = drinks[i]->Transform();
        EXPECT_FALSE(drink.IsChildOf(tray->Owner())) << drink.Path();
        if (_broke[i] ? _brokeOnHer[i] : TouchesHer(drink)) continue;
        EXPECT_LT(WhereItLies(drinks, i).y, carried - 0.1f) << drink.Path();
    }
}

// A tray breaks in her hand when she carries it into a bar stool hard enough: what rode on it falls from where it was,
// rather than going with the broken tray's whole wherever that is put away.
TEST_F(Waitress, DrinksOnATrayThatBreaksInHerHandFallFromWhereTheyWere) {
    Ref<ServTray> tray;
    std::vector<Ref<IServable>> drinks;
    ASSERT_NO_FATAL_FAILURE(MeetHerOnHerWayOut(tray, drinks));
    ASSERT_FALSE(drinks.empty());
    std::vector<Vec3> were;
    for (const Ref<IServable>& drink : drinks) were.push_back(drink->Transform().Position());
    NoteWhereTheyBreak(drinks);
    tray->GetComponent<Breakable>()->Break();
    RunFrames(1);
    ASSERT_TRUE(tray->GetComponent<Breakable>()->IsBreaked());
    for (size_t i = 0; i < drinks.size(); ++i) {
        const SceneObject& drink = drinks[i]->Transform();
        EXPECT_FALSE(drink.IsChildOf(tray->Owner())) << drink.Path();
        EXPECT_TRUE(drink.IsActive()) << drink.Path();
        EXPECT_LT(Distance(drink.Position(), were[i]), 0.2f) << drink.Path();
    }
    // On the floor by her, or in pieces there.
    player.Wait(1.5f);
    for (size_t i = 0; i < drinks.size(); ++i) {
        const SceneObject& drink = drinks[i]->Transform();
        const Ref<Breakable> glass = drink.GetComponent<Breakable>();
        if (glass && glass->IsBreaked()) {
            for (const Ref<RigidBody>& shard : glass->BreakableParts()) {
                EXPECT_LT(FlatDistance(shard->Owner().Position(), were[i]), 1.5f) << shard->Owner().Path();
                EXPECT_GT(shard->Owner().Position().y, -0.1f) << shard->Owner().Path();
            }
            continue;
        }
        const Vec3 at = WhereItLies(drinks, i);
        EXPECT_LT(FlatDistance(at, were[i]), 1.5f) << drink.Path();
        EXPECT_LT(at.y, 0.5f) << drink.Path();
        EXPECT_GT(at.y, -0.1f) << drink.Path();
    }
}

TEST_F(Waitress, TheLastDrinkTakenOffHerTrayOnHerWayOutMakesHerReactButNotOnHerWayBack) {
    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconFromBarmen); }, 10));
    player.Wait(0.6f);
    ASSERT_TRUE(Tray());
    // One drink left on it, as if the others had been taken at the bar.
    const std::vector<Ref<IServable>> drinks = Tray()->ServItems();
    LeaveOnlyTheFirst(drinks);
    ASSERT_NO_FATAL_FAILURE(TakeOff(drinks[0]->Transform()));
    ASSERT_TRUE(player.WaitUntil([&] { return TrayIsEmpty(); }, 1)) << "taken, and the tray still hers";
    ASSERT_NO_FATAL_FAILURE(ReactsASecondAfter(Time::Now()));
    player.LookAt(player.EyePosition() + Vec3(0, 3, 0.1f));
    player.Press(Verb::Grab);

    // On her way back, a drink that she collected is taken off without a word. She takes back what stood on the table,
    // all but one of which are put away as if taken on the way; with nothing on the table, one is put on her tray.
    ASSERT_TRUE(player.WaitUntil([&] { return Is(ActorStates::GarconToBarmen); }, 80));
    player.Wait(0.6f);
    ASSERT_TRUE(Tray());
    std::vector<Ref<IServable>> collected = Tray()->ServItems();
    LeaveOnlyTheFirst(collected);
    if (collected.empty()) {
        SceneObject& glass = Spawn(R"({"prefab": "prefabs/props/trays#beer"})");
        IServable& servable = *glass.GetComponent<ServItem>();
        servable.Serv(*Tray(), false);
        glass.SetParent(&Tray()->ServContainerStatic(), Keep::LocalPose);
        glass.SetLocalPose({{0.095f, 0.014f, 0}, {}});
        collected.push_back(servable);
    }
    ASSERT_NO_FATAL_FAILURE(TakeOff(collected[0]->Transform()));
    ASSERT_TRUE(player.WaitUntil([&] { return TrayIsEmpty(); }, 1)) << "taken, and the tray still hers";
    player.Wait(1.5f);
    EXPECT_TRUE(Is(ActorStates::GarconToBarmen)) << "no reaction";
    EXPECT_FALSE(waitress.GetModule<GarconModule>()->IsTrayKnockoutReactionPending());
}

}  // namespace
}  // namespace fernwick::test
