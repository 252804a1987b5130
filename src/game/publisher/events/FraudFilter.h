#pragma once

#include <span>
#include <string>
#include <string_view>

/// Silences the events of installations that the publisher does not trust. The flag is stored, and a flagged
/// installation never asks for another document, so in practice it stays for good.
namespace fernwick::FraudFilter {

bool IsFlagged();

/// Sets or clears the flag by the rules of a freshly downloaded document.
void CheckFraudInstallation(std::span<const std::string> rules, std::string_view country, std::string_view installer);

/// Under the flag, one "app_start" and one "app_store" get through in the life of the installation, and nothing else.
bool BlockFraudEvents(std::string_view eventName);

}  // namespace fernwick::FraudFilter
