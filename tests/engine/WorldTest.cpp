#include <gtest/gtest.h>

#include "engine/World.h"

TEST(World, Builds) {
    engine::World w;
    EXPECT_EQ(w.time().frameCount, 0u);
}
