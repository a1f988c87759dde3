#pragma once

#include "platform/core/Object.h"

#include <chrono>
#include <string>

namespace swirl
{

class Label;
class Scene;
class SceneRenderer;

// A developer's view of what a frame costs, drawn in the top-left corner over the game: frame time,
// simulation and render milliseconds, draw calls, the fragments a frame shades (counted once a second, by
// drawing that frame again off screen) and the parts flying into the hole. Its canvas is made
// on the scene it is shown on (again after a restart) and sorts over every other.
class StatsOverlay
{
public:
    /// Updates the figures (a few times a second, so they can be read) from the last drawn frame.
    void Show(Scene& scene, SceneRenderer& renderer);

private:
    Ref<Label> label;
    std::chrono::steady_clock::time_point lastFrame{};
    std::chrono::steady_clock::time_point lastShown{};
    std::chrono::steady_clock::time_point lastCounted{};
    /// The last count's line ("" before the first, or headless).
    std::string fragments;
    double frameMs = 0;
};

} // namespace swirl
