/*
 * Checks the 256-bit flag set, then the named keys and masks built from JSON type lists, and last
 * that the game's own lists load while faulty ones throw.
 */
#include "game/core/enums/ScriptableEnumList.h"
#include "game/core/enums/TypeKeys.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine;
using TypeKeysTest = test::EngineTest;

TEST(BitFlags, HoldsPositionsAndPatterns) {
    // The second argument picks the meaning of the first: false makes it a bit position, true a
    // bit pattern. Pattern 12 is bits 2 and 3, and only bit 3 is shared, hence 8.
    const BitFlags two = BitFlags(70, false) | BitFlags(3, false);
    EXPECT_EQ(two.GetSetBitIndices(), (std::vector{3, 70}));
    EXPECT_TRUE((two & BitFlags(12, true)) == 8);
    EXPECT_EQ(BitFlags(5, false).ToString(), std::string(250, '0') + "100000");
    // Pattern -1 fills the whole width, up to bit 255. Other negatives do not extend: -2 leaves
    // bit 64 clear.
    EXPECT_TRUE(BitFlags(-1, true).HasFlagByIndex(255));
    EXPECT_FALSE(BitFlags(-2, true).HasFlagByIndex(64));
    EXPECT_TRUE(BitFlags() == 0);
    EXPECT_EQ(BitFlags(1, true).GetHashCode(), (17 * 31 + 1) * 31 * 31 * 31);
    for (const int outside : {-1, 256}) {
        EXPECT_THROW(two.HasFlagByIndex(outside), std::out_of_range);
        EXPECT_THROW(BitFlags(outside, false), std::out_of_range);
    }
}

TEST_F(TypeKeysTest, KeysAndMasksAreWrittenByNameAndCompareByNumber) {
    // An entry without a number takes the one after its predecessor: Mop 0, Sponge 1, Bottle 200,
    // Glass 201.
    WriteContent("config/types/pickups.json", R"(["Mop", "Sponge", ["Bottle", 200], "Glass"])");
    const auto glass = PickupTypes::Named("Glass");
    EXPECT_TRUE(glass == 201);
    EXPECT_EQ(glass.Name(), "Glass");
    EXPECT_TRUE(PickupTypes::Named("Sponge") == CheckAgentType::Named("Player"));
    EXPECT_TRUE(PickupTypes() == PickupTypes());
    // An empty key equals another empty key but not the number -1, and even the full mask does not
    // contain it.
    EXPECT_FALSE(PickupTypes() == -1);
    EXPECT_THROW(PickupTypes::Named("Broom"), ContentError);

    const auto mask = Data::Parse(R"(["Mop", "Glass"])").As<TypeMask<PickupTypes>>();
    EXPECT_EQ(mask.GetSetBitIndices(), (std::vector{0, 201}));
    EXPECT_TRUE(mask.Contains(glass));
    EXPECT_TRUE(Data("all").As<TypeMask<PickupTypes>>() == -1);
    EXPECT_FALSE(Data("all").As<TypeMask<PickupTypes>>().Contains({}));
}

TEST_F(TypeKeysTest, TheGamesListsAreSoundAndBadOnesAreRefused) {
    for (const std::string& address : Assets::List("config/types", ".json")) Assets::Load<ScriptableEnumList>(address);
    // Refused in turn: a repeated name, C reusing B's number 1, and B running on to 256, past the
    // last bit.
    for (const char* bad : {R"(["A", "A"])", R"(["A", "B", ["C", 1]])", R"([["A", 255], "B"])"}) {
        EXPECT_THROW(Data::Parse(bad).As<ScriptableEnumList>(), ContentError) << bad;
    }
}

}  // namespace
}  // namespace fernwick
