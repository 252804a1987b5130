#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Text;
}

namespace fernwick {

/// Writes the format, with the value in place 0, into a panel's label; a missing label is left alone, and a format
/// that does not take the value is logged.
void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format, int value);

}  // namespace fernwick
