#include "app/CoursePlanner.h"

#include "platform/math/Mathf.h"
#include "world/CharInteractor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{

namespace
{
enum class Cell : std::uint8_t
{
    Void,    // nothing to stand on
    Ground,  // floor, tile or platform
    Air,     // over a gap, reached only by a jumper's throw
    Blocked, // a wall too strong, a prop, a trap that stays put
};

constexpr float EDGE_COST = 0.6f; // per cell next to a drop: runs keep off the edges
constexpr float SWEEP_COST = 2.0f;
constexpr float SWEEP_DEPTH = 8.0f; // per cell swept by a spinning bar
constexpr float SPINNING = 0.1f;    // radians per second from which a trap counts as a spinning bar
constexpr float TIME_SLACK = 0.08f; // seconds either side of a moving trap's predicted place kept clear of
constexpr float SLIDE_DEPTH = 6.0f; // per cell of a slider's lane, more towards the middle of its run
// Room kept between the hole's field and a wall being walked round, for the hole's growth and sway.
constexpr float FIELD_MARGIN = 0.25f;
// Per cell from which the field would touch a wall being walked round: that wall would be swallowed,
// so a route goes a long way round before it grazes one.
constexpr float FIELD_COST = 30.0f;
// Floors laid end to end meet exactly: a little overlap keeps the seam between them walkable.
constexpr float GROUND_SEAM = 0.02f;
constexpr float STEP = 0.05f;
constexpr float WAIT_MARGIN = 0.35f;
constexpr float TIGHT_LOOK_AHEAD = 0.6f; // metres along the route aimed at inside a trap's reach
constexpr float NEAR_HAZARD = 12.0f;     // traps farther than this from a point can't reach it in time

constexpr float LANE_WIDTH = 0.5f; // the band across a lane the runner's middle must have to pass

Vector2 Direction(float degrees)
{
    float r = degrees * Mathf::DEG2RAD;
    return {std::sin(r), std::cos(r)};
}

float HeadingTo(Vector2 from, Vector2 to)
{
    return std::atan2(to.x - from.x, to.y - from.y) * Mathf::RAD2DEG;
}

Vector2 Rotated(Vector2 v, float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Vector2 CoursePlanner::CentreAt(const CourseHazard& hazard, float seconds)
{
    Vector2 along = hazard.travelTo - hazard.travelFrom;
    float length = along.Magnitude();
    if (length < 1e-3f || hazard.topSpeed <= 0)
        return hazard.centre + hazard.velocity * seconds;
    // Sliding traps ease in and out of each end (a sine), back and forth: the top speed, mid-run, gives
    // the time of one run, and where it is now and which way it goes give the point of its cycle.
    constexpr float PI = 3.14159265f;
    Vector2 axis = along / length;
    float s = Mathf::Clamp(Vector2::Dot(hazard.centre - hazard.travelFrom, axis) / length, 0, 1);
    float run = length * PI / (2 * hazard.topSpeed);
    bool forwards = Vector2::Dot(hazard.velocity, axis) >= 0;
    float phase = std::acos(1 - 2 * (forwards ? s : 1 - s)) / PI + (forwards ? 0.0f : 1.0f);
    float later = std::fmod(phase + seconds / run, 2.0f);
    float at = later < 1 ? (1 - std::cos(PI * later)) / 2 : 1 - (1 - std::cos(PI * (later - 1))) / 2;
    return hazard.travelFrom + axis * (at * length);
}

bool CoursePlanner::Touches(const CourseHazard& hazard, float seconds, Vector2 point, float radius)
{
    Vector2 centre = CentreAt(hazard, seconds);
    float turn = hazard.spin * seconds;
    Vector2 u = Rotated(hazard.halfU, turn), v = Rotated(hazard.halfV, turn);
    float lu = u.Magnitude(), lv = v.Magnitude();
    Vector2 d = point - centre;
    // The point in the rectangle's own frame, pulled onto the rectangle: the nearest point of it.
    float a = lu > 1e-5f ? Vector2::Dot(d, u) / lu : 0;
    float b = lv > 1e-5f ? Vector2::Dot(d, v) / lv : 0;
    float ca = Mathf::Clamp(a, -lu, lu), cb = Mathf::Clamp(b, -lv, lv);
    float da = a - ca, db = b - cb;
    return da * da + db * db <= radius * radius;
}

bool CoursePlanner::OnGround(const CourseMap& map, Vector2 p) const
{
    return std::any_of(map.ground.begin(), map.ground.end(),
                       [&](const CourseArea& a) { return a.Contains(p, -GROUND_SEAM); });
}

bool CoursePlanner::OnCrumbling(const CourseMap& map, Vector2 p)
{
    return std::any_of(map.crumbling.begin(), map.crumbling.end(),
                       [&](const CourseArea& a) { return a.Contains(p, -GROUND_SEAM); });
}

CourseArea CoursePlanner::Reached(const CourseArea& wall, const RunnerState& runner)
{
    // The hole runs ahead of the body: a wall is bitten from as far back as the mouth reaches.
    return {wall.minX - runner.radius, wall.maxX + runner.radius,
            wall.minZ - runner.radius - runner.holeAhead, wall.maxZ + runner.radius};
}

bool CoursePlanner::FieldTouches(const CourseArea& wall, const RunnerState& runner, Vector2 at)
{
    if (runner.fieldRadius <= 0)
        return false;
    Vector2 mouth{at.x, at.y + runner.holeAhead};
    float dx = std::max({wall.minX - mouth.x, 0.0f, mouth.x - wall.maxX});
    float dz = std::max({wall.minZ - mouth.y, 0.0f, mouth.y - wall.maxZ});
    float reach = runner.fieldRadius + FIELD_MARGIN;
    return dx * dx + dz * dz < reach * reach;
}

RunnerState RunnerState::GrownBy(float parts) const
{
    RunnerState grown = *this;
    if (scale <= 0 || parts <= 0)
        return grown;
    float k = (scale + parts * CharInteractor::GROWTH_PER_PART) / scale;
    grown.scale = scale * k;
    grown.radius = radius * k;
    grown.fieldRadius = fieldRadius * k;
    grown.holeAhead = holeAhead * k;
    return grown;
}

bool CoursePlanner::Unavoidable(const CourseMap& map, const RunnerState& runner, std::size_t index)
{
    const CourseArea& wall = map.breakables[index];
    const float z = (wall.minZ + wall.maxZ) / 2;
    // Where the runner's middle may be across the course at the wall's row: on the ground, the body
    // inside its edges, clear of what stops it, and the field clear of every wall it would break.
    std::vector<std::pair<float, float>> ground;
    for (const CourseArea& g : map.ground)
        if (z >= g.minZ - GROUND_SEAM && z <= g.maxZ + GROUND_SEAM)
            ground.push_back({g.minX, g.maxX});
    // Pieces of floor side by side make one stretch.
    std::sort(ground.begin(), ground.end());
    std::vector<std::pair<float, float>> free;
    for (auto [lo, hi] : ground)
        if (!free.empty() && lo <= free.back().second + GROUND_SEAM)
            free.back().second = std::max(free.back().second, hi);
        else
            free.push_back({lo, hi});
    for (auto& [lo, hi] : free)
    {
        lo += runner.radius;
        hi -= runner.radius;
    }
    auto cut = [&](const CourseArea& a, float clearance)
    {
        if (z < a.minZ || z > a.maxZ)
            return;
        std::vector<std::pair<float, float>> next;
        for (auto [lo, hi] : free)
        {
            if (a.maxX + clearance <= lo || a.minX - clearance >= hi)
            {
                next.push_back({lo, hi});
                continue;
            }
            if (a.minX - clearance > lo)
                next.push_back({lo, a.minX - clearance});
            if (a.maxX + clearance < hi)
                next.push_back({a.maxX + clearance, hi});
        }
        free = std::move(next);
    };
    for (const CourseArea& b : map.blockers)
        cut(b, runner.radius);
    const float reach = std::max(runner.radius, runner.fieldRadius + FIELD_MARGIN);
    for (const CourseArea& b : map.breakables)
        cut(b, reach);
    float widest = 0;
    for (auto [lo, hi] : free)
        widest = std::max(widest, hi - lo);
    return widest < LANE_WIDTH;
}

std::vector<bool> CoursePlanner::WallsToSwallow(const CourseMap& map, const RunnerState& runner) const
{
    const std::size_t count = map.breakables.size();
    auto partsOf = [&](std::size_t i)
    { return i < map.breakableParts.size() ? static_cast<float>(map.breakableParts[i]) : 0.0f; };
    // The walls still ahead, nearest first: a wall swallowed now grows the hole, and a bigger hole finds
    // the lanes beside the walls after it narrower, until its field can't pass them without eating.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; ++i)
        if (map.breakables[i].maxZ >= runner.position.y)
            order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return map.breakables[a].minZ < map.breakables[b].minZ; });
    std::vector<bool> swallow(count, true);
    for (std::size_t i : order)
        swallow[i] = false;
    // What the run takes from here to the finish: the walls chosen, and those the hole can't miss at the
    // size it has grown to when it gets there. `forced` says which were the latter.
    auto eaten = [&](std::vector<bool>* forced)
    {
        float parts = 0;
        for (std::size_t i : order)
        {
            bool must = Unavoidable(map, runner.GrownBy(parts), i);
            if (forced)
                (*forced)[i] = must;
            if (swallow[i] || must)
                parts += partsOf(i);
        }
        return parts;
    };
    const float room = runner.partsLeft - settings.spareParts;
    for (std::size_t i : order)
    {
        swallow[i] = true;
        if (eaten(nullptr) > room)
            swallow[i] = false;
    }
    // The walls that can't be walked round are still crossed, whatever they cost.
    std::vector<bool> forced(count, false);
    eaten(&forced);
    for (std::size_t i : order)
        swallow[i] = swallow[i] || forced[i];
    return swallow;
}

bool CoursePlanner::Clear(const CourseMap& map, const RunnerState& runner, float t, Vector2 at, float margin,
                          bool movingOnly) const
{
    float radius = runner.radius + margin;
    for (const CourseHazard& hazard : map.hazards)
    {
        if ((movingOnly && !hazard.Moving()) || (hazard.centre - at).Magnitude() >= NEAR_HAZARD)
            continue;
        if (Touches(hazard, t, at, radius))
            return false;
        // A fast trap covers a body's width in a few frames: the runner keeps clear of it a moment
        // either side too, for the frames its thumb and the prediction may be off by.
        if (hazard.Moving() && (Touches(hazard, t + TIME_SLACK, at, radius) ||
                                Touches(hazard, std::max(0.0f, t - TIME_SLACK), at, radius)))
            return false;
    }
    return true;
}

bool CoursePlanner::Safe(const CourseMap& map, const RunnerState& runner, std::optional<float> heading) const
{
    Vector2 velocity = heading ? Direction(*heading) * runner.speed : Vector2{};
    // One waits farther from a trap than one runs past it: a rival's shove must not push one into it.
    float margin = heading ? settings.hazardMargin : settings.hazardMargin + WAIT_MARGIN;
    for (float t = 0; t <= settings.horizon + 1e-4f; t += STEP)
        if (!Clear(map, runner, t, runner.position + velocity * t, margin, false))
            return false;
    return true;
}

Vector2 CoursePlanner::RoutePoint(float distance) const
{
    if (route.empty())
        return {};
    for (std::size_t i = 1; i < route.size(); ++i)
    {
        float leg = (route[i] - route[i - 1]).Magnitude();
        if (distance <= leg && leg > 1e-5f)
            return route[i - 1] + (route[i] - route[i - 1]) * (distance / leg);
        distance -= leg;
    }
    // Past the end of the route the runner goes on the way the route last went.
    Vector2 last = route.back();
    Vector2 before = route.size() > 1 ? route[route.size() - 2] : last - Vector2{0, 1};
    Vector2 way = last - before;
    float m = way.Magnitude();
    return m > 1e-5f ? last + way * (distance / m) : last;
}

bool CoursePlanner::SafeAlongRoute(const CourseMap& map, const RunnerState& runner, float seconds) const
{
    // The route already keeps its distance from traps that stay put.
    for (float t = 0; t <= seconds + 1e-4f; t += STEP)
        if (!Clear(map, runner, t, RoutePoint(Distance(runner, t)), settings.hazardMargin, true))
            return false;
    return true;
}

float CoursePlanner::Distance(const RunnerState& runner, float t)
{
    float v0 = std::min(runner.currentSpeed, runner.speed);
    if (runner.acceleration <= 0)
        return runner.speed * t;
    float rise = (runner.speed - v0) / runner.acceleration;
    if (t <= rise)
        return v0 * t + 0.5f * runner.acceleration * t * t;
    return v0 * rise + 0.5f * runner.acceleration * rise * rise + runner.speed * (t - rise);
}

bool CoursePlanner::InDangerZone(const CourseMap& map, const RunnerState& runner, Vector2 p) const
{
    if (OnCrumbling(map, p))
        return true;
    const float body = runner.radius + settings.hazardMargin;
    for (const CourseHazard& h : map.hazards)
    {
        if (!h.Moving())
            continue;
        float reach = std::max(h.halfU.Magnitude(), h.halfV.Magnitude());
        if (std::abs(h.spin) >= SPINNING)
        {
            if ((p - h.centre).Magnitude() < reach + body)
                return true;
            continue;
        }
        // A sliding trap's lane: near the run between the two ends it was seen at.
        Vector2 from = h.topSpeed > 0 ? h.travelFrom : h.centre;
        Vector2 to = h.topSpeed > 0 ? h.travelTo : h.centre;
        Vector2 along = to - from;
        float length2 = along.SqrMagnitude();
        float k = length2 > 1e-6f ? Mathf::Clamp(Vector2::Dot(p - from, along) / length2, 0, 1) : 0;
        float corner = (h.halfU + h.halfV).Magnitude();
        if ((p - (from + along * k)).Magnitude() < corner + body)
            return true;
    }
    return false;
}

float CoursePlanner::RouteHorizon(const CourseMap& map, const RunnerState& runner) const
{
    // Once in a place where waiting is deadly, the runner must be able to get out of it: the look ahead
    // runs until the route has left such places, and a horizon beyond.
    float horizon = settings.horizon;
    for (float t = 0; t <= std::min(horizon, settings.longestHorizon) + 1e-4f; t += STEP)
        if (InDangerZone(map, runner, RoutePoint(Distance(runner, t))))
            horizon = t + settings.horizon;
    return std::min(horizon, settings.longestHorizon);
}

std::optional<float> CoursePlanner::RouteHeading(const CourseMap& map, const RunnerState& runner)
{
    route.clear();
    const float cell = settings.cellSize;
    const Vector2 p = runner.position;
    float top = std::min(p.y + settings.searchAhead, map.finishZ + 2 * cell);
    float bottom = p.y - 2;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const CourseArea& a : map.ground)
        if (a.maxZ >= bottom && a.minZ <= top)
        {
            left = std::min(left, a.minX);
            right = std::max(right, a.maxX);
        }
    left = std::min(left, p.x - 1);
    right = std::max(right, p.x + 1);
    const int cols = static_cast<int>(std::ceil((right - left) / cell));
    const int rows = static_cast<int>(std::ceil((top - bottom) / cell));
    if (cols <= 0 || rows <= 0 || cols * rows > 400000)
        return std::nullopt;
    auto centreOf = [&](int c, int r) {
        return Vector2{left + (c + 0.5f) * cell, bottom + (r + 0.5f) * cell};
    };

    // What each cell is, and what crossing it costs besides its length.
    std::vector<Cell> kind(static_cast<std::size_t>(cols * rows), Cell::Void);
    std::vector<float> extra(kind.size(), 0);
    const std::vector<bool> swallow = WallsToSwallow(map, runner);
    const float body = runner.radius;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            Vector2 q = centreOf(c, r);
            std::size_t i = static_cast<std::size_t>(r * cols + c);
            if (OnGround(map, q))
                kind[i] = Cell::Ground;
            else
                for (const CourseArea& pad : map.jumpers)
                    if (q.x >= pad.minX && q.x <= pad.maxX && q.y >= pad.minZ &&
                        q.y <= pad.minZ + settings.jumpLength)
                        kind[i] = Cell::Air;
            if (kind[i] == Cell::Void)
                continue;
            for (const CourseArea& b : map.blockers)
                if (b.Grown(body).Contains(q))
                    kind[i] = Cell::Blocked;
            for (const CourseHazard& h : map.hazards)
            {
                if (!h.Moving())
                {
                    if (Touches(h, 0, q, body + settings.hazardMargin))
                        kind[i] = Cell::Blocked;
                    continue;
                }
                if (std::abs(h.spin) < SPINNING)
                {
                    // A slider faster than the runner rushes through the middle of its run and
                    // lingers at its ends: the route crosses its lane near an end, where the gap
                    // between its passes is longest.
                    if (h.topSpeed <= runner.speed)
                        continue;
                    Vector2 along = h.travelTo - h.travelFrom;
                    float length2 = along.SqrMagnitude();
                    if (length2 < 1e-6f)
                        continue;
                    float k = Mathf::Clamp(Vector2::Dot(q - h.travelFrom, along) / length2, 0, 1);
                    float corner = (h.halfU + h.halfV).Magnitude();
                    if ((q - (h.travelFrom + along * k)).Magnitude() < corner + body + settings.hazardMargin)
                        extra[i] += SWEEP_COST * (1 + SLIDE_DEPTH * (1 - 2 * std::abs(k - 0.5f)));
                    continue;
                }
                // A spinning bar turns about its middle, which it never leaves: the route goes round
                // the post and, where the course leaves room, round the whole sweep.
                float reach = std::max(h.halfU.Magnitude(), h.halfV.Magnitude());
                float thickness = std::min(h.halfU.Magnitude(), h.halfV.Magnitude());
                float d = (q - h.centre).Magnitude();
                if (d < thickness + body + settings.hazardMargin)
                    kind[i] = Cell::Blocked;
                else if (float ring = reach + body + settings.hazardMargin; d < ring)
                    // Deeper in the sweep the bar's gaps are shorter: the route crosses near its rim.
                    extra[i] += SWEEP_COST * (1 + SWEEP_DEPTH * (1 - d / ring));
            }
            // A wall the hole has no room for is walked round like a strong one; one that can't be
            // walked round is still crossed, but only where the course leaves no other way.
            for (std::size_t w = 0; w < map.breakables.size(); ++w)
            {
                if (swallow[w])
                    continue;
                const CourseArea& wall = map.breakables[w];
                if (Reached(wall, runner).Contains(q))
                    kind[i] = Cell::Blocked;
                else if (FieldTouches(wall, runner, q))
                    extra[i] += FIELD_COST;
            }
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            std::size_t i = static_cast<std::size_t>(r * cols + c);
            if (kind[i] != Cell::Ground)
                continue;
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                {
                    int rr = r + dr, cc = c + dc;
                    bool drop = cc < 0 || cc >= cols ||
                                (rr >= 0 && rr < rows &&
                                 kind[static_cast<std::size_t>(rr * cols + cc)] == Cell::Void);
                    if (drop)
                    {
                        extra[i] += EDGE_COST;
                        dr = dc = 3;
                    }
                }
        }

    int startC = std::clamp(static_cast<int>((p.x - left) / cell), 0, cols - 1);
    int startR = std::clamp(static_cast<int>((p.y - bottom) / cell), 0, rows - 1);
    const int start = startR * cols + startC;
    std::vector<float> cost(kind.size(), std::numeric_limits<float>::max());
    std::vector<int> from(kind.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0;
    open.push({0, start});
    const float goalZ = std::min(top - cell, map.finishZ);
    int goal = -1;
    while (!open.empty())
    {
        auto [d, at] = open.top();
        open.pop();
        if (d > cost[static_cast<std::size_t>(at)])
            continue;
        int r = at / cols, c = at % cols;
        Vector2 q = centreOf(c, r);
        Cell here = kind[static_cast<std::size_t>(at)];
        if (at != start && q.y >= goalZ && here != Cell::Blocked)
        {
            goal = at;
            break;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
            {
                if (dr == 0 && dc == 0)
                    continue;
                int rr = r + dr, cc = c + dc;
                if (rr < 0 || rr >= rows || cc < 0 || cc >= cols)
                    continue;
                int next = rr * cols + cc;
                Cell k = kind[static_cast<std::size_t>(next)];
                // Over a gap only forwards, carried by the throw of a jumper behind.
                bool enter = k == Cell::Ground ||
                             (k == Cell::Air && dr == 1 && (here == Cell::Air || here == Cell::Ground));
                if (!enter)
                    continue;
                // No cutting a corner between two cells that can't be crossed.
                if (dr != 0 && dc != 0)
                {
                    Cell side1 = kind[static_cast<std::size_t>(r * cols + cc)];
                    Cell side2 = kind[static_cast<std::size_t>(rr * cols + c)];
                    if (side1 == Cell::Blocked || side2 == Cell::Blocked)
                        continue;
                }
                float step = (dr != 0 && dc != 0 ? 1.4142f : 1.0f) + extra[static_cast<std::size_t>(next)];
                float nd = d + step;
                if (nd < cost[static_cast<std::size_t>(next)])
                {
                    cost[static_cast<std::size_t>(next)] = nd;
                    from[static_cast<std::size_t>(next)] = at;
                    open.push({nd, next});
                }
            }
    }
    if (goal < 0)
        return std::nullopt;
    for (int at = goal; at >= 0; at = from[static_cast<std::size_t>(at)])
        route.push_back(centreOf(at % cols, at / cols));
    std::reverse(route.begin(), route.end());
    route.front() = p;
    // Aim at the farthest point of the route within reach, so the run is smooth rather than stepwise;
    // close by where cutting a corner would stray into a trap's reach.
    // Inside a trap's reach the runner makes straight for where the route leaves it.
    const bool inside = InDangerZone(map, runner, p);
    float reach = inside ? TIGHT_LOOK_AHEAD : settings.lookAhead;
    Vector2 aim = route.back();
    for (const Vector2& q : route)
        if (inside ? !InDangerZone(map, runner, q) : (q - p).Magnitude() > reach)
        {
            aim = q;
            break;
        }
    if ((aim - p).Magnitude() < 1e-3f)
        return 0.0f;
    return HeadingTo(p, aim);
}

std::optional<float> CoursePlanner::Plan(const CourseMap& map, const RunnerState& runner)
{
    // A runner thrown over a gap can't turn usefully; it keeps running forwards to land beyond it. Up on
    // something over the floor (the parts of a wall being eaten) it still picks its way.
    if (runner.airborne && !OnGround(map, runner.position))
        return 0.0f;
    std::optional<float> wanted = RouteHeading(map, runner);
    float heading = wanted.value_or(0.0f);
    if (!wanted)
        route = {runner.position, runner.position + Direction(heading)};
    if (SafeAlongRoute(map, runner, RouteHorizon(map, runner)))
        return heading;
    // Slanting across a trap's lane may clear it where running straight does not.
    for (float slant : {25.0f, -25.0f, 45.0f, -45.0f})
    {
        float h = heading + slant;
        Vector2 ahead = runner.position + Direction(h) * (runner.speed * settings.horizon);
        if (OnGround(map, ahead) && !OnCrumbling(map, ahead) && Safe(map, runner, h))
            return h;
    }
    // The trap is coming: wait where one stands if that is clear and holds, else step aside or back.
    // Within a trap's reach or on crumbling ground there is no waiting.
    const bool committed = InDangerZone(map, runner, runner.position);
    if (!committed && Safe(map, runner, std::nullopt))
        return std::nullopt;
    for (float turn : {180.0f, 135.0f, -135.0f, 90.0f, -90.0f, 40.0f, -40.0f})
    {
        float h = heading + turn;
        Vector2 ahead = runner.position + Direction(h) * (runner.speed * 0.3f);
        if (OnGround(map, ahead) && Safe(map, runner, h))
            return h;
    }
    // Nothing is clear: pressing on beats waiting where one can't.
    if (committed)
        return heading;
    return std::nullopt;
}

} // namespace swirl
