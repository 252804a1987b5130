#include <memory>

#include "game/grab/pool/PickupPooling.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashHintableTarget.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr std::array DroppedKinds{"DroppedCup", "DroppedWrapper", "DroppedCan", "DroppedPaper"};

/// The rubbish bin against the hall's south wall, by the janitor's door.
class Trash : public PlayTest {
protected:
    explicit Trash(Crowd crowd = Crowd::Away) : PlayTest(InputMode::Touch, crowd) {
        player.Wait(0.3f);
        can = Get<TrashCan>();
        counted = Get<TrashThrowSystem>();
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::TrashRemove); }
    static int Lying() {
        int lying = 0;
        for (std::string_view kind : DroppedKinds) {
            for (const Ref<PickupPoolingItem>& item : Get<PickupPooling>().GetBusyItems(PickupTypes::Named(kind))) {
                if (item->Owner().IsActive()) ++lying;
            }
        }
        return lying;
    }
    /// A piece lying on the floor, counted as a guest's litter.
    Ref<PickupPoolingItem> Litter(std::string_view kind, Vec3 at) const {
        const Ref<PickupPoolingItem> piece = Get<PickupPooling>().TryGet(PickupTypes::Named(kind));
        piece->Owner().SetPosition(at);
        counted->RegisterDroppedTrash(*piece);
        return piece;
    }
    Vec3 Bin() const { return can->Owner().Position(); }
    void PressLid() {
        player.PlaceAt(Bin() + Vec3(0, 0, 0.9f), 180);
        const SceneObject& button = can->Owner().Find("Button") ? *can->Owner().Find("Button") : can->Owner();
        player.LookAt(button);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
    }
    /// Takes it up off the floor and tosses it into the bin from a step away, and again, as a player would, if it
    /// bounced out.
    void IntoTheBin(PickupPoolingItem& piece) {
        for (int attempt = 0; attempt < 3 && piece.GetPickup()->IsGrabbable(); ++attempt) {
            player.PlaceAt(Flat(piece.Owner().Position()) + Vec3(0, 0, 0.7f), 180);
            player.LookAt(piece.Owner());
            player.Wait(0.2f);
            player.Press(Verb::Grab);
            ASSERT_TRUE(player.WaitUntil([&] { return piece.GetPickup()->CheckIsGrabbed(); }, 1.5f));
            player.PlaceAt(Bin() + Vec3(0, 0, 1.2f), 180);
            player.LookAt(Bin() + Vec3(0, 0.3f, 0));
            player.Wait(0.3f);
            player.Press(Verb::Throw);
            player.Wait(1.5f);
        }
    }

    Ref<TrashCan> can;
    Ref<TrashThrowSystem> counted;
};

TEST_F(Trash, LetFallIntoTheOpenBinAPiecePaysOnceAndCannotBeTakenOutAgain) {
    const Ref<PickupPoolingItem> cup = Litter("DroppedCup", Bin() + Vec3(0.3f, 0.05f, 1.1f));
    player.Wait(0.5f);
    ASSERT_EQ(counted->ActiveCount(), 1);
    PressLid();
    EXPECT_TRUE(can->IsOpen());
    Player::TakePicture("trash_bin_open");

    IntoTheBin(*cup);
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(counted->ActiveCount(), 0);
    EXPECT_TRUE(cup->GetComponent<TrashHintableTarget>()->Owner().IsActive());
    Player::TakePicture("trash_in_the_bin");

    // It lies in the bin, out of the hand's reach.
    player.LookAt(cup->Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.8f);
    EXPECT_FALSE(cup->GetPickup()->CheckIsGrabbed());
    EXPECT_EQ(Paid(), 1);

    // Back out of its pool later, it is whole again, and pays again.
    cup->Owner().SetActive(false);
    const Ref<PickupPoolingItem> again = Litter("DroppedCup", Bin() + Vec3(-0.3f, 0.05f, 1.1f));
    EXPECT_TRUE(again->GetPickup()->IsGrabbable());
    IntoTheBin(*again);
    EXPECT_EQ(Paid(), 2);
}

TEST_F(Trash, TheShutLidKeepsItOutAndAVacuumedPieceLeavesTheCountUnpaid) {
    const Ref<PickupPoolingItem> can_ = Litter("DroppedCan", Bin() + Vec3(0, 0.05f, 1.1f));
    player.Wait(0.5f);
    EXPECT_FALSE(can->IsOpen());
    IntoTheBin(*can_);
    EXPECT_EQ(Paid(), 0) << "it fell off the lid";
    EXPECT_EQ(counted->ActiveCount(), 1);

    player.TakeFromShop("HandVacuum");
    player.PlaceAt(Flat(can_->Owner().Position()) + Vec3(0.2f, 0, 0.9f), 180);
    player.LookAt(can_->Owner());
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            if (can_->Owner().IsActive()) player.LookAt(can_->Owner());
            return counted->ActiveCount() == 0;
        },
        6));
    player.Release(Verb::Use);
    EXPECT_EQ(Paid(), 0);
}

class TrashGuests : public Trash {
protected:
    TrashGuests() : Trash(Crowd::In) {}
};

TEST_F(TrashGuests, NoneDropsMoreOnceTenLieAboutAndTheyDropAgainOnceOneIsInTheBin) {
    // Nine out of the way in the janitor's room, and one by the bin.
    for (int index = 0; index < 9; ++index)
        Litter(DroppedKinds[index % DroppedKinds.size()],
               {4.6f + 0.3f * static_cast<float>(index % 3), 0.05f, -10.4f - 0.3f * static_cast<float>(index / 3)});
    const Ref<PickupPoolingItem> last = Litter("DroppedCup", Bin() + Vec3(0.3f, 0.05f, 1.1f));
    ASSERT_EQ(counted->ActiveCount(), 10);
    EXPECT_FALSE(counted->CanDrop());
    player.PlaceAt(Bin() + Vec3(0, 0, 1.8f), 180);
    player.Wait(150);
    EXPECT_EQ(counted->ActiveCount(), 10);
    EXPECT_EQ(Lying(), 10) << "nobody dropped any more";

    PressLid();
    // A guest may drop one within the second and a half that the throw is watched, as one did on evening 83, and the
    // count be back at ten when it is looked at: the lowest it came to is noted as it changes.
    const auto lowest = std::make_shared<int>(counted->ActiveCount());
    counted->OnCountChanged.Add([lowest](int count) { *lowest = std::min(*lowest, count); });
    IntoTheBin(*last);
    EXPECT_EQ(Paid(), 1);
    ASSERT_EQ(*lowest, 9);
    EXPECT_TRUE(player.WaitUntil([&] { return counted->ActiveCount() == 10; }, 240)) << "a guest dropped one";
    Player::TakePicture("trash_guests");
}

}  // namespace
}  // namespace fernwick::test
