/*
 * Answers each question about the machine afresh from SDL, the C library, the kernel or the
 * environment, and keeps no answer between calls.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <ctime>
#include <random>

#include <SDL_cpuinfo.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include "engine/platform/Files.h"

namespace engine {
namespace {

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

}  // namespace

int Device::MemoryMegabytes() { return SDL_GetSystemRAM(); }
int Device::ProcessorCount() { return SDL_GetCPUCount(); }

double Device::ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string Device::Model() {
    std::string model = Files::Read("/sys/class/dmi/id/product_name").value_or("");
    // For a name of nothing but blanks the search gives npos, which plus one wraps to 0, so that
    // the whole string goes.
    model.erase(model.find_last_not_of(" \n") + 1);
    return model.empty() ? Kernel().machine : model;
}

std::string Device::OperatingSystem() {
    const utsname kernel = Kernel();
    return fmt::format("{} {}", kernel.sysname, kernel.release);
}

std::string Device::LanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // "C" and "POSIX", which name no language, are in upper case.
        const std::string locale = value;
        // Cuts at the first character that is not a lower-case letter: "pt_BR.UTF-8" gives "pt",
        // while "C" gives an empty string and ends the search there.
        return locale.substr(0, locale.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
    }
    return {};
}

std::string Device::NewUniqueId() {
    std::random_device entropy;
    // Padding each 32-bit number to eight digits keeps the length at 32.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

}  // namespace engine
