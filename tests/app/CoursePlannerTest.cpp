// The pilot's planner on small courses: round what the hole can't break, through what it can, over a
// gap only by a jumper, and across a slider's lane only when the slider is away.

#include "app/CoursePlanner.h"

#include <gtest/gtest.h>
#include <optional>

namespace swirl
{
namespace
{
// A straight course six metres wide from z = -4 to the finish at z = 40.
CourseMap StraightCourse()
{
    CourseMap map;
    map.ground.push_back({-3, 3, -4, 42});
    map.finishZ = 40;
    return map;
}

RunnerState RunnerAt(float x, float z)
{
    RunnerState runner;
    runner.position = {x, z};
    return runner;
}

TEST(CoursePlannerTest, RunsRoundAWallTooStrongAndThroughOneItCanBreak)
{
    // A wall over the left two thirds of the course, two metres ahead; the way round is on the right.
    const CourseArea wall{-3, 1, 10, 10.5f};
    CourseMap strong = StraightCourse();
    strong.blockers.push_back(wall);
    CoursePlanner planner;
    std::optional<float> heading = planner.Plan(strong, RunnerAt(0, 8));
    ASSERT_TRUE(heading);
    EXPECT_GT(*heading, 15) << "the runner should bear right, round the wall's open end";
    EXPECT_LT(*heading, 90);
    bool passesRight = false;
    for (const Vector2& point : planner.LastRoute())
        if (point.y >= wall.minZ && point.y <= wall.maxZ)
        {
            EXPECT_GT(point.x, wall.maxX) << "the route goes through the wall at z " << point.y;
            passesRight = true;
        }
    EXPECT_TRUE(passesRight) << "the route never reached the wall's row";

    CourseMap weak = StraightCourse();
    weak.breakables.push_back(wall);
    heading = planner.Plan(weak, RunnerAt(0, 8));
    ASSERT_TRUE(heading);
    EXPECT_NEAR(*heading, 0, 10) << "a wall the hole breaks is run straight into";

    // With the hole nearly full the same wall is walked round where the course leaves room.
    RunnerState full = RunnerAt(0, 8);
    full.energy = 0.1f;
    heading = planner.Plan(weak, full);
    ASSERT_TRUE(heading);
    EXPECT_GT(*heading, 15);
}

TEST(CoursePlannerTest, WallAcrossTheWholeCourseLeavesNoRoute)
{
    CourseMap map = StraightCourse();
    map.blockers.push_back({-3.5f, 3.5f, 10, 10.5f});
    CoursePlanner planner;
    EXPECT_FALSE(planner.RouteHeading(map, RunnerAt(0, 8)));
}

TEST(CoursePlannerTest, CrossesAGapOnlyOverAJumper)
{
    CourseMap map;
    map.ground.push_back({-3, 3, -4, 20});
    map.ground.push_back({-3, 3, 23, 42});
    map.finishZ = 40;
    CoursePlanner planner;
    EXPECT_FALSE(planner.RouteHeading(map, RunnerAt(2, 10))) << "no floor and no jumper: no way on";

    map.jumpers.push_back({-2, -0.5f, 17, 19});
    std::optional<float> heading = planner.RouteHeading(map, RunnerAt(2, 10));
    ASSERT_TRUE(heading);
    EXPECT_LT(*heading, -5) << "the runner should make for the jumper on its left";
    bool overPad = false;
    for (const Vector2& point : planner.LastRoute())
        overPad = overPad || map.jumpers[0].Contains(point);
    EXPECT_TRUE(overPad);

    RunnerState inTheAir = RunnerAt(-1.2f, 21);
    inTheAir.airborne = true;
    EXPECT_EQ(planner.Plan(map, inTheAir), 0.0f) << "thrown over the gap, it runs straight on";
}

// A spiked block sliding across the course at z = 8, 1.2 m square, between x = -2.2 and 2.2 at 2 m/s.
CourseHazard Slider(float x, float direction)
{
    CourseHazard slider;
    slider.centre = {x, 8};
    slider.halfU = {0.6f, 0};
    slider.halfV = {0, 0.6f};
    slider.velocity = {2 * direction, 0};
    slider.travelFrom = {-2.2f, 8};
    slider.travelTo = {2.2f, 8};
    slider.topSpeed = 2;
    return slider;
}

TEST(CoursePlannerTest, WaitsForASliderAndGoesOnceItHasPassed)
{
    CoursePlanner planner;
    struct Case
    {
        const char* name;
        float sliderX;
        float direction;
        bool goes;
    };
    const Case cases[] = {
        {"coming at the runner's line", -1.0f, 1, false},
        {"in the runner's line", 0.0f, 1, false},
        {"just past and moving away", 0.9f, 1, true},
        {"at the far end, about to turn", -2.2f, -1, false},
    };
    for (const Case& c : cases)
    {
        CourseMap map = StraightCourse();
        map.hazards.push_back(Slider(c.sliderX, c.direction));
        std::optional<float> heading = planner.Plan(map, RunnerAt(0, 6));
        if (c.goes)
        {
            ASSERT_TRUE(heading) << c.name;
            EXPECT_NEAR(*heading, 0, 10) << c.name;
        }
        else
            EXPECT_FALSE(heading) << c.name << ": the runner should wait, got " << heading.value_or(0);
    }
}

TEST(CoursePlannerTest, SliderBouncesBetweenTheEndsOfItsRun)
{
    CourseHazard slider = Slider(1.2f, 1);
    EXPECT_NEAR(CoursePlanner::CentreAt(slider, 0.25f).x, 1.7f, 1e-4f);
    EXPECT_NEAR(CoursePlanner::CentreAt(slider, 1.0f).x, 0.8f, 1e-4f) << "1 m out to the end, 1.4 m back";
    EXPECT_NEAR(CoursePlanner::CentreAt(slider, 4.4f).x, 1.2f, 1e-4f) << "one whole period";
    // A bar spinning a quarter turn a second: after one second it lies across z instead of x.
    CourseHazard bar;
    bar.centre = {0, 0};
    bar.halfU = {2, 0};
    bar.halfV = {0, 0.2f};
    bar.spin = 3.14159265f / 2;
    EXPECT_TRUE(CoursePlanner::Touches(bar, 0, {1.8f, 0}, 0.1f));
    EXPECT_FALSE(CoursePlanner::Touches(bar, 1, {1.8f, 0}, 0.1f));
    EXPECT_TRUE(CoursePlanner::Touches(bar, 1, {0, 1.8f}, 0.1f));
}

TEST(CoursePlannerTest, StaticSpikesAreRunRound)
{
    CourseMap map = StraightCourse();
    CourseHazard spikes;
    spikes.centre = {0, 11};
    spikes.halfU = {0.8f, 0};
    spikes.halfV = {0, 0.8f};
    map.hazards.push_back(spikes);
    CoursePlanner planner;
    ASSERT_TRUE(planner.Plan(map, RunnerAt(0, 8)));
    for (const Vector2& point : planner.LastRoute())
        EXPECT_FALSE(CoursePlanner::Touches(spikes, 0, point, 0.35f)) << "at " << point.x << ", " << point.y;
}

} // namespace
} // namespace swirl
