#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;  ///< http or https; a certificate is always checked.
    /// Names and values. A request that has any follows no redirect, lest they reach another host.
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;   ///< Makes it a POST.
    float timeout = 10;                ///< Seconds of true time for the whole exchange, also on the manual clock.
    size_t maxResponseSize = 4 << 20;  ///< Bytes, after decompression.
};

struct HttpResponse {
    int status = 0;     ///< 0 when no answer came.
    std::string body;   ///< Empty unless it came whole.
    std::string error;  ///< Empty for a whole answer with a 2xx status. Never holds a header or the query.

    bool Succeeded() const { return error.empty(); }
};

/// One request, under way in the background from its construction. Poll it; destroying it cancels it.
class HttpCall {
public:
    explicit HttpCall(HttpRequest request);
    ~HttpCall();

    bool IsDone() const;
    /// Blocks if the call is not done yet, which suits a tool but never the game.
    const HttpResponse& Response() const;

private:
    class Transfer;

    std::unique_ptr<Transfer> _transfer;
};

}  // namespace engine
