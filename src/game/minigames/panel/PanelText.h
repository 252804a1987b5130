#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Text;
}

namespace fernwick {

/// Writes the format, with the value in place 0, into a panel's label; a missing label is left alone, and a format
/// that does not take the value is logged.
void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format, int value);
/// The same with a value for each place. A place may ask for a whole number, as "{0:0}" does.
void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format,
                    std::initializer_list<int> values);
/// The format with the values in places 0, 1 and on; a format that does not take them is logged, and given back as
/// it stands.
std::string FormatPanelText(const std::string& format, std::initializer_list<int> values);

}  // namespace fernwick
