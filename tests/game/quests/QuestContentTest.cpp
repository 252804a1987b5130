/*
 * Checks that broken quest descriptions are refused while they are being read, before a quest
 * could start. The parameter rows pair a scene description with a fragment of the message it must
 * raise, and a single test body runs them through SpawnRefusal. A new kind of bad content
 * therefore needs a new row and no new code.
 */
#include "QuestsTest.h"

namespace fernwick {
namespace {

// The name in `what` becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. `fault` is a fragment of the message, which leaves the rest of the
// wording free to change.
struct BadContent {
    const char* what;
    const char* description;
    const char* fault;
};

class QuestContentTest : public QuestsTest, public testing::WithParamInterface<BadContent> {};

/// Content that would load and then never run, or save one quest as another's, is refused as it is read, naming where.
TEST_P(QuestContentTest, IsRefusedWithWhereAndWhy) {
    const std::optional<std::string> refusal = SpawnRefusal(GetParam().description);
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(refusal) << "it was read";
    EXPECT_NE(refusal->find(GetParam().fault), std::string::npos) << *refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Quests, QuestContentTest,
    testing::Values(
        BadContent{
            "QuestWithoutAnId",
            R"({"components": {"TestGiver": {}}, "children": {"Mop": {"components": {"Quest": {"questData": {"questId": ""}}}}}})",
            "a quest needs an id"},
        BadContent{"OneIdTwiceUnderAGiver", R"({"components": {"TestGiver": {}}, "children": {
                       "Mop": {"components": {"Quest": {"questData": {"questId": "mop"}}}},
                       "Again": {"components": {"Quest": {"questData": {"questId": "mop"}}}}}})",
                   "the quest id \"mop\" is"},
        BadContent{"TaskOutsideAQuest",
                   R"({"components": {"TestGiver": {}}, "children": {"A": {"components": {"StepTask": {}}}}})",
                   "a task must be on an object below a quest"},
        BadContent{"NonTagNamedAsATag", R"({"components": {"TestGiver": {}}, "children": {"Mop": {
                       "components": {"Quest": {"questData": {"questId": "mop"}}},
                       "children": {"A": {"components": {"CleanDirtByTagTask": {"dirtTagType": "Pickup"}}}}}}})",
                   "Pickup is not a tag"},
        BadContent{"GiverWithoutABubblePoint",
                   R"({"components": {"QuestContainerModule": {"questArea": ".:DistanceCheckArea",
                       "agentType": "Player", "containerId": "boss"}, "DistanceCheckArea": {}}})",
                   "needs this setting"}),
    [](const testing::TestParamInfo<BadContent>& info) { return info.param.what; });

}  // namespace
}  // namespace fernwick
