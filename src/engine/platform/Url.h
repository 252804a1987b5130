#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace Url {

/// Percent-encodes everything but letters, digits and "-._~", so that the text is safe anywhere in an address.
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

/// True for a well-formed http or https address.
bool IsWebAddress(std::string_view url);

}  // namespace Url

/// Shows a web page in the player's browser, with no shell in between. Anything but http(s) is refused with a warning.
/// A windowless run opens nothing.
bool OpenUrl(std::string_view url);

/// While one lives, OpenUrl notes its addresses here instead of opening them.
class UrlInterceptor {
public:
    UrlInterceptor();
    ~UrlInterceptor();
    UrlInterceptor(const UrlInterceptor&) = delete;
    UrlInterceptor& operator=(const UrlInterceptor&) = delete;

    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace engine
