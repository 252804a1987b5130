#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::test {

/// Kills, `rounds` times over, a child process that writes one version after another, at a moment drawn at random,
/// and then has `check` read what the kill left. `write(version)` must return only once that version is on disk; each
/// child goes on from the last version whose write returned, which `check` is given. Call it with no thread of the
/// test's own running, and nothing open that the child would have to close: a child has only the thread that forked.
inline void KillWhileWriting(int rounds, const std::function<void(int version)>& write,
                             const std::function<void(int finished)>& check) {
    void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    volatile int& finished = *static_cast<int*>(page);
    std::mt19937 random(1);
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (int version = finished + 1;; ++version) {
                write(version);
                finished = version;
            }
        }
        // The first round waits for a version to exist at all.
        bool ended = false;
        do {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
            ended = waitpid(child, nullptr, WNOHANG) == child;
        } while (finished == 0 && !ended);
        if (ended) {
            ADD_FAILURE() << "the writer ended before it was killed, after version " << finished;
            break;
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        check(finished);
    }
    munmap(page, sizeof(int));
}

}  // namespace engine::test
