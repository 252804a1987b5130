/*
 * Checks a list whose elements store their own index, by spelling out its letters after each kind
 * of change.
 */
#include <gtest/gtest.h>

#include "game/core/collections/StaticList.h"

namespace fernwick {
namespace {

struct Letter : IStaticListElement {
    char name = '?';
};

// The text's length so far equals the position being visited, so each stored index is checked
// against the real one.
std::string Spell(const StaticList<Letter>& list) {
    std::string text;
    for (const Letter* letter : list) {
        EXPECT_TRUE(letter->AddedToList());
        EXPECT_EQ(letter->ElementIndex(), std::ssize(text));
        text += letter->name;
    }
    return text;
}

TEST(StaticList, ElementsAlwaysKnowTheirPlace) {
    std::array<Letter, 5> letters;
    // Five letters go into room for two, so the list has to grow.
    StaticList<Letter> list(2);
    for (Letter& letter : letters) {
        letter.name = static_cast<char>('a' + list.Length());
        list.Add(letter);
        EXPECT_GT(list.Capacity(), list.Length());
    }
    // The last element fills the gap: "abcde" without b becomes "aecd". The old index is returned,
    // or -1 for an element not in the list.
    EXPECT_EQ(list.RemoveSwapBack(letters[1]), 1);
    EXPECT_EQ(list.RemoveSwapBack(letters[1]), -1);
    EXPECT_EQ(Spell(list), "aecd");
    EXPECT_EQ(list.RemoveSwapBack(letters[3]), 3);
    EXPECT_FALSE(letters[3].AddedToList());

    list.Sort([](const Letter& a, const Letter& b) { return a.name > b.name; });
    EXPECT_EQ(Spell(list), "eca");
    list.Clear();
    EXPECT_EQ(list.RemoveSwapBack(letters[0]), -1);
}

}  // namespace
}  // namespace fernwick
