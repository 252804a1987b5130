/*
 * Runs the batch generator end to end against an HTTP server on the same machine and checks the
 * answers it saves as files. Each test writes a table of "key & text" lines into a temporary
 * desktop folder, and those that generate also choose voices and, as a rule, script the server's
 * answer by path. A run multiplies texts by voices, and its counts are then compared with the
 * files on disk and the requests the server recorded. The API key travels through the process
 * environment, so the fixture sets it before a test and removes it afterwards.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "support/ExpectedError.h"
#include "support/TemporaryFolder.h"
#include "support/http/LoopbackServer.h"
#include "voicelines/VoicelineBatchGenerator.h"

namespace fernwick {
namespace {

using engine::test::ExpectedError;
using engine::test::LoopbackServer;

/// A desktop with a table on it, a service on this machine that answers every voice with its own bytes, and the key.
class BatchGenerator : public testing::Test {
protected:
    BatchGenerator() {
        // An ofstream creates no folders, so without this Table would write nothing. The output
        // folder is not created here.
        std::filesystem::create_directories(folder.Path() / "desk");
        generator.desktopFolder = folder.Path() / "desk";
        generator.outputFolder = folder.Path() / "out";
        generator.serviceAddress = server.Url("/");
        generator.filePath = "lines.txt";
        setenv(VoicelineBatchGenerator::ApiKeyVariable, "sk_0123456789abcdef0123456789abcdef0123456789abcdef", 1);
    }
    ~BatchGenerator() override { unsetenv(VoicelineBatchGenerator::ApiKeyVariable); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator reads it. A second call replaces the table.
    void Table(std::string_view text) const { std::ofstream(folder.Path() / "desk/lines.txt") << text; }
    // Gives an empty list when no output folder exists, where a directory_iterator would throw.
    // Iteration order is unspecified, hence the sort before names are compared.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        if (std::filesystem::exists(generator.outputFolder))
            for (const auto& file : std::filesystem::directory_iterator(generator.outputFolder))
                names.push_back(file.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    // Members are destroyed in reverse order, so the generator goes before the server and folder
    // it was pointed at.
    engine::test::TemporaryFolder folder;
    LoopbackServer server;
    VoicelineBatchGenerator generator;
};

TEST_F(BatchGenerator, ReadsKeysInOrderAndTheirTextsUpToASecondAmpersand) {
    // Both "hit" lines gather under one key in file order, blanks around keys and texts are
    // dropped, and the line without an ampersand adds nothing.
    Table("hit & Ouch!\n  hello &Hi there & ignored\nno text here\nhit& Hey!\n\n");
    const VoiceLineTable table = generator.ReadVoiceLinesNew("lines.txt");
    const VoiceLineTable expected{{"hit", {"Ouch!", "Hey!"}}, {"hello", {"Hi there"}}};
    EXPECT_EQ(table, expected);
    EXPECT_TRUE(generator.ReadVoiceLinesNew("missing.txt").empty());
}

TEST_F(BatchGenerator, SpeaksEveryTextInEveryVoiceOneRequestEachAndKeepsTheAnswers) {
    Table("a & Hello, you?\na & Bye.\nb & Go: now!\n");
    generator.voices = {{.voiceID = "v1"}, {.voiceID = "v2"}};
    for (const char* voice : {"v1", "v2"})
        server.On(fmt::format("/v1/text-to-speech/{}/stream", voice), LoopbackServer::Answer(voice));

    const auto result = generator.StartGenerateVoicelines();
    // Three texts in two voices make six requests.
    EXPECT_EQ(result.total, 6);
    EXPECT_EQ(result.generated, 6);
    EXPECT_EQ(result.written, 6);
    EXPECT_EQ(result.failed, 0);
    // Punctuation in the text turns into digits: comma 1, full stop 2, question mark 3,
    // exclamation mark 4, colon 5. "Hello, you?" in v1 thus becomes "Hello1 you3v1.mp3".
    EXPECT_EQ(Written(), (std::vector<std::string>{"Bye2v1.mp3", "Bye2v2.mp3", "Go5 now4v1.mp3", "Go5 now4v2.mp3",
                                                   "Hello1 you3v1.mp3", "Hello1 you3v2.mp3"}));
    std::ifstream answer(generator.outputFolder / "Bye2v2.mp3");
    // The server answers with the voice's id, so this shows that the file holds its own voice's
    // answer.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(answer), {}), "v2");

    const std::vector<httplib::Request> asked = server.Requests("/v1/text-to-speech/v1/stream");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].get_header_value("xi-api-key"), "sk_0123456789abcdef0123456789abcdef0123456789abcdef");
    EXPECT_EQ(asked[0].get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(asked[0].get_header_value("Accept"), "application/json");
    // Compared as one string, so field order and number format count too.
    EXPECT_EQ(asked[0].body,
              R"({"text":"Hello, you?","model_id":"eleven_turbo_v2_5","voice_settings":{"stability":0.5,)"
              R"("similarity_boost":0.8,"style":0.0,"use_speaker_boost":false}})");
}

TEST_F(BatchGenerator, TextAndVoiceCannotLeadOutOfTheFolderOrTheAddress) {
    Table("k & ../../evil \"quoted\"\\\n");
    generator.voices = {{.voiceID = "../x?y"}};
    // The voice id is one segment of the path, escaped.
    server.On("/v1/text-to-speech/../x?y/stream", LoopbackServer::Answer("mp3"));
    const auto result = generator.StartGenerateVoicelines();
    EXPECT_EQ(result.written, 1);
    // Dots in the text become 2, while slashes, quotes and the backslash become underscores. The
    // id keeps its dots but loses its slash and question mark.
    EXPECT_EQ(Written(), std::vector<std::string>{"22_22_evil _quoted__.._x_y.mp3"});
    EXPECT_EQ(
        server.Requests("/v1/text-to-speech/../x?y/stream").at(0).body.find(R"("text":"../../evil \"quoted\"\\")"), 1u);
    EXPECT_EQ(VoicelineBatchGenerator::FileNameFor("..", "v"), "22v.mp3");
    // The 254 characters include the voice id and ".mp3", which leaves 249 of the 400 letters.
    EXPECT_EQ(VoicelineBatchGenerator::FileNameFor(std::string(400, 'a'), "v").size(), 254u);
    EXPECT_EQ(VoicelineBatchGenerator::FileNameFor(" ", ".."), "_...mp3") << "never the parent folder";
    EXPECT_EQ(VoicelineBatchGenerator::FileNameFor("a", "/.."), "a_...mp3") << "an id can add no separator";
}

TEST_F(BatchGenerator, CountsOnlyWhatWasWrittenAndSaysWhatFailed) {
    Table("a & One\na & Two\n");
    generator.voices = {{.voiceID = "ok"}, {.voiceID = "empty"}, {.voiceID = "broken"}};
    server.On("/v1/text-to-speech/ok/stream", LoopbackServer::Answer("mp3"));
    server.On("/v1/text-to-speech/empty/stream", LoopbackServer::Answer(""));
    server.On("/v1/text-to-speech/broken/stream", LoopbackServer::Answer("no", 500));
    ExpectedError empty("Downloaded audio data is empty."), broken("Voice request error: ");
    const auto result = generator.StartGenerateVoicelines();
    EXPECT_EQ(result.total, 6);
    EXPECT_EQ(result.written, 2);
    // Two texts in each of the two failing voices; an empty answer counts as a failure even though
    // the request succeeded.
    EXPECT_EQ(result.failed, 4);
    EXPECT_EQ(Written(), (std::vector<std::string>{"Oneok.mp3", "Twook.mp3"}));
}

TEST_F(BatchGenerator, SendsNothingWithoutAKeyOrToAnInsecureAddress) {
    Table("a & One\n");
    generator.voices = {{.voiceID = "v"}};
    server.On("/v1/text-to-speech/v/stream", LoopbackServer::Answer("mp3"));
    {
        unsetenv(VoicelineBatchGenerator::ApiKeyVariable);
        ExpectedError missing("VOICE_SERVICE_API_KEY is not set");
        EXPECT_EQ(generator.StartGenerateVoicelines().failed, 1);
    }
    // With a key present again, the address alone can be what stops the second run.
    setenv(VoicelineBatchGenerator::ApiKeyVariable, "sk_1", 1);
    generator.serviceAddress = "http://example.com";
    {
        ExpectedError insecure("must be https");
        EXPECT_EQ(generator.StartGenerateVoicelines().failed, 1);
    }
    EXPECT_TRUE(server.Requests("/v1/text-to-speech/v/stream").empty());
    EXPECT_TRUE(Written().empty());
}

}  // namespace
}  // namespace fernwick
