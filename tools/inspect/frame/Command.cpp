/*
 * Keeps the subcommands in one list, sorted by name again at each registration.
 */
#include "inspect/frame/Command.h"

#include <algorithm>
#include <vector>

namespace inspect {
namespace {

// Made on first use, so it exists whichever source file's initialiser registers first.
std::vector<Command>& Registered() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

bool Register(Command command) {
    Registered().push_back(std::move(command));
    std::ranges::sort(Registered(), {}, &Command::name);
    return true;
}

std::span<const Command> Commands() { return Registered(); }

}  // namespace inspect
