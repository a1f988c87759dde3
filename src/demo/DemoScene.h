#pragma once

namespace swirl
{

class Scene;

/// The platform's proof scene (`swirl --demo`): a floor under a sky gradient, a toon-shaded character
/// walking round a little course with a blob shadow and dust at its feet, a wall of blocks, a flag and a
/// progress ring in the world, sparkles, and the camera following the character and shaking now and then.
void BuildDemoScene(Scene& scene);

} // namespace swirl
