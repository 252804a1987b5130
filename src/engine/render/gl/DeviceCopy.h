#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A number that was never handed out before. Resources stamp themselves with one whenever they change.
uint64_t NextVersion();

/// The graphics device's side of a mesh, texture or shader. Only the code in this folder looks inside.
/// It is made on first use, and a copied resource starts without one.
class DeviceCopy {
public:
    struct State {
        virtual ~State() = default;
        uint64_t context = 0;  ///< Which GL context the objects belong to.
    };

    DeviceCopy() = default;
    DeviceCopy(const DeviceCopy&) {}
    DeviceCopy& operator=(const DeviceCopy&) {
        state.reset();
        return *this;
    }

    std::unique_ptr<State> state;
};

}  // namespace engine
