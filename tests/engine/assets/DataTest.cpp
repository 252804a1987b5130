/*
 * Checks that a value can say which file it came from and where in it, including a key that is not
 * there and a copy that outlives the parsed document. The error raised on a value is built from
 * the same parts, in the order source, path, message.
 */
#include <gtest/gtest.h>

#include "engine/assets/Data.h"

namespace engine {
namespace {

TEST(Data, EveryValueNamesItsFileAndPlaceAlsoAfterTheDocumentHasGone) {
    Data kept;
    {
        const Data menu = Data::Parse(R"({"bar": {"taps": [1, {"beer": 2}]}, "": {"x": 1}})", "menu.json");
        // A missing key still gets a path, even two steps down, and an empty key adds nothing to
        // one, so the value under "" is just at x.
        const std::pair<Data, std::string> cases[] = {
            {menu, ""},
            {menu["bar"]["taps"][0], "bar.taps[0]"},
            {menu["bar"]["taps"][1]["beer"], "bar.taps[1].beer"},
            {menu["bar"]["wine"], "bar.wine"},
            {menu["bar"]["wine"]["red"], "bar.wine.red"},
            {menu[""]["x"], "x"},
            {Data(3).PlacedAt(menu["bar"]["taps"][1]), "bar.taps[1]"},
        };
        for (const auto& [value, path] : cases) {
            EXPECT_EQ(value.Path(), path);
            EXPECT_EQ(value.Source(), "menu.json") << path;
        }
        kept = menu["bar"]["taps"][1]["beer"];
    }
    EXPECT_EQ(kept.Path(), "bar.taps[1].beer");
    EXPECT_EQ(kept.Integer(), 2);
    try {
        kept.Fail("flat");
        ADD_FAILURE();
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "menu.json: bar.taps[1].beer: flat");
    }

    EXPECT_EQ(Data::Parse("[[0, [1]]]", "list.json")[0][1][0].Path(), "[0][1][0]");
    // A value set in code has no path, while a failed lookup takes the key asked for as its path
    // and has an empty source.
    const Data made = Data::Object().Set("glass", 1);
    EXPECT_EQ(made["glass"].Path(), "");
    EXPECT_EQ(made["ice"].Path(), "ice");
    EXPECT_EQ(made["ice"].Source(), "");
    EXPECT_EQ(Data(1).PlacedAt(Data()).Path(), "");
}

}  // namespace
}  // namespace engine
