/*
 * Looks up voice lines by the wording of a prompt and jaw curves by their sound. The first tests
 * fill a VoiceLineDatabase through the Database helper and check which spellings count as the same
 * prompt, and how one of several answers is chosen. The last loads real sounds, which is why it
 * runs in the engine's fixture, and checks which row of a MouthCurveDatabase answers for a clip.
 */
#include <gtest/gtest.h>

#include "engine/audio/events/AudioEvent.h"
#include "game/actors/voice/MouthCurveDatabase.h"
#include "game/actors/voice/VoiceLineDatabase.h"
#include "game/core/sound/Sound.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

// Initialize comes after the rows are in, so that it sees them all. The mood is left at its
// default, which is why a question with true finds nothing below.
VoiceLineDatabase Database(std::initializer_list<std::pair<const char*, const char*>> rows) {
    VoiceLineDatabase database;
    for (const auto& [prompt, voice] : rows) database.voiceLines.push_back({.voiceID = voice, .prompt = prompt});
    database.Initialize();
    return database;
}

TEST(VoiceLineDatabase, FindsAPromptWrittenAnotherWayAndFallsBackOnTheMappedOne) {
    // The last row has the first one's wording but no voice, so it must not answer for "v". The
    // row with an empty prompt must not answer a blank question.
    VoiceLineDatabase database = Database({{"Player gave you a drink.", "v"},
                                           {"player took off an item of your clothing", "v"},
                                           {"", "v"},
                                           {"Player gave you a drink", ""}});
    // Capitals, outer blanks, trailing dots, a "(Clone)" ending and a trailing explanation are all
    // ignored, so each of these comes to the first row.
    for (const char* asked :
         {"player gave you a drink", "  PLAYER GAVE YOU A DRINK... ", "Player gave you a drink(Clone)",
          "Player gave you a drink. It is not your item, it is an item that player can use on you or "
          "put on you"}) {
        const VoiceLineEntry* found = database.GetVoiceline(asked, false, "v");
        ASSERT_TRUE(found) << asked;
        EXPECT_EQ(found->prompt, "Player gave you a drink.");
    }
    EXPECT_FALSE(database.GetVoiceline("player gave you a drink", true, "v")) << "another mood";
    EXPECT_FALSE(database.GetVoiceline("player gave you a drink", false, "w")) << "another voice";
    EXPECT_FALSE(database.GetVoiceline("   ", false, "v"));
    // No row speaks of a hat. The question is mapped to the general one about clothing.
    const VoiceLineEntry* mapped = database.GetVoiceline("The player took off your hat!", false, "v");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->prompt, "player took off an item of your clothing");
    EXPECT_FALSE(database.GetVoiceline("something else", false, "v"));
}

TEST(VoiceLineDatabase, NeverGivesTheSameOfSeveralAnswersTwiceInARow) {
    // The three spellings of "hi" are one prompt with three answers.
    VoiceLineDatabase database = Database({{"hi", "v"}, {"Hi", "v"}, {"HI", "v"}, {"bye", "v"}});
    const VoiceLineEntry* last = nullptr;
    std::set<const VoiceLineEntry*> seen;
    for (int i = 0; i < 60; ++i) {
        const VoiceLineEntry* picked = database.GetVoiceline("hi", false, "v");
        EXPECT_NE(picked, last);
        // Keeps the pick for the next comparison and records it in one go. Over 60 draws, missing
        // one of the three is practically impossible.
        seen.insert(last = picked);
    }
    EXPECT_EQ(seen.size(), 3u);
    // A single answer has to repeat, since refusing it would leave nothing to say.
    EXPECT_EQ(database.GetVoiceline("bye", false, "v"), database.GetVoiceline("bye", false, "v")) << "only one";
}

class MouthCurves : public engine::test::EngineTest {};

TEST_F(MouthCurves, LookUpByClipAndByNameWithTheLaterRowWinning) {
    const Asset<Sound> spill = Sound::Load(AssetAddress::Parse("voices/announcer#spill"));
    const Asset<Sound> welcome = Sound::Load(AssetAddress::Parse("voices/announcer#welcome"));
    MouthCurveDatabase database;
    // Two rows for the same clip, of which the later, 0.7, must win in both lookups. The row for
    // welcome has no curve, so the one in the sound's own event is used.
    database.SetEntries({{.SourceClip = spill, .JawCurve = Curve{{0, 0.2f}}},
                         {.SourceClip = spill, .JawCurve = Curve{{0, 0.7f}}},
                         {.SourceClip = welcome},
                         {.JawCurve = Curve{{0, 1}}}});
    Curve curve;
    ASSERT_TRUE(database.TryGetCurve(spill, curve));
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.7f);
    ASSERT_TRUE(database.TryGetCurveByName(spill->Name(), curve));
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.7f);
    ASSERT_TRUE(database.TryGetCurve(welcome, curve)) << "a spoken line brings its own curve";
    EXPECT_EQ(curve.Keys().size(), welcome->Event()->jaw.Keys().size());
    // The last row has a curve but no clip. Neither a null clip nor an empty name may reach it.
    EXPECT_FALSE(database.TryGetCurve(nullptr, curve));
    EXPECT_FALSE(database.TryGetCurveByName("", curve));
    EXPECT_FALSE(database.TryGetCurveByName("nobody", curve));
}

}  // namespace
}  // namespace fernwick
