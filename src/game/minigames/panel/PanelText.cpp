/*
 * Fills number places in panel formats with fmt, at run time, since the formats are data. Both
 * public routes first strip the ":0" specs and turn a format error into a log entry, so no
 * fmt::format_error reaches the caller.
 */
#include "game/minigames/panel/PanelText.h"

#include <fmt/args.h>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace fernwick {
namespace {

/// The values given are whole numbers already, so a place that asks for one ("{0:0}") is a plain place.
std::string WithoutWholeNumberSpecs(const std::string& format) {
    std::string plain;
    plain.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // "{0:0}/{1}" becomes "{0}/{1}". Near the end of the string, compare just sees fewer
        // characters and does not match.
        if (format.compare(i, 3, ":0}") == 0) {
            plain += '}';
            // Two here and one from the loop step over all three characters.
            i += 2;
        } else {
            plain += format[i];
        }
    }
    return plain;
}

}  // namespace

void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format, int value) {
    // The braces pick the list overload; a bare value would call this function again without end.
    WriteFormatted(label, format, {value});
}

void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format,
                    std::initializer_list<int> values) {
    if (!label) return;
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const int value : values) arguments.push_back(value);
    try {
        // A format that asks for "{1}" when one value is given throws before SetText, so the label
        // keeps its old text.
        label->SetText(fmt::vformat(WithoutWholeNumberSpecs(format), arguments));
    } catch (const fmt::format_error& error) {
        engine::Log::Error("\"{}\" cannot show a score: {}", format, error.what());
    }
}

std::string FormatPanelText(const std::string& format, std::initializer_list<int> values) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const int value : values) arguments.push_back(value);
    try {
        return fmt::vformat(WithoutWholeNumberSpecs(format), arguments);
    } catch (const fmt::format_error& error) {
        engine::Log::Error("\"{}\" cannot show a score: {}", format, error.what());
        return format;
    }
}

}  // namespace fernwick
