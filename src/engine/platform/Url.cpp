/*
 * Encodes and checks addresses with libcurl, and has SDL open them. OpenUrl checks first, so an
 * interceptor never sees a refused address. Interceptors share one global pointer, so they are
 * meant to live one at a time.
 */
#include "engine/platform/Url.h"

#include <memory>

#include <SDL_error.h>
#include <SDL_misc.h>
#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

using CurlText = std::unique_ptr<char, decltype([](char* text) { curl_free(text); })>;
using CurlUrl = std::unique_ptr<CURLU, decltype([](CURLU* url) { curl_url_cleanup(url); })>;

std::vector<std::string>* intercepted = nullptr;

}  // namespace

std::string Url::Escape(std::string_view text) {
    // A length of 0 would make the library look for a terminator.
    if (text.empty()) return {};
    return CurlText(curl_easy_escape(nullptr, text.data(), int(text.size()))).get();
}

std::string Url::Unescape(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    const CurlText plain(curl_easy_unescape(nullptr, text.data(), int(text.size()), &length));
    // Built from the length and not up to a terminator, so a decoded %00 stays inside the text.
    return {plain.get(), size_t(length)};
}

bool Url::IsWebAddress(std::string_view url) {
    const CurlUrl parsed(curl_url());
    // The C string below would end at the first zero byte, and the rest of the address would pass
    // unchecked.
    if (url.find('\0') != url.npos) return false;
    // With no flags, curl does not guess a missing scheme, so a bare host name is refused.
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return false;
    // Takes over the text that curl allocated; `part` stays valid until this goes out of scope.
    const CurlText scheme(part);
    return part == std::string_view("http") || part == std::string_view("https");
}

bool OpenUrl(std::string_view url) {
    if (!Url::IsWebAddress(url)) {
        Log::Warning("Will not open {:?}: it is not a web address", url);
        return false;
    }
    // Comes before the window check, so interception works in a windowless run too.
    if (intercepted) {
        intercepted->emplace_back(url);
        return true;
    }
    if (!Window::Current()) return false;
    const bool opened = SDL_OpenURL(std::string(url).c_str()) == 0;
    if (!opened) Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    return opened;
}

UrlInterceptor::UrlInterceptor() { intercepted = &_opened; }
UrlInterceptor::~UrlInterceptor() { intercepted = nullptr; }

}  // namespace engine
