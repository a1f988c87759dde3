#pragma once

namespace swirl
{

// The kind of a cosmetic item; its number is part of the saved item entry ("uid-type"), so the
// values must never be reordered.
enum class ItemType : int
{
    Hat = 0,
    Skin = 1,
};

// How rare an item is in the catalogue; decides its price band.
enum class ItemQuality : int
{
    Legendary = 0,
    Epic = 1,
    Rare = 2,
    Common = 3,
};

// Where an item is obtained.
enum class ItemSource : int
{
    Shop = 0,
    Rewarded = 1,
    External = 2,
};

} // namespace swirl
