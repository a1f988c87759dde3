#pragma once

namespace swirl
{

// The coins of the level being played: counted as the hole is paid (and as rivals fall), each gain saved at
// once so a lost level keeps them, and topped up with the win bonus when the level ends.
class LevelCoins
{
public:
    /// Coins collected in the current level.
    int CollectedCoins() const { return collectedCoins; }
    /// Counts a gain of the level (saturating at the int limit).
    void Count(int count);
    /// Adds a gain to the saved coins at once.
    void Save(int count);
    /// At the end of a level: adds trunc(max(0, multiplier - 1) x collected) to the saved coins and starts
    /// the next level's count at 0.
    void PayWinBonus(float winBonusCoinMultiplier);

private:
    int collectedCoins = 0;
};

} // namespace swirl
