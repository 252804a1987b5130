/*
 * Makes the kit's HTTP requests: for the versions answer, for a document and for the server's
 * clock. GetVersions and GetDocument run through GetRemoteConfig, which hands over the raw body,
 * while GetServerTime calls Send itself because it has to parse the answer. Results are written
 * through pointers, so their targets must live until the routine ends. A failure shows only as an
 * untouched target.
 */
#include "game/publisher/config/OrswayServerManager.h"

#include <random>

#include "engine/assets/Codec.h"
#include "engine/base/Random.h"
#include "engine/platform/Url.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/config/ConfigCache.h"

namespace fernwick {
namespace {

constexpr float ServerTimeTimeout = 3;

/// The server's answer to what time it is.
struct OrswayServerTime {
    int ts_int = -1;
};

bool IsWebRequestError(const HttpResponse& response) { return !response.Succeeded(); }

// Takes the request by value so that the routine's own frame holds it until the call is made. The
// size limit is set here, which covers the signed and the unsigned requests alike.
Routine Send(HttpRequest request, HttpResponse* response) {
    request.maxResponseSize = ConfigCache::MaxDocumentSize;
    const HttpCall call(std::move(request));
    while (!call.IsDone()) co_await NextFrame();
    *response = call.Response();
}

Routine GetRemoteConfig(HttpRequest request, std::string* body) {
    if (request.url.empty()) co_return;
    // The query names the device, and a document's address may be signed: neither belongs in the log.
    const std::string address = request.url.substr(0, request.url.find('?'));
    HttpResponse response;
    // The request is moved away here, so the address for the log has to be copied out beforehand.
    // Of "a/b?c=1" the log shows "a/b".
    Routine send = Send(std::move(request), &response);
    co_await send;
    if (!IsWebRequestError(response)) {
        *body = std::move(response.body);
    } else {
        Log::Warning("Error while fetching remote config from {}: {}", address, response.error);
    }
}

}  // namespace

// Not a coroutine itself: the address and its request id are made during this call, before the
// returned routine runs.
Routine OrswayServerManager::GetVersions(std::string* body) const {
    return GetRemoteConfig(SignedRequest(BuildRemoteConfigUrl(), _kit.Settings().requestTimeout), body);
}

Routine OrswayServerManager::GetDocument(std::string url, std::string* body) const {
    return GetRemoteConfig({.url = std::move(url), .timeout = _kit.Settings().requestTimeout}, body);
}

Routine OrswayServerManager::GetServerTime(std::optional<int>* time) const {
    // Send does not look for an empty address as GetRemoteConfig does, so the check is made here.
    if (_kit.Settings().serverUrl.empty()) co_return;
    HttpResponse response;
    Routine send = Send(SignedRequest("info", ServerTimeTimeout), &response);
    co_await send;
    if (IsWebRequestError(response) || response.status != 200) co_return;
    try {
        // -1 stands for a missing member. An answer without "ts_int", or a text that cannot be
        // parsed, leaves the time empty, just as a failed request does.
        const OrswayServerTime answer{.ts_int = Data::Parse(response.body).Get("ts_int", -1)};
        if (answer.ts_int != -1) *time = answer.ts_int;
    } catch (const ContentError& error) {
        Log::Warning("Error parsing server response: {}", error.what());
    }
}

std::string OrswayServerManager::BuildRemoteConfigUrl() const {
    const OrswayInfo& info = _kit.Info();
    // Not the game's generator: a seeded run must play the same with and without a server.
    const int requestId = RandomGenerator(std::random_device()()).Range(100'000'000, 900'000'000);
    // Escaping keeps a '/' or '&' within a value from being read as part of the address. The path
    // has no leading slash, since SignedRequest puts one in.
    return fmt::format(
        "configs/version/{}/{}?request_id={}&device_idfa={}&device_id={}&bundle_id={}&sdk_version={}&init_app_ver={}"
        "&init_ts={}&install_store={}",
        Url::Escape(info.gameId), Url::Escape(info.storeVersion), requestId, Url::Escape(info.deviceIDFA),
        Url::Escape(info.deviceId), Url::Escape(info.bundleId), OrswayManager::OrswayVersion,
        Url::Escape(info.firstGameInstallAppVersion), info.firstGameInstallTime, Url::Escape(info.installStore));
}

HttpRequest OrswayServerManager::SignedRequest(const std::string& path, float timeout) const {
    const OrswaySettings& settings = _kit.Settings();
    // The empty request is a signal: GetRemoteConfig ends at once when it finds no address.
    if (settings.serverUrl.empty()) return {};
    return {.url = settings.serverUrl + (settings.serverUrl.ends_with('/') ? "" : "/") + path,
            .headers = {{"Authorization", "Bearer " + settings.appToken},
                        {"X-SIGN", _kit.Providers().bridge->AppSignatureHash()}},
            .timeout = timeout};
}

}  // namespace fernwick
