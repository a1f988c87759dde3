// The pilot's planner on small courses: round what the hole can't break, through what it can, over a
// gap only by a jumper, and across a slider's lane only when the slider is away.

#include "app/CoursePlanner.h"

#include <algorithm>
#include <cmath>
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
    weak.breakableParts.push_back(30);
    RunnerState roomy = RunnerAt(0, 8);
    roomy.partsLeft = 50;
    heading = planner.Plan(weak, roomy);
    ASSERT_TRUE(heading);
    EXPECT_NEAR(*heading, 0, 10) << "a wall the hole breaks and has room for is run straight into";

    // With no room left in the hole for the wall's parts, the same wall is walked round.
    RunnerState full = RunnerAt(0, 8);
    full.partsLeft = 35;
    heading = planner.Plan(weak, full);
    ASSERT_TRUE(heading);
    EXPECT_GT(*heading, 15);
}

TEST(CoursePlannerTest, KeepsRoomForTheWallsThatCannotBeWalkedRound)
{
    // A small wall beside a free lane, then a wall from edge to edge that every run must break.
    CourseMap map = StraightCourse();
    map.breakables.push_back({-3, 1, 10, 10.5f});
    map.breakableParts.push_back(20);
    map.breakables.push_back({-3, 3, 20, 20.5f});
    map.breakableParts.push_back(25);
    CoursePlanner planner;
    RunnerState runner = RunnerAt(-1, 8);
    runner.partsLeft = 70;
    std::optional<float> heading = planner.Plan(map, runner);
    ASSERT_TRUE(heading);
    EXPECT_LT(std::abs(*heading), 20) << "room for both walls: the first is swallowed on the way";

    runner.partsLeft = 45;
    heading = planner.Plan(map, runner);
    ASSERT_TRUE(heading);
    EXPECT_GT(*heading, 15) << "the first wall would leave too little room for the second: walk round it";
    bool crossesLast = false;
    for (const Vector2& point : planner.LastRoute())
        crossesLast = crossesLast || point.y > 20.5f;
    EXPECT_TRUE(crossesLast) << "the wall that can't be walked round is still crossed";
}

// The opening of a course: twelve metres wide, a wall four metres wide in the middle every ten metres,
// free lanes on both sides of it.
CourseMap OpeningCourse(int walls, int partsEach)
{
    CourseMap map;
    map.ground.push_back({-6, 6, -4, 62});
    map.finishZ = 60;
    for (int i = 0; i < walls; ++i)
    {
        map.breakables.push_back({-2, 2, 10.0f + 10 * i, 10.5f + 10 * i});
        map.breakableParts.push_back(partsEach);
    }
    return map;
}

// A runner whose hole has grown to 1.3: its field reaches 2.1 m round a mouth 2.6 m ahead.
RunnerState GrownRunner(float x, float z, float partsLeft)
{
    RunnerState runner = RunnerAt(x, z);
    runner.scale = 1.3f;
    runner.radius = 0.46f;
    runner.fieldRadius = 2.1f;
    runner.holeAhead = 2.6f;
    runner.partsLeft = partsLeft;
    return runner;
}

TEST(CoursePlannerTest, KeepsTheHolesFieldOffAWallItWalksRound)
{
    // No room in the hole for the wall: its field, which runs ahead of the body and reaches well beyond
    // it, must never touch the wall, or the wall breaks and is pulled in all the same.
    CourseMap map = OpeningCourse(1, 40);
    const CourseArea& wall = map.breakables[0];
    RunnerState runner = GrownRunner(0, 0, 30);
    CoursePlanner planner;
    ASSERT_TRUE(planner.Plan(map, runner));
    bool passed = false;
    for (const Vector2& point : planner.LastRoute())
    {
        Vector2 mouth{point.x, point.y + runner.holeAhead};
        float dx = std::max({wall.minX - mouth.x, 0.0f, mouth.x - wall.maxX});
        float dz = std::max({wall.minZ - mouth.y, 0.0f, mouth.y - wall.maxZ});
        EXPECT_GT(std::sqrt(dx * dx + dz * dz), runner.fieldRadius)
            << "the field reaches the wall from " << point.x << ", " << point.y;
        passed = passed || point.y > wall.maxZ;
    }
    EXPECT_TRUE(passed) << "the route never got past the wall";
}

TEST(CoursePlannerTest, SwallowsOnlyWhatLeavesTheLanesOpenForTheGrownHole)
{
    // Three walls of 40 parts and room for 100. Every part grows the hole: after two walls its field no
    // longer fits the lanes beside the third, which it would then have to eat, 120 parts in all. So it
    // eats the first, walks round the second, and has room left for the third.
    CourseMap map = OpeningCourse(3, 40);
    CoursePlanner planner;
    struct Case
    {
        const char* name;
        float z;
        float partsLeft;
        bool through;
    };
    const Case cases[] = {
        {"the first wall, room for it", 4, 100, true},
        {"the second wall, whose parts would close the lane by the third", 14, 60, false},
        {"the third wall, room for it", 24, 60, true},
    };
    for (const Case& c : cases)
    {
        // The hole has grown by what it swallowed so far.
        RunnerState runner = GrownRunner(0, c.z, c.partsLeft).GrownBy(100 - c.partsLeft);
        std::optional<float> heading = planner.Plan(map, runner);
        ASSERT_TRUE(heading) << c.name;
        const float wallZ = c.z + 6;
        bool through = false;
        for (const Vector2& point : planner.LastRoute())
            if (point.y >= wallZ && point.y <= wallZ + 0.5f)
                through = through || std::abs(point.x) < 2;
        EXPECT_EQ(through, c.through) << c.name;
    }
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

    map.jumpers.push_back({-2, -0.5f, 19, 21});
    std::optional<float> heading = planner.RouteHeading(map, RunnerAt(2, 10));
    ASSERT_TRUE(heading);
    bool overPad = false, across = false;
    for (const Vector2& point : planner.LastRoute())
    {
        overPad = overPad || map.jumpers[0].Contains(point);
        across = across || point.y > 23;
    }
    EXPECT_TRUE(overPad) << "the route leaves the floor over the jumper on the left";
    EXPECT_TRUE(across);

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
        {"coming at the runner's line", -1.0f, 1, false}, {"in the runner's line", 0.0f, 1, false},
        {"just past and moving away", 0.9f, 1, true},     {"farther off, on its way", -1.6f, 1, false},
        {"easing out of the far end", -2.2f, -1, true},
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
        else if (heading)
        {
            EXPECT_GT(std::abs(*heading), 20)
                << c.name << ": the runner should not run straight into the lane";
        }
    }
}

TEST(CoursePlannerTest, CrossesAFastSlidersLaneNearAnEndOfItsRun)
{
    // A slider four times the runner's speed leaves gaps too short to cross in the middle of its run; at
    // its ends, where it slows and turns, they are longest. A slow one is crossed straight on.
    struct Case
    {
        const char* name;
        float topSpeed;
        bool nearAnEnd;
    };
    const Case cases[] = {{"fast", 14, true}, {"slow", 2, false}};
    for (const Case& c : cases)
    {
        CourseMap map = StraightCourse();
        CourseHazard slider = Slider(2.2f, -1);
        slider.topSpeed = c.topSpeed;
        slider.velocity = {0, 0};
        slider.centre = {2.2f, 8};
        map.hazards.push_back(slider);
        CoursePlanner planner;
        ASSERT_TRUE(planner.RouteHeading(map, RunnerAt(0, 4))) << c.name;
        float across = 0;
        for (const Vector2& point : planner.LastRoute())
            if (std::abs(point.y - 8) < 0.3f)
                across = point.x;
        EXPECT_EQ(std::abs(across) > 1.5f, c.nearAnEnd) << c.name << ": the lane is crossed at x " << across;
    }
}

TEST(CoursePlannerTest, SliderEasesBetweenTheEndsOfItsRun)
{
    // Top speed 2 m/s over a 4.4 m run: one run takes 4.4 * pi / 4 s, about 3.46 s.
    const float run = 4.4f * 3.14159265f / 4;
    CourseHazard middle = Slider(0, 1);
    EXPECT_NEAR(CoursePlanner::CentreAt(middle, run / 2).x, 2.2f, 1e-3f) << "half a run on, at the far end";
    EXPECT_NEAR(CoursePlanner::CentreAt(middle, run).x, 0, 1e-3f) << "a run on, back in the middle";
    EXPECT_NEAR(CoursePlanner::CentreAt(middle, 2 * run).x, 0, 1e-3f) << "a whole cycle";
    CourseHazard back = Slider(0, -1);
    EXPECT_NEAR(CoursePlanner::CentreAt(back, run / 2).x, -2.2f, 1e-3f) << "going the other way";
    float early = CoursePlanner::CentreAt(middle, 0.1f).x,
          late = CoursePlanner::CentreAt(middle, run / 2 - 0.1f).x;
    EXPECT_GT(early, 0.15f) << "fast in the middle of its run";
    EXPECT_GT(late, 2.19f) << "slow at the end";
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
