#pragma once

#include <functional>
#include <span>
#include <string>

namespace CLI {
class App;
}

namespace inspect {

/// One subcommand. It fails by throwing, or by logging an error.
struct Command {
    using Run = std::function<void()>;

    std::string name;
    std::string summary;
    /// Adds the command's options, and returns what to do once they are parsed.
    Run (*prepare)(CLI::App& options);
};

/// For the initialiser of a constant in the command's own source file.
bool Register(Command command);
std::span<const Command> Commands();

}  // namespace inspect
