#include <gtest/gtest.h>

#include "engine/assets/Schema.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"

namespace engine {
namespace {

enum class Flavour : uint8_t { Lime, Cherry = 7, Last = 255 };
enum class Signed { None = -1, Big = 1024 };

struct Garnish {
    static void Describe(Schema<Garnish>& schema) { schema.Required("name", &Garnish::name); }
    std::string name;
};

struct Drink : Object {
    static void Describe(Schema<Drink>& schema) {
        schema.Field("price", &Drink::price).Field("flavour", &Drink::flavour).Field("color", &Drink::color);
        schema.Field("garnishes", &Drink::garnishes).Field("fizz", &Drink::fizz).Field("stock", &Drink::stock);
        schema.Field("chaser", &Drink::chaser).AfterRead(&Drink::Check);
    }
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

struct Padding {
    virtual ~Padding() = default;
    double unused[3] = {};
};

struct Cocktail : Padding, Drink {
    static void Describe(Schema<Cocktail>& schema) { schema.Extends<Drink>().Field("shaken", &Cocktail::shaken); }
    std::optional<bool> shaken;
};

Asset<Drink> Read(std::string_view text) { return Data::Parse(text, "menu.json").As<Asset<Drink>>(); }

TEST(Schema, ReadsSettingsOfASubclassAndKeepsTheOtherDefaults) {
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

TEST(Data, MergesObjectsReplacesListsAndLeavesBothSidesAlone) {
    const Data base = Data::Parse(R"({"a": {"x": 1, "y": [1, 2]}, "b": 2})", "base");
    const Data merged = Data::Merge(base, Data::Parse(R"({"c": 3.5, "a": {"y": [3]}})", "overlay"));
    EXPECT_EQ(merged.ToString(), R"({"a":{"x":1,"y":[3]},"b":2,"c":3.5})");
    EXPECT_EQ(base.ToString(), R"({"a":{"x":1,"y":[1,2]},"b":2})");
    EXPECT_EQ(merged["a"]["x"].Source(), "base");
    EXPECT_EQ(merged["a"]["y"].Source(), "overlay");
}

TEST(EnumNames, CoverNegativeValuesAndFlags) {
    EXPECT_EQ(EnumName(Signed::None), "None");
    EXPECT_EQ(ParseEnum<Signed>("Big"), Signed::Big);
    EXPECT_EQ(EnumEntries<Flavour>().size(), 3u);
}

}  // namespace
}  // namespace engine
