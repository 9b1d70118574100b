#include "engine/base/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace furrow {
namespace {

// A capture that counts its live copies through a shared_ptr, as an object handle does.
struct Probe {
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

template <std::size_t Padding>
struct Counting {
    std::shared_ptr<int> life;
    std::array<char, Padding> padding{};
    int operator()(int x) const { return x + *life; }
};

// In place (a handle's size) and from the block pool (past the room in place): copies live
// on their own, a move leaves the source empty, and every copy's capture is released.
template <class T>
class InlineFunctionStorageTest : public ::testing::Test {};
using Captures = ::testing::Types<Counting<8>, Counting<200>>;
TYPED_TEST_SUITE(InlineFunctionStorageTest, Captures);

TYPED_TEST(InlineFunctionStorageTest, CopiesMovesAndReleasesItsCapture) {
    Probe probe;
    *probe.life = 10;
    {
        InlineFunction<int(int)> f = TypeParam{probe.life};
        EXPECT_EQ(probe.life.use_count(), 2);
        InlineFunction<int(int)> copy = f;
        EXPECT_EQ(probe.life.use_count(), 3);
        EXPECT_EQ(copy(1), 11);
        InlineFunction<int(int)> moved = std::move(f);
        EXPECT_FALSE(f);
        EXPECT_EQ(probe.life.use_count(), 3);
        EXPECT_EQ(moved(2), 12);
        copy = moved;  // assigning over a live one releases what it held
        EXPECT_EQ(probe.life.use_count(), 3);
        moved = nullptr;
        EXPECT_EQ(probe.life.use_count(), 2);
        EXPECT_EQ(copy(3), 13);
    }
    EXPECT_EQ(probe.life.use_count(), 1);
}

TEST(InlineFunctionTest, EmptyFormsStayEmptyAndCallingOneThrows) {
    void (*none)() = nullptr;
    const std::function<void()> emptyStd;
    for (const InlineFunction<void()>& f :
         {InlineFunction<void()>(), InlineFunction<void()>(nullptr), InlineFunction<void()>(none),
          InlineFunction<void()>(emptyStd)}) {
        EXPECT_FALSE(f);
        EXPECT_THROW(f(), std::bad_function_call);
    }
}

TEST(InlineFunctionTest, PassesArgumentsByTheirDeclaredKind) {
    std::string seen;
    InlineFunction<void(const std::string&, std::string&)> f = [](const std::string& in,
                                                                  std::string& out) { out = in; };
    f("wheat", seen);
    EXPECT_EQ(seen, "wheat");
    InlineFunction<std::unique_ptr<int>(std::unique_ptr<int>)> pass =
        [](std::unique_ptr<int> p) { return p; };
    EXPECT_EQ(*pass(std::make_unique<int>(7)), 7);
}

}  // namespace
}  // namespace furrow
