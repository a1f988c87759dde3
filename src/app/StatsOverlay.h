#pragma once

#include "platform/core/Object.h"

#include <chrono>

namespace swirl
{

class Label;
class Scene;
struct RenderStats;

// A developer's view of what a frame costs, drawn in the top-left corner over the game: frame time,
// simulation and render milliseconds, draw calls and the parts flying into the hole. Its canvas is made
// on the scene it is shown on (again after a restart) and sorts over every other.
class StatsOverlay
{
public:
    /// Updates the figures (a few times a second, so they can be read) from the last drawn frame.
    void Show(Scene& scene, const RenderStats& stats);

private:
    Ref<Label> label;
    std::chrono::steady_clock::time_point lastFrame{};
    std::chrono::steady_clock::time_point lastShown{};
    double frameMs = 0;
};

} // namespace swirl
