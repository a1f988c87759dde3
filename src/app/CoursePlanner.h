#pragma once

#include "app/CourseMap.h"
#include "platform/math/Vector2.h"

#include <optional>
#include <vector>

namespace swirl
{

// Where the pilot's runner is and what it can do, for one planning step.
struct RunnerState
{
    /// Ground-plane position (x, z).
    Vector2 position;
    float radius = 0.35f;
    /// Running speed, metres per second.
    float speed = 3.5f;
    /// How fast it runs now, and how quickly it gets up to speed.
    float currentSpeed = 0;
    float acceleration = 20;
    /// In the air after a jumper: no steering until it lands.
    bool airborne = false;
    /// The hole's energy, 1 full to 0 exploding.
    float energy = 1;
    /// Wall parts the hole can still swallow before it explodes: the energy bar read against how much a
    /// full bar holds.
    float partsLeft = 1e9f;
    /// How far ahead of the runner's middle the hole's mouth sits, where it bites into walls.
    float holeAhead = 0;
    /// How far round the mouth the hole's field reaches: a wall it touches breaks and is pulled in, so a
    /// wall to be walked round is kept farther off than the body needs (0: no farther than the body).
    float fieldRadius = 0;
    /// How big the hole is (it grows by a share with each part swallowed), and with it the body, the
    /// field and the mouth's lead.
    float scale = 1;

    /// The same runner once the hole has swallowed `parts` more.
    RunnerState GrownBy(float parts) const;
};

// Picks the way a sensible player would run: a route over the ground round whatever the hole can't
// break (a grid search over the stretch of course ahead, through breakable walls, over jumpers), then a
// check of the next moment against the moving traps, waiting or stepping aside until the gap comes.
class CoursePlanner
{
public:
    struct Settings
    {
        /// Edge of one cell of the route grid, metres.
        float cellSize = 0.25f;
        /// How far ahead of the runner the route is searched.
        float searchAhead = 24;
        /// How far along the route the runner aims.
        float lookAhead = 1.5f;
        /// Distance a jumper carries the runner.
        float jumpLength = 5;
        /// Seconds ahead checked against moving traps.
        float horizon = 1.1f;
        /// Room kept from a trap besides the runner's radius.
        float hazardMargin = 0.15f;
        /// Longest look ahead before crossing crumbling ground.
        float longestHorizon = 4;
        /// Parts of room kept in the hole beyond what the walls ahead would give, for stray parts
        /// swallowed on the way.
        float spareParts = 10;
    };

    CoursePlanner() = default;
    explicit CoursePlanner(Settings settings) : settings(settings) {}

    /// The heading to run in, degrees (0 along +z, 90 along +x), or nothing to stand still.
    std::optional<float> Plan(const CourseMap& map, const RunnerState& runner);
    /// The heading of the route alone (traps in motion left out), or nothing when no route exists.
    std::optional<float> RouteHeading(const CourseMap& map, const RunnerState& runner);
    /// Whether running along `heading` (nothing: standing) keeps clear of every trap for the horizon.
    bool Safe(const CourseMap& map, const RunnerState& runner, std::optional<float> heading) const;
    /// Whether following the last route found keeps clear of every trap for `seconds`.
    bool SafeAlongRoute(const CourseMap& map, const RunnerState& runner, float seconds) const;
    /// How far ahead the route must be clear before setting off: the horizon, or longer while the route
    /// runs over crumbling ground, which can't be stood on to wait.
    float RouteHorizon(const CourseMap& map, const RunnerState& runner) const;
    /// Where a trap's centre will be after `seconds`: sliding ones bounce between the ends of their
    /// travel at their top speed.
    static Vector2 CentreAt(const CourseHazard& hazard, float seconds);
    /// Whether a circle touches the trap's footprint as it will be after `seconds`.
    static bool Touches(const CourseHazard& hazard, float seconds, Vector2 point, float radius);

    const Settings& GetSettings() const { return settings; }
    /// The last route found, as ground-plane points from the runner onwards.
    const std::vector<Vector2>& LastRoute() const { return route; }

private:
    bool OnGround(const CourseMap& map, Vector2 p) const;
    /// The ground from which the runner's hole would bite into `wall`.
    static CourseArea Reached(const CourseArea& wall, const RunnerState& runner);
    /// Whether the hole's field would reach `wall` with the runner at `at`.
    static bool FieldTouches(const CourseArea& wall, const RunnerState& runner, Vector2 at);
    /// Whether the breakable wall `index` leaves no lane a runner fits through beside it.
    static bool Unavoidable(const CourseMap& map, const RunnerState& runner, std::size_t index);
    /// For each breakable wall, whether the hole swallows it: only while its parts, with those of the
    /// walls ahead that can't be walked round at the size the hole will have grown to by then, leave
    /// room in the hole.
    std::vector<bool> WallsToSwallow(const CourseMap& map, const RunnerState& runner) const;
    static bool OnCrumbling(const CourseMap& map, Vector2 p);
    /// Ground that must not be stood on to wait: crumbling tiles, a slider's lane, a bar's sweep.
    bool InDangerZone(const CourseMap& map, const RunnerState& runner, Vector2 p) const;
    /// How far the runner gets in `t` seconds, speeding up from its current speed.
    static float Distance(const RunnerState& runner, float t);
    /// The point of the last route the runner reaches after running `distance`.
    Vector2 RoutePoint(float distance) const;
    bool Clear(const CourseMap& map, const RunnerState& runner, float t, Vector2 at, float margin,
               bool movingOnly) const;

    Settings settings;
    std::vector<Vector2> route;
};

} // namespace swirl
