/*
 * Checks that work handed to a ThreadApart runs on one other thread and that its exceptions reach
 * the caller. The plain variables need no lock, because the test reads them only after Run or the
 * destructor has returned.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/ThreadApart.h"

namespace engine {
namespace {

TEST(ThreadApart, DoesEachPieceOfWorkOnOneThreadOfItsOwnAndHandsBackWhatItThrows) {
    std::thread::id ended;
    std::thread::id first;
    {
        ThreadApart apart([&] { ended = std::this_thread::get_id(); });
        apart.Run([&] { first = std::this_thread::get_id(); });
        EXPECT_NE(first, std::this_thread::get_id());
        std::thread::id second;
        apart.Run([&] { second = std::this_thread::get_id(); });
        EXPECT_EQ(second, first) << "one thread for every piece of work";
        EXPECT_THROW(apart.Run([] { throw std::runtime_error("no such file"); }), std::runtime_error);
        int after = 0;
        apart.Run([&] { after = 1; });
        EXPECT_EQ(after, 1) << "a piece of work that threw leaves the thread to the next";
        // A default id stands for no thread, so the ending callback has not run yet.
        EXPECT_EQ(ended, std::thread::id()) << "it ends only with its owner";
    }
    EXPECT_EQ(ended, first);
}

}  // namespace
}  // namespace engine
