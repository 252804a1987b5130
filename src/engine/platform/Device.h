#pragma once

#include <string>

/// Facts about the machine that the game runs on.
namespace engine::Device {

int MemoryMegabytes();
/// Logical processors.
int ProcessorCount();
/// The processor time that the calling thread has had: on a busy machine it leaves out the time spent waiting for a
/// core, though not the time lost to others sharing its caches.
double ThreadSeconds();
/// The maker's name for the machine, or else its processor architecture.
std::string Model();
/// Such as "Linux 6.1.0".
std::string OperatingSystem();

/// The player's language in lower case, such as "en" or "pt"; empty when none is set.
std::string LanguageCode();

/// 32 hexadecimal digits, different at every call and whatever the game's seed. They say nothing about the machine.
std::string NewUniqueId();

}  // namespace engine::Device
