#include "app/CoursePlanner.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>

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

constexpr float EDGE_COST = 0.6f;     // per cell next to a drop: runs keep off the edges
constexpr float BREAK_COST = 6.0f;    // per cell of a breakable wall when the hole runs low
constexpr float GROUND_INSET = 0.05f; // how far inside a floor's edge the runner's centre must stay
constexpr float STEP = 0.05f;         // seconds between the checks of the trap test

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
    // Position as a distance along the travel, moving the way it moves now at its top speed and
    // bouncing off the ends.
    Vector2 axis = along / length;
    float s = Mathf::Clamp(Vector2::Dot(hazard.centre - hazard.travelFrom, axis), 0, length);
    float direction = Vector2::Dot(hazard.velocity, axis) >= 0 ? 1.0f : -1.0f;
    float travelled = s + direction * hazard.topSpeed * seconds;
    float period = 2 * length;
    float m = std::fmod(travelled, period);
    if (m < 0)
        m += period;
    float at = m <= length ? m : period - m;
    return hazard.travelFrom + axis * at;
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
                       [&](const CourseArea& a) { return a.Contains(p, GROUND_INSET); });
}

bool CoursePlanner::Safe(const CourseMap& map, const RunnerState& runner, std::optional<float> heading) const
{
    Vector2 velocity = heading ? Direction(*heading) * runner.speed : Vector2{};
    float reach = runner.speed * settings.horizon + 8;
    float radius = runner.radius + settings.hazardMargin;
    for (const CourseHazard& hazard : map.hazards)
    {
        if ((hazard.centre - runner.position).Magnitude() > reach)
            continue;
        for (float t = 0; t <= settings.horizon + 1e-4f; t += STEP)
            if (Touches(hazard, t, runner.position + velocity * t, radius))
                return false;
    }
    return true;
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
    const bool saveEnergy = runner.energy < settings.lowEnergy;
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
                if (!h.Moving() && Touches(h, 0, q, body + settings.hazardMargin))
                    kind[i] = Cell::Blocked;
            if (saveEnergy)
                for (const CourseArea& b : map.breakables)
                    if (b.Grown(body).Contains(q))
                        extra[i] += BREAK_COST;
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
    // Aim at the farthest point of the route within reach, so the run is smooth rather than stepwise.
    Vector2 aim = route.back();
    for (const Vector2& q : route)
        if ((q - p).Magnitude() > settings.lookAhead)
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
    // A runner in the air can't turn usefully; it keeps running forwards to land beyond the gap.
    if (runner.airborne)
        return 0.0f;
    std::optional<float> wanted = RouteHeading(map, runner);
    float heading = wanted.value_or(0.0f);
    if (Safe(map, runner, heading))
        return heading;
    // The trap is coming: wait where one stands if that is clear, else step aside or back.
    if (Safe(map, runner, std::nullopt))
        return std::nullopt;
    for (float turn : {40.0f, -40.0f, 90.0f, -90.0f, 180.0f, 135.0f, -135.0f})
    {
        float h = heading + turn;
        Vector2 ahead = runner.position + Direction(h) * (runner.speed * 0.3f);
        if (OnGround(map, ahead) && Safe(map, runner, h))
            return h;
    }
    return std::nullopt;
}

} // namespace swirl
