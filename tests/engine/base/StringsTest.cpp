/*
 * Checks the text helpers on Cyrillic, blank and malformed input. TakeUntil is the one with state:
 * it returns the front piece and shortens the view it was given, so its calls build on each other.
 */
#include <gtest/gtest.h>

#include "engine/base/Strings.h"

namespace engine {
namespace {

TEST(Strings, WorkOnCharactersRatherThanBytes) {
    // The last two bytes are not valid UTF-8 and must come through untouched.
    EXPECT_EQ(ToUpper("Клуб é \xFF\xD0"), "КЛУБ É \xFF\xD0");
    EXPECT_TRUE(ContainsIgnoringCase("Ночной КЛУБ", "клуб"));
    EXPECT_EQ(CountCharacters("Клуб!"), 5);
    EXPECT_EQ(FirstCharacters("Клуб!", 2), "Кл");
    // The replacement contains the searched text, so the search has to go on after what was put
    // in.
    EXPECT_EQ(Replaced("a.dev.b.dev", ".dev", ".dev2"), "a.dev2.b.dev2");
}

TEST(Strings, TrimOnlyTheBlanksAtEitherEnd) {
    EXPECT_EQ(Trimmed(" \t boss: Get to work! \r\n"), "boss: Get to work!");
    EXPECT_EQ(Trimmed("Клуб"), "Клуб");
    EXPECT_EQ(Trimmed(" \n "), "");
    EXPECT_EQ(Trimmed(""), "");
}

TEST(Strings, TakeOnePieceAtATime) {
    std::string_view text = "a, b,, c";
    EXPECT_EQ(TakeUntil(text, ", "), "a");
    // The first comma here has no blank after it, so it stays with the piece.
    EXPECT_EQ(TakeUntil(text, ", "), "b,");
    EXPECT_EQ(TakeUntil(text, ", "), "c");
    EXPECT_EQ(text, "");
    EXPECT_EQ(TakeUntil(text, ','), "");

    text = "line\n\nlast";
    EXPECT_EQ(TakeUntil(text, '\n'), "line");
    EXPECT_EQ(TakeUntil(text, '\n'), "");
    EXPECT_EQ(text, "last");
}

TEST(Strings, ParseANumberOnlyWhenItIsAllThereIs) {
    EXPECT_EQ(ParseNumber<int>("-12"), -12);
    EXPECT_EQ(ParseNumber<float>("2.5"), 2.5f);
    EXPECT_EQ(ParseNumber<unsigned>("80"), 80u);
    for (const std::string_view text : {"", " 1", "1 ", "+1", "12px", "1.5"})
        EXPECT_EQ(ParseNumber<int>(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(ParseNumber<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumber<int>("99999999999"), std::nullopt);
}

}  // namespace
}  // namespace engine
