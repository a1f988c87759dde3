#pragma once

namespace swirl
{

// The three upgrades; the value is the index into the saved and in-session list of upgrade levels.
enum class UpgradeType : int
{
    Size = 0,
    Income = 1,
    Speed = 2,
};

} // namespace swirl
