#pragma once

#include <cstdint>

namespace swirl
{

// What a tween does when one loop ends and another begins.
enum class LoopType : std::uint8_t
{
    Restart,     // jump back to the start value
    Yoyo,        // play backwards, then forwards again; each direction counts as one loop
    Incremental, // carry on from the end value, adding the start-to-end difference again
};

// How a rotation tween given in Euler angles turns.
enum class RotateMode : std::uint8_t
{
    Fast,          // each angle takes the shorter way round (never more than 180 degrees)
    FastBeyond360, // the angles are blended as given, so (0, 0, -360) is one full turn
};

// Shape of a path tween's curve.
struct PathOptions
{
    bool closed = false; // add a segment from the last waypoint back to the start
    int resolution = 10; // samples per segment for the constant-speed table (at least 1)
};

} // namespace swirl
