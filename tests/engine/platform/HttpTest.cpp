/*
 * Sends requests through HttpCall to a LoopbackServer and checks both ends: the answer that the
 * caller gets, and the requests that the server recorded. Each server path is set up with On
 * before it is fetched. The last test turns to OpenUrl instead and reads from a UrlInterceptor
 * which addresses got through.
 */
#include <gtest/gtest.h>

#include "engine/platform/Http.h"
#include "engine/platform/Url.h"
#include "support/http/LoopbackServer.h"

namespace engine {
namespace {

using test::LoopbackServer;

// The call is a temporary that ends with this statement; the response is returned by value and
// outlives it.
HttpResponse Fetch(HttpRequest request) { return HttpCall(std::move(request)).Response(); }

TEST(Http, SendsHeadersQueryAndBodyAndBringsBackTheAnswer) {
    LoopbackServer server;
    // The length is given because a literal alone would end at the zero byte, as "a".
    server.On("/order", LoopbackServer::Answer(std::string("a\0b", 3)));
    // Unescaped, the & would end the parameter and the # the whole query; the last two bytes are
    // one UTF-8 letter.
    const std::string awkward = "gin & tonic=100% /?#+\xD1\x8F";

    const HttpResponse response = Fetch(
        {.url = server.Url("/order?drink=" + Url::Escape(awkward)), .headers = {{"X-Table", "7"}}, .body = "no ice"});

    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, std::string("a\0b", 3));
    const httplib::Request request = server.Requests("/order").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.get_param_value("drink"), awkward);
    EXPECT_EQ(request.get_header_value("X-Table"), "7");
    EXPECT_EQ(request.body, "no ice");
}

TEST(Http, EveryKindOfBadAnswerIsAFailureWithoutAPartialBody) {
    LoopbackServer server;
    server.On("/broken", LoopbackServer::Answer("", 500));
    server.On("/huge", LoopbackServer::Answer(std::string(100'000, 'x')));
    server.On("/cut", LoopbackServer::CutOff("{}"));
    server.On("/hang", server.Hang());
    server.On("/local", [](auto&, httplib::Response& response) { response.set_redirect("file:///etc/passwd"); });

    for (const std::string& url :
         {server.Url("/broken"), server.Url("/huge"), server.Url("/cut"), server.Url("/hang"), server.Url("/local"),
          LoopbackServer::DeadUrl(), std::string("file:///etc/passwd")}) {
        // The timeout ends the wait on /hang, and the limit is half of the 100,000 bytes that
        // /huge sends.
        const HttpResponse response = Fetch({.url = url, .timeout = 0.3f, .maxResponseSize = 50'000});
        EXPECT_FALSE(response.Succeeded()) << url;
        EXPECT_EQ(response.body, "") << url;
    }
}

TEST(Http, HeadersNeitherFollowARedirectNorSmuggleAnother) {
    LoopbackServer server;
    server.On("/old", [](auto&, httplib::Response& response) { response.set_redirect("/new"); });
    server.On("/new", LoopbackServer::Answer("here"));

    EXPECT_FALSE(Fetch({.url = server.Url("/old"), .headers = {{"X-Key", "secret"}}}).Succeeded());
    EXPECT_FALSE(Fetch({.url = server.Url("/new"), .headers = {{"X-Key", "a\r\nX-Admin: yes"}}}).Succeeded());
    // Has to come before the next fetch, which carries no headers and so reaches /new through the
    // redirect.
    EXPECT_TRUE(server.Requests("/new").empty());
    EXPECT_EQ(Fetch({.url = server.Url("/old")}).body, "here");
}

TEST(Http, ACallIsDroppedWithoutWaitingForTheServer) {
    LoopbackServer server;
    server.On("/hang", server.Hang());
    // Declared after the server, the call is destroyed first, while its request still hangs;
    // waiting out this timeout would stall the test.
    const HttpCall call({.url = server.Url("/hang"), .timeout = 100'000});
    while (server.Requests("/hang").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(call.IsDone());
}

TEST(OpenUrl, OpensWebAddressesOnly) {
    const UrlInterceptor browser;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--version", "example.com", "",
                            "https://example.com/a b", "https://example.com/\n"}) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
    EXPECT_TRUE(OpenUrl("https://example.com/terms?a=1&b=2"));
    // One entry exactly: none of the refused addresses reached the browser.
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://example.com/terms?a=1&b=2"});
}

}  // namespace
}  // namespace engine
