/*
 * Checks that records described by a Schema are read from content, written back, and refused with
 * a message that names the place at fault. Small record types stand in for game content, and each
 * lists its settings in a static Describe that both directions use. Reading goes from text through
 * Data::Parse to As, writing goes through Codec to Data and on to text. The last tests cover the
 * parts beneath: merging of Data and the names of enum values.
 */
#include <gtest/gtest.h>

#include "engine/assets/Schema.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"

namespace engine {
namespace {

// The values leave gaps and end at the top of uint8_t, so names cannot be found by counting up
// from zero, and a value such as 3 has no name at all.
enum class Flavour : uint8_t { Lime, Cherry = 7, Last = 255 };
enum class Signed { None = -1, Big = 1024 };

struct Garnish {
    static void Describe(Schema<Garnish>& schema) { schema.Required("name", &Garnish::name); }
    std::string name;
};

// Has one field of each kind that is read in its own way: number, enum, color, list of records,
// curve, map with enum keys, and a reference to another asset. The price of 5 is the default that
// must survive when content leaves it out.
struct Drink : Object {
    static void Describe(Schema<Drink>& schema) {
        schema.Field("price", &Drink::price).Field("flavour", &Drink::flavour).Field("color", &Drink::color);
        schema.Field("garnishes", &Drink::garnishes).Field("fizz", &Drink::fizz).Field("stock", &Drink::stock);
        schema.Field("chaser", &Drink::chaser).AfterRead(&Drink::Check);
    }
    // Registered with AfterRead, so it judges the filled record rather than one setting. What it
    // throws reaches the caller as a ContentError that names the file but no field.
    void Check() {
        if (price == 13) throw std::invalid_argument("unlucky price");
    }

    uint8_t price = 5;
    Flavour flavour = Flavour::Lime;
    Color color;
    std::vector<Garnish> garnishes;
    Curve fizz;
    std::map<Flavour, int> stock;
    Asset<Drink> chaser;
};

// Comes first among the bases of Cocktail and has a size of its own, so the Drink part does not
// start where the Cocktail starts. Settings inherited from Drink land in the right place only if
// the pointer is converted between the two types, not merely reinterpreted.
struct Padding {
    virtual ~Padding() = default;
    double unused[3] = {};
};

struct Cocktail : Padding, Drink {
    static void Describe(Schema<Cocktail>& schema) { schema.Extends<Drink>().Field("shaken", &Cocktail::shaken); }
    std::optional<bool> shaken;
};

/// A record with a setting of each kind that can be written back.
struct Measure {
    static void Describe(Schema<Measure>& schema) {
        schema.Required("name", &Measure::name).Field("litres", &Measure::litres);
    }
    std::string name;
    float litres = 0.5f;
    bool operator==(const Measure&) const = default;
};

// Each setting here can be both read and written. The defaulted comparison takes in all fields,
// which is what lets the round trip be checked with a single equality.
struct Recipe {
    static void Describe(Schema<Recipe>& schema) {
        schema.Required("title", &Recipe::title)
            .Field("flavour", &Recipe::flavour)
            .Field("stirs", &Recipe::stirs)
            .Field("price", &Recipe::price)
            .Field("strength", &Recipe::strength)
            .Field("iced", &Recipe::iced)
            .Field("base", &Recipe::base)
            .Field("extras", &Recipe::extras)
            .Field("tags", &Recipe::tags);
    }
    std::string title;
    Flavour flavour = Flavour::Lime;
    int stirs = 3;
    uint8_t price = 5;
    double strength = 0.4;
    bool iced = true;
    Measure base{"gin", 0.25f};  ///< Unlike a default-made measure.
    std::vector<Measure> extras;
    std::vector<std::string> tags;
    bool operator==(const Recipe&) const = default;
};

// The record is written inline where an asset is expected, and its "type" may pick a subclass of
// Drink. The name menu.json is the source that the expected messages begin with.
Asset<Drink> Read(std::string_view text) { return Data::Parse(text, "menu.json").As<Asset<Drink>>(); }

TEST(Schema, ReadsSettingsOfASubclassAndKeepsTheOtherDefaults) {
    // The comment in the text runs to the line break inside the raw string, so reading has to skip
    // it and carry on with "color".
    const Asset<Drink> drink = Read(R"({"type": "Cocktail", "shaken": true, "flavour": "Cherry", // house special
        "color": "#FF0000", "garnishes": [{"name": "mint"}], "fizz": [[0, 1], [2, 3]], "stock": {"Last": 2}})");
    EXPECT_EQ(dynamic_cast<Cocktail&>(*drink).shaken, true);
    EXPECT_EQ(drink->price, 5);
    EXPECT_EQ(drink->flavour, Flavour::Cherry);
    EXPECT_EQ(drink->color, Color::Red);
    EXPECT_EQ(drink->garnishes.at(0).name, "mint");
    EXPECT_FLOAT_EQ(drink->fizz.Evaluate(2), 3);
    EXPECT_EQ(drink->stock.at(Flavour::Last), 2);
}

TEST(Schema, ABadSettingNamesItsFileAndField) {
    // The expected texts are looked for as parts of the message, so the reader may add details
    // after them. 256 is one more than uint8_t holds and must be refused, not wrapped to 0. The
    // text cut off in the middle of a key is reported at garnishes[0], the last place reached. The
    // 100000 open brackets must end in an ordinary error, not in an exhausted stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"prize": 1})", "menu.json: prize: Drink has no setting"},
        {R"({"price": "one"})", "menu.json: price: expected a whole number, found a text"},
        {R"({"price": 256})", "menu.json: price: expected a whole number from 0 to 255"},
        {R"({"price": 13})", "menu.json: unlucky price"},
        {R"({"flavour": "Ham"})", "menu.json: flavour: \"Ham\" is not one of Lime, Cherry, Last"},
        {R"({"stock": {"Ham": 1}})", "menu.json: stock.Ham: \"Ham\" is not one of"},
        {R"({"garnishes": [{}]})", "menu.json: garnishes[0].name: Garnish needs this setting"},
        {R"({"type": "Soup"})", "menu.json: type: unknown type"},
        {R"({"chaser": "no/such"})", "menu.json: chaser: there is no asset \"no/such\""},
        {R"({"chaser": "../secret"})", "not an address within"},
        {R"({"garnishes": [{"na)", "menu.json: garnishes[0]: parse error at line 1"},
        {std::string(100000, '['), "nested too deeply"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Read(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

TEST(Schema, WritesARecordThatReadsBackTheSame) {
    Recipe recipe;
    // The quote and the line break must be escaped in the text, and 1e-7 below must keep its
    // exponent or enough digits to come back as the same double.
    recipe.title = "Tom \"Collins\"\n";
    recipe.flavour = Flavour::Last;
    recipe.stirs = -2;
    recipe.price = 255;
    recipe.strength = 1e-7;
    recipe.iced = false;
    // If the writer compared with a fresh Measure, it would leave out the 0.5 litres, and reading
    // would then give back the 0.25 of the recipe's own base.
    recipe.base = {"rum", 0.5f};  // what a default-made measure holds, but not the default recipe's
    recipe.extras = {{"lime", 0.1f}, {"ice"}};
    recipe.tags = {"sour", ""};
    // Reads back twice, once straight from the written Data and once by way of its text, so a loss
    // in either step shows.
    for (const Data& written : {Codec<Recipe>::Write(recipe), Data::Parse(Codec<Recipe>::Write(recipe).ToLine())}) {
        EXPECT_EQ(written.As<Recipe>(), recipe) << written.ToLine();
    }
}

TEST(Schema, WritesOnlyWhatDiffersFromTheDefaultButARequiredSettingAlways) {
    Recipe recipe;
    EXPECT_EQ(Codec<Recipe>::Write(recipe).ToLine(), R"({"title": ""})");
    recipe.title = "Sour";
    recipe.stirs = 4;
    // Changing the litres alone still writes the name "gin", since a required setting is written
    // even when it equals the default. The number must come out as 0.1, not as the longer digits
    // the float has when widened to double.
    recipe.base.litres = 0.1f;
    // Elements of a list have no counterpart in the default recipe, so they are compared with a
    // default-made Measure: the first shrinks to its required name, and the second keeps its
    // litres because -1 is not 0.5.
    recipe.extras = {{}, {"ice", -1}};
    EXPECT_EQ(Codec<Recipe>::Write(recipe).ToLine(),
              R"({"title": "Sour", "stirs": 4, "base": {"name": "gin", "litres": 0.1}, )"
              R"("extras": [{"name": ""}, {"name": "ice", "litres": -1}]})");
}

TEST(Schema, RefusesToWriteWhatContentCannotHold) {
    struct Odd {
        static void Describe(Schema<Odd>& schema) { schema.Field("flavour", &Odd::flavour).Field("fizz", &Odd::fizz); }
        Flavour flavour = Flavour::Lime;
        Curve fizz;
    };
    Odd odd;
    odd.flavour = Flavour(3);
    EXPECT_THROW(Codec<Odd>::Write(odd), std::logic_error);
    try {
        // Flavour 3 has no name and so cannot be written. With a named value in its place the
        // curve is what remains to be refused, and the message has to name its setting.
        odd.flavour = Flavour::Cherry;
        Codec<Odd>::Write(odd);
        ADD_FAILURE() << "wrote a curve";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("setting \"fizz\" cannot be written"), std::string::npos)
            << error.what();
    }
}

TEST(Data, MergesObjectsReplacesListsAndLeavesBothSidesAlone) {
    const Data base = Data::Parse(R"({"a": {"x": 1, "y": [1, 2]}, "b": 2})", "base");
    // Objects are merged key by key, so "x" stays 1 beside the new "y", but the list [3] replaces
    // [1, 2] as a whole. Each value keeps the source it came from, so an error in merged content
    // still points to the right file.
    const Data merged = Data::Merge(base, Data::Parse(R"({"c": 3.5, "a": {"y": [3]}})", "overlay"));
    EXPECT_EQ(merged.ToString(), R"({"a":{"x":1,"y":[3]},"b":2,"c":3.5})");
    EXPECT_EQ(base.ToString(), R"({"a":{"x":1,"y":[1,2]},"b":2})");
    EXPECT_EQ(merged["a"]["x"].Source(), "base");
    EXPECT_EQ(merged["a"]["y"].Source(), "overlay");
}

// -1 lies below zero and 1024 beyond eight bits, so the search for names must reach both. Flavour
// counts three entries: the unnamed values in its gaps are not listed.
TEST(EnumNames, CoverNegativeValuesAndFlags) {
    EXPECT_EQ(EnumName(Signed::None), "None");
    EXPECT_EQ(ParseEnum<Signed>("Big"), Signed::Big);
    EXPECT_EQ(EnumEntries<Flavour>().size(), 3u);
}

}  // namespace
}  // namespace engine
