/*
 * Runs each request on a thread and a curl multi handle of its own. The thread checks the request,
 * sets up the transfer, drives it to its end and turns the result into a status, body and error.
 * The owner's side shares two atomics with it: one tells the thread to stop, the other tells the
 * owner that the response is complete.
 */
#include "engine/platform/Http.h"

#include <atomic>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/platform/Url.h"

namespace engine {
namespace {

constexpr long MaxRedirects = 4;

CURLM* NewDriver() {
    // A static is initialised once even when several threads arrive together, so the library is
    // set up before the first handle is made.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

/// Empty when the request may be sent.
std::string Objection(const HttpRequest& request) {
    if (!Url::IsWebAddress(request.url)) return "Not an http or https address";
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header early and let the rest pass as another one.
        if ((name + value).find_first_of("\r\n") != std::string::npos) return "A header holds a line break";
    }
    return {};
}

}  // namespace

/// Runs on a thread of its own, since even a non-blocking handshake takes longer than a frame.
class HttpCall::Transfer {
public:
    explicit Transfer(HttpRequest request) : _request(std::move(request)), _thread([this] { Run(); }) {}

    // The flag is set before the wake-up, so that the woken loop sees it. The handles may go only
    // after the join, as the thread uses them until then, and the header list goes after the
    // handle that points to it.
    ~Transfer() {
        _cancelled = true;
        curl_multi_wakeup(_driver);
        _thread.join();
        curl_multi_remove_handle(_driver, _curl);
        curl_easy_cleanup(_curl);
        curl_multi_cleanup(_driver);
        curl_slist_free_all(_headers);
    }

    std::atomic<bool> done = false;
    HttpResponse response;

private:
    void Run() {
        response.error = Objection(_request);
        if (response.error.empty()) {
            Configure();
            Finish(Exchange());
        }
        // Set last, after a refused request too: whoever sees it true may read the response, which
        // the thread no longer touches.
        done = true;
        done.notify_all();
    }

    void Configure() {
        curl_easy_setopt(_curl, CURLOPT_URL, _request.url.c_str());
        curl_easy_setopt(_curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that began on https cannot be redirected down to http.
        curl_easy_setopt(_curl, CURLOPT_REDIR_PROTOCOLS_STR,
                         _request.url.starts_with("http:") ? "http,https" : "https");
        curl_easy_setopt(_curl, CURLOPT_FOLLOWLOCATION, long(_request.headers.empty()));
        curl_easy_setopt(_curl, CURLOPT_MAXREDIRS, MaxRedirects);
        // Curl takes 0 as no limit at all, so 0.0004 seconds, which truncates to 0, becomes 1
        // millisecond.
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT_MS, std::max(long(_request.timeout * 1000), 1L));
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        // Otherwise a name lookup that hangs is waited for, whatever the time limit.
        curl_easy_setopt(_curl, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(_curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);

        for (const auto& [name, value] : _request.headers) {
            // The semicolon is the library's way to send a header without a value.
            _headers = curl_slist_append(_headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
        }
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        if (_request.body) {
            // Curl does not copy the body but reads it from the request, which therefore has to
            // outlive the transfer. The explicit size lets the body hold zero bytes.
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(_request.body->size()));
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, _request.body->data());
        }
    }

    CURLcode Exchange() {
        curl_multi_add_handle(_driver, _curl);
        for (int count = 0; !_cancelled && curl_multi_perform(_driver, &count) == CURLM_OK;) {
            if (const CURLMsg* message = curl_multi_info_read(_driver, &count)) return message->data.result;
            // Sleeps until a socket is ready, the destructor wakes it, or a second has passed.
            curl_multi_poll(_driver, nullptr, 0, 1000, nullptr);
        }
        return CURLE_ABORTED_BY_CALLBACK;
    }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        // A failed transfer loses its partial body, whereas a whole answer with status 404 keeps
        // its body beside the error.
        if (result != CURLE_OK) {
            response.body.clear();
            response.error = result == CURLE_WRITE_ERROR ? "The answer is too large" : curl_easy_strerror(result);
        } else if (status / 100 != 2) {
            response.error = fmt::format("HTTP status {}", status);
        }
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* context) {
        Transfer& transfer = *static_cast<Transfer*>(context);
        // Taking fewer bytes than were offered makes curl stop with CURLE_WRITE_ERROR. With a
        // limit of 10 and 8 bytes held, a block of 3 is refused.
        if (transfer.response.body.size() + count > transfer._request.maxResponseSize) return 0;
        transfer.response.body.append(bytes, count);
        return count;
    }

    const HttpRequest _request;
    CURLM* const _driver = NewDriver();
    CURL* const _curl = curl_easy_init();
    curl_slist* _headers = nullptr;
    std::atomic<bool> _cancelled = false;
    std::thread _thread;  ///< Last, so that it starts with everything else in place.
};

HttpCall::HttpCall(HttpRequest request) : _transfer(std::make_unique<Transfer>(std::move(request))) {}

HttpCall::~HttpCall() = default;

bool HttpCall::IsDone() const { return _transfer->done; }

const HttpResponse& HttpCall::Response() const {
    // Returns at once when the flag is already true.
    _transfer->done.wait(false);
    return _transfer->response;
}

}  // namespace engine
