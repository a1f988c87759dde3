#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"

#include <vector>

namespace swirl
{

class Random;

// The random offsets a shake passes through, and when. A shake is a chain of short moves from one offset
// to the next, each eased on its own; the last offset is zero, so the shaken value ends where it began.
// Offsets are drawn once, when the shake is made, so restarting a shake replays the same motion.
class ShakeWaypoints
{
public:
    /// Most waypoints one shake keeps (a 999-second shake at vibrato 10 needs 9,990).
    static constexpr int MAX_WAYPOINTS = 65536;

    /// Draws the offsets. `vibrato` is shakes per second; `randomness` (0..180 degrees) is how far each
    /// new direction may stray from the reverse of the previous one; `strength` bounds each axis; with
    /// `fadeOut` the offsets shrink to nothing over the shake (and the later moves are slower).
    void Generate(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                  Random& random);
    void Clear();

    /// The offset at `time` seconds into the shake (clamped to the shake's span).
    Vector3 OffsetAt(float time, Ease ease) const;

    const std::vector<Vector3>& Offsets() const { return offsets; }
    const std::vector<float>& EndTimes() const { return endTimes; }

private:
    std::vector<Vector3> offsets;
    std::vector<float> endTimes; // when each move ends, ascending; the last equals the duration
};

} // namespace swirl
