/*
 * Writes or loads record files and reads them back through the record service, the tier
 * configuration and the application configurator. The lookups show how a record's id and class
 * decide whether it is found, and that a miss logs an error and returns nothing. The tier cases
 * pin the limits between device classes and the settings that reach the engine.
 */
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/RenderSettings.h"
#include "game/core/records/DeviceTierConfig.h"
#include "game/core/records/RecordService.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using RecordsTest = test::EngineTest;

// Has no record in the list, so that lookups by class can miss.
struct UnlistedRecord : Record {};

TEST_F(RecordsTest, RecordsAreFoundByClassAndById) {
    // A blank custom id counts as none, so the record goes by its file name, "first". The third
    // file inherits the blank id and goes by its own name.
    WriteContent("config/first.json", R"({"type": "DeviceTierConfig", "customId": "  ", "high": {"frameRate": 90}})");
    WriteContent("config/second.json", R"({"base": "config/first", "customId": "Tablet"})");
    WriteContent("config/third.json", R"({"base": "config/first"})");
    const auto records = Spawn(R"({"components": {"RecordService": {"masterRecord":
        {"records": ["config/first", "config/second", "config/third"]}}}})")
                             .GetComponent<RecordService>();

    EXPECT_EQ(records->GetRecord<DeviceTierConfig>()->Id(), "first");
    // The second file sets no frame rate; the 90 comes from its base.
    EXPECT_EQ(records->GetRecord<DeviceTierConfig>("Tablet")->GetFrameRate(DeviceTier::High), 90);
    EXPECT_TRUE(records->GetRecord<Record>("third"));
    EXPECT_EQ(records->GetAllRecords<Record>().size(), 3u);

    const test::ExpectedError byId("No Record as DeviceTierConfig or missing record with ID: second");
    const test::ExpectedError byType("No Record of type UnlistedRecord was found");
    const test::ExpectedError all("No Records of type UnlistedRecord were found");
    // A custom id replaces the file name, so "second" finds nothing.
    EXPECT_FALSE(records->GetRecord<DeviceTierConfig>("second"));
    EXPECT_FALSE(records->GetRecord<UnlistedRecord>());
    EXPECT_TRUE(records->GetAllRecords<UnlistedRecord>().empty());
}

TEST_F(RecordsTest, LimitsBelongToTheLowerTier) {
    using enum DeviceTier;
    const auto config = Assets::Load<DeviceTierConfig>("config/device_tiers");
    // 4096 and 4 are still low, 6144 and 6 still medium; one more in either moves up a tier.
    for (const auto& [memory, cores, tier] :
         {std::tuple{4096, 4, Low}, {4097, 5, Medium}, {6144, 6, Medium}, {6145, 7, High}}) {
        EXPECT_EQ(config->ClassifyByMemory(memory), tier);
        EXPECT_EQ(config->ClassifyByCores(cores), tier);
    }
    EXPECT_EQ(config->GetFrameRate(Low), 30);
    // A value outside the enum must still get a usable distance.
    EXPECT_EQ(config->GetCullDistance(static_cast<DeviceTier>(7)), 14);
    EXPECT_LT(config->GetRenderPipeline(Low)->renderScale, 1);
    EXPECT_FALSE(config->GetRenderPipeline(Medium));
}

TEST_F(RecordsTest, TheConfiguratorAppliesTheTierOrACautiousFrameRate) {
    Spawn(R"({"components": {"ApplicationConfigurator": {}}})");
    EXPECT_EQ(Time::TargetFrameRate(), 30);

    // Only the high tier is given here, so the 90 also relies on this device being classed as
    // high.
    Spawn(R"({"components": {"ApplicationConfigurator": {"deviceTierConfig":
        {"high": {"frameRate": 90, "sleepThreshold": 0.25}}}}})");
    EXPECT_EQ(Time::TargetFrameRate(), 90);
    EXPECT_EQ(Physics::SleepThreshold(), 0.25f);
}

}  // namespace
}  // namespace fernwick
