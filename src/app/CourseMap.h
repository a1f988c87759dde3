#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace swirl
{

// The course as the pilot sees it, flattened onto the ground plane: x across, z (stored in Vector2::y)
// along the course. Plain records, filled from the scene every frame and read by the planner.

/// An axis-aligned rectangle of the ground plane.
struct CourseArea
{
    float minX = 0, maxX = 0;
    float minZ = 0, maxZ = 0;

    bool Contains(Vector2 p, float inset = 0) const
    {
        return p.x >= minX + inset && p.x <= maxX - inset && p.y >= minZ + inset && p.y <= maxZ - inset;
    }
    /// The rectangle grown by `margin` on every side.
    CourseArea Grown(float margin) const
    {
        return {minX - margin, maxX + margin, minZ - margin, maxZ + margin};
    }
};

/// Something that loses the level on touch: its footprint is a turned rectangle (centre and two
/// perpendicular half-axes) that moves and spins.
struct CourseHazard
{
    Vector2 centre;
    /// Half the rectangle along its first and second side.
    Vector2 halfU{0.5f, 0};
    Vector2 halfV{0, 0.5f};
    /// Ground-plane speed of the centre, per second.
    Vector2 velocity;
    /// Turn about the vertical, radians per second.
    float spin = 0;
    /// A sliding trap: the ends of the run its centre was seen to cover, and its top speed (0: not known).
    Vector2 travelFrom, travelTo;
    float topSpeed = 0;

    bool Moving() const { return velocity.SqrMagnitude() > 1e-4f || spin * spin > 1e-4f || topSpeed > 0; }
};

struct CourseMap
{
    /// Where one can stand: floors, standing tiles, platforms.
    std::vector<CourseArea> ground;
    /// The part of the ground that gives way under a runner who lingers (crumbling tiles).
    std::vector<CourseArea> crumbling;
    /// What stops a runner and can't be broken now: walls too strong for the hole, pillars, props.
    std::vector<CourseArea> blockers;
    /// Walls the hole can break: passable, and each one feeds the hole.
    std::vector<CourseArea> breakables;
    /// How many parts each of those walls breaks into, in the same order (a player sees it from the
    /// wall's size); a wall without an entry counts as giving none.
    std::vector<int> breakableParts;
    /// Pads that throw the runner over what lies ahead.
    std::vector<CourseArea> jumpers;
    std::vector<CourseHazard> hazards;
    /// The finish line: crossing z = finishZ between the two x bounds wins.
    float finishZ = 0;
    float finishMinX = -3, finishMaxX = 3;
};

} // namespace swirl
