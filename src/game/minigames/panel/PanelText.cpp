#include "game/minigames/panel/PanelText.h"

#include <fmt/args.h>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace fernwick {

void WriteFormatted(const engine::Ref<engine::Text>& label, const std::string& format, int value) {
    if (!label) return;
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(value);
    try {
        label->SetText(fmt::vformat(format, arguments));
    } catch (const fmt::format_error& error) {
        engine::Log::Error("\"{}\" cannot show a score: {}", format, error.what());
    }
}

}  // namespace fernwick
