#pragma once

#include "app/CourseMap.h"
#include "app/CoursePlanner.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace swirl
{

class Scene;

// Reads the course of the level in play off the scene, as a player reads it off the screen: the floors,
// tiles and platforms underfoot, the walls with the numbers on them, props, jumpers, traps and the finish
// line. It watches the traps from frame to frame to learn how they move.
class CourseReader
{
public:
    /// The course now; `elapsed` is the game time since the last read (0 at the first).
    CourseMap Read(Scene& scene, float elapsed);
    /// The player's runner, or nothing when no player runs.
    static std::optional<RunnerState> Runner(Scene& scene);
    /// Forgets what was learnt about the traps (a new level).
    void Forget() { seen.clear(); }

private:
    struct Watched
    {
        Vector2 centre;
        float angle = 0;
        Vector2 origin;
        std::optional<Vector2> axis;
        float low = 0, high = 0;
        float topSpeed = 0;
        /// The lowest the trap was seen to reach, and the largest its footprint was seen: a swinging
        /// blade sweeps low in the middle of its swing and lies tilted at its ends.
        float lowest = 0;
        float halfU = 0, halfV = 0;
        bool fresh = true;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Watched> seen;
};

} // namespace swirl
