#pragma once

namespace swirl
{

// How many level templates the game ships and how many leading ones drop out of the cycle once every
// template was played (data/settings/Levels.json). Handed to the level manager at design time.
struct LevelSettings
{
    /// Templates "Prefabs/Levels/Level1" up to "Prefabs/Levels/Level<numLevels>"; at least 1.
    int numLevels = 1;
    /// Leading templates left out of later cycles; 0, or numLevels and more, keep every template in.
    int numSkipLevels = 1;
};

} // namespace swirl
