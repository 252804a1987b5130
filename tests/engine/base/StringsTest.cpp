#include <gtest/gtest.h>

#include "engine/base/Strings.h"

namespace engine {
namespace {

TEST(Strings, WorkOnCharactersRatherThanBytes) {
    EXPECT_EQ(ToUpper("Клуб é \xFF\xD0"), "КЛУБ É \xFF\xD0");
    EXPECT_TRUE(ContainsIgnoringCase("Ночной КЛУБ", "клуб"));
    EXPECT_EQ(CountCharacters("Клуб!"), 5);
    EXPECT_EQ(FirstCharacters("Клуб!", 2), "Кл");
    EXPECT_EQ(Replaced("a.dev.b.dev", ".dev", ".dev2"), "a.dev2.b.dev2");
}

TEST(Strings, TrimOnlyTheBlanksAtEitherEnd) {
    EXPECT_EQ(Trimmed(" \t boss: Get to work! \r\n"), "boss: Get to work!");
    EXPECT_EQ(Trimmed("Клуб"), "Клуб");
    EXPECT_EQ(Trimmed(" \n "), "");
    EXPECT_EQ(Trimmed(""), "");
}

}  // namespace
}  // namespace engine
