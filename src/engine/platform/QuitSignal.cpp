#include "engine/platform/QuitSignal.h"

#include <atomic>
#include <chrono>
#include <csignal>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Tools such as `timeout` signal the process and then its whole group; that is still one request.
constexpr std::chrono::seconds Patience{1};

std::atomic<bool> raised = false;
std::atomic<Clock::time_point> raisedAt;

void OnSignal(int number) {
    if (!raised.exchange(true)) {
        raisedAt = Clock::now();
    } else if (Clock::now() - raisedAt.load() > Patience) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

}  // namespace

void QuitSignal::Install() {
    raised = false;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
}

bool QuitSignal::IsRaised() { return raised; }

}  // namespace engine
