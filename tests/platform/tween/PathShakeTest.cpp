/*
 * Tests curve geometry directly on CatmullRomPath, and path and shake tweens by playing them in
 * small steps and examining every value written. The tweens read and write local variables through
 * lambdas that capture by reference, so each has to finish before its variable goes out of scope.
 * Shakes draw on the fixture's random generator, which is seeded where a repeatable result
 * matters.
 */
#include "TweenFixture.h"
#include "platform/core/Random.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace swirl
{
namespace
{
using PathTween = TweenFixture;
using ShakeTween = TweenFixture;

// Plays a Vector3 tween in small steps and returns every value it wrote.
std::vector<Vector3> Record(TweenManager& tweens, Vector3& value, float seconds, float dt)
{
    std::vector<Vector3> seen;
    // Runs one step beyond the duration, so that rounding in the summed steps can't leave the
    // tween just short of its end.
    for (float t = 0; t < seconds + dt; t += dt)
    {
        tweens.Update(dt, dt);
        seen.push_back(value);
    }
    return seen;
}

float Closest(const std::vector<Vector3>& seen, Vector3 point)
{
    // An empty recording returns this huge distance, which fails the checks that use it.
    float best = 1e30f;
    for (Vector3 p : seen)
        best = std::min(best, Vector3::Distance(p, point));
    return best;
}

TEST(CatmullRomPath, PassesThroughEveryPointOpenAndClosed)
{
    const Vector3 points[] = {{0, 0, 0}, {-10, 5, 0}, {-50, -40, 2}, {140, 5, 0}, {185, -40, -3}};
    for (bool closed : {false, true})
    {
        CatmullRomPath path;
        path.Build(points, closed, 10);
        // Five points have four segments between them, and closing the path adds a fifth from the
        // last point back to the first.
        EXPECT_EQ(path.SegmentCount(), closed ? 5 : 4);
        for (int i = 0; i < 5; ++i)
        {
            // On the open path i = 4 is one past the last segment, and its start fraction has to
            // be that of the end point.
            Vector3 at = path.PointAtFraction(path.SegmentStartFraction(i));
            EXPECT_LT(Vector3::Distance(at, points[i]), 1e-3f)
                << "point " << i << (closed ? " closed" : " open");
        }
        // The ends are compared exactly, so they can't be merely interpolated to somewhere near
        // the points.
        EXPECT_EQ(path.PointAtFraction(1.0f), closed ? points[0] : points[4]);
        EXPECT_EQ(path.PointAtFraction(0.0f), points[0]);
    }
}

TEST(CatmullRomPath, TravelsAtNearlyConstantSpeed)
{
    // Uneven segments (4.5, 9 and 29 units long) at constant speed all the same.
    const Vector3 points[] = {{0, 0, 0}, {4, 2, 0}, {12, 6, 0}, {40, 0, 5}};
    CatmullRomPath path;
    path.Build(points, false, 20);
    std::vector<float> steps;
    Vector3 previous = path.PointAtFraction(0);
    for (int i = 1; i <= 200; ++i)
    {
        Vector3 p = path.PointAtFraction(static_cast<float>(i) / 200.0f);
        steps.push_back(Vector3::Distance(previous, p));
        previous = p;
    }
    // The straight distances sum to about 42.5, so each of the 200 steps is a little over 0.21
    // long. If the fraction were divided evenly among segments instead of along the length, steps
    // on the last one would be over six times those on the first.
    float expected = path.Length() / 200.0f;
    for (float s : steps)
        EXPECT_NEAR(s, expected, expected * 0.1f);
}

TEST(CatmullRomPath, DegenerateInputsStayPut)
{
    CatmullRomPath path;
    const Vector3 one[] = {{3, 4, 5}};
    // A single point, closed and with a resolution of 0, must neither divide by zero nor look for
    // a neighbour.
    path.Build(one, true, 0);
    EXPECT_EQ(path.PointAtFraction(0.5f), (Vector3{3, 4, 5}));
    // Coinciding points give a path of length zero, where dividing by the length would produce
    // NaN.
    const Vector3 same[] = {{1, 1, 1}, {1, 1, 1}};
    path.Build(same, false, 10);
    EXPECT_EQ(path.PointAtFraction(0.5f), (Vector3{1, 1, 1}));
    // The same object is built again each time, so Build has to drop the earlier points; with none
    // at all the result is the zero vector.
    path.Build({}, false, 10);
    EXPECT_EQ(path.PointAtFraction(0.5f), Vector3{});
}

TEST_F(PathTween, OpenPathStartsAtTheCurrentValueAndPassesThroughTheWaypoints)
{
    Vector3 arrow{30, -20, 0};
    const Vector3 waypoints[] = {{0, -45, 0}, {-168, -68, 0}};
    // The current value, 30, -20, is put in front of the waypoints as the first point of the path,
    // so it isn't listed among them.
    Tween::Path(
        Manager(), [&] { return arrow; }, [&](Vector3 v) { arrow = v; }, waypoints, 0.65f, {false, 10})
        .SetEase(Ease::Linear);
    auto seen = Record(Manager(), arrow, 0.65f, 0.001f);
    EXPECT_LT(Vector3::Distance(seen.front(), {30, -20, 0}), 0.5f);
    // Roughly 210 units in 650 steps is about 0.32 a step, so some sample falls within 0.5 of a
    // waypoint the path passes through.
    EXPECT_LT(Closest(seen, waypoints[0]), 0.5f);
    EXPECT_EQ(arrow, waypoints[1]);
}

TEST_F(PathTween, ClosedYoyoLoopingPathComesBackToItsStart)
{
    Vector3 finger{140, -90, 7};
    const Vector3 waypoints[] = {{-10, 5, 7}, {-50, -40, 7}, {-10, -90, 7}, {140, 5, 7}, {185, -40, 7}};
    int loops = 0;
    Tween t =
        Tween::Path(
            Manager(), [&] { return finger; }, [&](Vector3 v) { finger = v; }, waypoints, 2.0f, {true, 10})
            .SetEase(Ease::Linear)
            .SetLoops(2)
            .OnStepComplete([&] { ++loops; });
    // This covers the first of the two loops, which already visits every waypoint.
    auto seen = Record(Manager(), finger, 1.999f, 0.001f);
    for (Vector3 w : waypoints)
        EXPECT_LT(Closest(seen, w), 0.5f) << w;
    for (Vector3 p : seen)
        EXPECT_NEAR(p.z, 7.0f, 1e-3f) << "the figure stays at its depth";
    // Together with the recorded 2 seconds this passes the 4 seconds of both loops. A closed path
    // ends each loop at its starting value, which is not one of the waypoints.
    Step(2.1f);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(finger, (Vector3{140, -90, 7}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ShakeTween, ReturnsToTheOriginAndStaysWithinTheStrength)
{
    struct Case
    {
        Vector3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    const Case cases[] = {
        {{0.025f, 0.025f, 0.025f}, 10, 90, true},
        {{0.065f, 0.065f, 0.065f}, 15, 90, false},
        {{2, 0, 0.5f}, 30, 180, true}, // per axis: nothing on y
        {{1, 1, 1}, 0, 0, false},      // fewest shakes, no randomness
    };
    // A fixed seed makes the random directions, and so the amount of travel measured below, the
    // same on every run.
    random.Seed(7);
    for (const Case& c : cases)
    {
        Vector3 origin{1, 2, 3}, p = origin;
        Tween::Shake(
            Manager(), [&] { return p; }, [&](Vector3 v) { p = v; }, 1.0f, c.strength, c.vibrato,
            c.randomness, c.fadeOut);
        auto seen = Record(Manager(), p, 1.0f, 0.004f);
        float travelled = 0;
        for (Vector3 s : seen)
        {
            Vector3 d = s - origin;
            // The strength bounds each axis separately, not the length of the offset. With a
            // strength of 0 on y, the value there must not move at all beyond rounding.
            EXPECT_LE(std::fabs(d.x), c.strength.x + 1e-5f);
            EXPECT_LE(std::fabs(d.y), c.strength.y + 1e-5f);
            EXPECT_LE(std::fabs(d.z), c.strength.z + 1e-5f);
            travelled = std::max(travelled, d.Magnitude());
        }
        // Keeps a shake that never moves from passing. For a strength of 1, 1, 1 the magnitude is
        // about 1.73, so it must travel more than 0.35.
        EXPECT_GT(travelled, 0.2f * c.strength.Magnitude()) << "it does shake";
        // This also holds without the fade-out, where the shaking is still strong right before the
        // end.
        EXPECT_EQ(p, origin) << "and ends exactly where it began";
    }
}

TEST_F(ShakeTween, TheSameSeedShakesTheSameWayAndSnappingGivesWholeNumbers)
{
    auto run = [this](bool snapping)
    {
        // Seeding again inside the lambda makes each run start from the same random sequence,
        // whatever was drawn before.
        random.Seed(42);
        Vector3 p{};
        Tween::Shake(
            Manager(), [&] { return p; }, [&](Vector3 v) { p = v; }, 0.5f, 15.0f, 15, 90, true, snapping);
        // Record plays past the half second, so the tween is done before p, which its lambdas
        // refer to, goes away.
        return Record(Manager(), p, 0.5f, 0.02f);
    };
    auto first = run(false), second = run(false), snapped = run(true);
    EXPECT_EQ(first, second);
    for (Vector3 s : snapped)
    {
        EXPECT_EQ(s.x, std::round(s.x));
        EXPECT_EQ(s.z, std::round(s.z));
    }
}

TEST_F(ShakeTween, ARotationShakeEndsAtTheStartingAngles)
{
    Quaternion rotation = Quaternion::Euler(0, 0, 30);
    Vector3 euler = rotation.EulerAngles();
    // The tween shakes the Euler angles as a vector, and each write rebuilds the quaternion from
    // them.
    Tween::Shake(
        Manager(), [&] { return rotation.EulerAngles(); },
        [&](Vector3 e) { rotation = Quaternion::Euler(e); }, 0.75f, 15.0f, 15, 90, true);
    Step(0.1f, 3);
    EXPECT_GT(Quaternion::Angle(rotation, Quaternion::Euler(euler)), 0.01f);
    // Three steps and five more make 0.8 seconds, just over the duration of 0.75.
    Step(0.1f, 5);
    Quaternion start = Quaternion::Euler(euler);
    // The absolute value is needed because q and -q are the same rotation. Comparing z with its
    // sign then also rules out the negated form.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(rotation, start)), 1.0f, 1e-6f);
    EXPECT_NEAR(rotation.z, start.z, 1e-5f);
}
} // namespace
} // namespace swirl
