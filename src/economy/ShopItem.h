#pragma once

#include "economy/ItemEnums.h"

namespace swirl
{

// The identity of a cosmetic item: its catalogue uid and whether it is a hat or a skin.
// Owned, worn and being-unlocked items are saved as lists of these.
struct ShopItem
{
    int uid = 0;
    ItemType type = ItemType::Hat;

    constexpr bool operator==(const ShopItem&) const = default;
};

} // namespace swirl
