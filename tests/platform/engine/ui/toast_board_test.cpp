// The toast board: oldest first for its time, one board per world, and a poster that outlives
// its board.

#include "platform/engine/ui/toast_board.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "support/test_world.hpp"

namespace {

using engine::ToastBoard;

TEST(ToastBoard, ShowsTheOldestForItsTimeThenTheNext) {
    ToastBoard board;
    board.post("first", 1.0f);
    board.post("second", ToastBoard::kLongSeconds);
    EXPECT_EQ(board.pending(), 2u);
    board.advance(0.9f);
    EXPECT_EQ(board.current(), "first");
    board.advance(0.2f);
    EXPECT_EQ(board.current(), "second");
    board.advance(ToastBoard::kLongSeconds);
    EXPECT_FALSE(board.current());
}

TEST(ToastBoard, TwoWorldsInOneProcessShowOnlyTheirOwnToasts) {
    testing_support::TestWorld a, b;
    a->service<ToastBoard>().post("Only in the first world");
    EXPECT_EQ(a->service<ToastBoard>().current(), "Only in the first world");
    EXPECT_EQ(b->service<ToastBoard>().pending(), 0u);
    EXPECT_FALSE(b->service<ToastBoard>().current());
}

TEST(ToastBoard, APosterKeepsItsQueueAfterTheBoardHasGone) {
    auto board = std::make_unique<ToastBoard>();
    const ToastBoard::Poster poster = board->poster();
    poster.post("seen");
    EXPECT_EQ(board->current(), "seen");
    board.reset();
    // A thread still holding the poster posts into the orphaned queue, not into freed memory.
    EXPECT_NO_THROW(poster.post("too late"));
}

}  // namespace
