#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{

std::vector<float> Xs(const TrailRenderer& trail)
{
    std::vector<float> xs;
    for (std::size_t i = 0; i < trail.PointCount(); ++i)
        xs.push_back(trail.PointAt(i).position.x);
    return xs;
}

// Points are laid oldest first and dropped once older than the trail's time, through many laps of the
// ring that holds them: a trail that keeps its length keeps its points in order.
TEST(TrailRendererTest, KeepsItsNewestPointsInOrderThroughManyLapsOfItsRing)
{
    TrailRenderer trail;
    trail.time = 0.55f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 200; ++i)
        trail.Sample({static_cast<float>(i), 0, 0}, 0.1 * i);
    // Points 194 .. 199 are at most 0.5 s old at time 19.9.
    EXPECT_EQ(Xs(trail), (std::vector<float>{194, 195, 196, 197, 198, 199}));

    // Grows past its ring when it gets longer, still in order.
    trail.time = 100;
    for (int i = 200; i < 230; ++i)
        trail.Sample({static_cast<float>(i), 0, 0}, 0.1 * i);
    ASSERT_EQ(trail.PointCount(), 36u);
    EXPECT_EQ(trail.PointAt(0).position.x, 194);
    EXPECT_EQ(trail.PointAt(35).position.x, 229);

    // The newest point rides on the object until it is far enough from the one before.
    trail.Sample({229.05f, 0, 0}, 23.0);
    trail.Sample({229.08f, 0, 0}, 23.1);
    ASSERT_EQ(trail.PointCount(), 37u);
    EXPECT_FLOAT_EQ(trail.PointAt(35).position.x, 229.0f);
    EXPECT_FLOAT_EQ(trail.PointAt(36).position.x, 229.08f);

    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    trail.Sample({1, 0, 0}, 24.0);
    EXPECT_EQ(Xs(trail), (std::vector<float>{1}));
}

} // namespace
} // namespace swirl
