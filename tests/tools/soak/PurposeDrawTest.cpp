#include <gtest/gtest.h>

#include "soak/Purpose.h"

namespace fernwick::soak {
namespace {

std::vector<PurposeKind> Kinds(std::initializer_list<const char*> names) {
    std::vector<PurposeKind> kinds;
    for (const char* name : names) kinds.push_back({name, [] { return std::unique_ptr<Purpose>(); }});
    return kinds;
}

// How often each kind comes first over many draws.
std::map<std::string, int> FirstDrawn(std::span<const PurposeKind> kinds, const PurposeDraw::Counts& done,
                                      const PurposeDraw::Counts& givenUp, int draws = 2000) {
    RandomGenerator random(3);
    std::map<std::string, int> first;
    for (int i = 0; i < draws; ++i) ++first[PurposeDraw(kinds, done, givenUp).Next(random)->name];
    return first;
}

TEST(SoakPurposeDraw, OneNotYetDoneComesFirstAndOneGivenUpFallsBehindTheOthersNotDone) {
    const std::vector<PurposeKind> kinds = Kinds({"bar", "clean", "dance", "punch", "shop"});
    // Four done once each, one never: it is drawn first nearly every time.
    std::map<std::string, int> first = FirstDrawn(kinds, {{"bar", 1}, {"clean", 1}, {"punch", 1}, {"shop", 1}}, {});
    EXPECT_GT(first["dance"], 1600);

    // Nothing done yet, and one given up twice: it comes first a quarter as often as any other.
    first = FirstDrawn(kinds, {}, {{"shop", 2}});
    for (const char* other : {"bar", "clean", "dance", "punch"}) {
        EXPECT_GT(first[other], 350) << other;
        EXPECT_LT(first[other], 550) << other;
    }
    EXPECT_GT(first["shop"], 60);
    EXPECT_LT(first["shop"], 160);

    // Once each has been done, the one done least is favoured, and those done equally often share alike.
    first = FirstDrawn(kinds, {{"bar", 2}, {"clean", 2}, {"dance", 3}, {"punch", 2}, {"shop", 2}}, {});
    EXPECT_LT(first["dance"], 60);
    EXPECT_GT(first["bar"], 400);
    EXPECT_GT(first["shop"], 400);
}

// A kind that has nothing to do now gives way to the next, until none is left, even far down the weights.
TEST(SoakPurposeDraw, DrawsEveryKindOnceAndThenNone) {
    const std::vector<PurposeKind> kinds = Kinds({"bar", "clean", "dance"});
    RandomGenerator random(5);
    PurposeDraw draw(kinds, {{"bar", 40}, {"clean", 1}}, {{"bar", 30}});
    std::set<std::string> drawn;
    while (const PurposeKind* kind = draw.Next(random)) EXPECT_TRUE(drawn.insert(kind->name).second) << kind->name;
    EXPECT_EQ(drawn, (std::set<std::string>{"bar", "clean", "dance"}));
    EXPECT_EQ(draw.Next(random), nullptr);
}

}  // namespace
}  // namespace fernwick::soak
