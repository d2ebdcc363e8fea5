// A large working buffer: as large as asked, cleared, writable from end to end, and as many of
// them as are asked for at once are apart.
#include "platform/large_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

TEST(large_memory, holds_the_bytes_asked_for_cleared_and_apart) {
    for (std::size_t bytes :
         {std::size_t(0), std::size_t(1), std::size_t(2) << 20, (std::size_t(5) << 20) + 283}) {
        SCOPED_TRACE(bytes);
        const platform::large_memory first(bytes);
        const platform::large_memory second(bytes);
        auto* a = static_cast<unsigned char*>(first.data());
        auto* b = static_cast<unsigned char*>(second.data());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(std::all_of(a, a + bytes, [](unsigned char c) { return c == 0; }));
        std::fill(a, a + bytes, 0xA5);
        std::fill(b, b + bytes, 0x5A);
        EXPECT_TRUE(std::all_of(a, a + bytes, [](unsigned char c) { return c == 0xA5; }));
    }
}

}  // namespace
