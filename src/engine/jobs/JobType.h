#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

/// How the scheduler moves, runs and destroys a job whose type it does not know.
struct JobType {
    size_t size = 0;
    void (*moveTo)(void* storage, void* job) = nullptr;
    void (*run)(void* job, int begin, int end) = nullptr;
    void (*destroy)(void* job) = nullptr;
};

template <class Job>
inline constexpr JobType JobTypeOf{
    .size = sizeof(Job),
    .moveTo =
        [](void* storage, void* job) {
            static_assert(alignof(Job) <= alignof(std::max_align_t));
            new (storage) Job(std::move(*static_cast<Job*>(job)));
        },
    .run = [](void* job, int begin, int end) { (*static_cast<Job*>(job))(begin, end); },
    .destroy = [](void* job) { static_cast<Job*>(job)->~Job(); },
};

}  // namespace engine
