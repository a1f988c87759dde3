// The saved-list readers take whatever text is on disk: they must never crash or hang, and what
// they accept must write back as a text that reads the same with nothing unreadable.
#include "core/PlayerPreferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using swirl::ItemType;
using swirl::PlayerPreferences;

namespace
{
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool IsKnownType(ItemType type)
{
    return type == ItemType::Hat || type == ItemType::Skin;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto items = PlayerPreferences::ParseItemList(text);
    for (const auto& item : items.value)
        Check(IsKnownType(item.type));
    const auto itemsAgain = PlayerPreferences::ParseItemList(PlayerPreferences::FormatItemList(items.value));
    Check(itemsAgain.malformed == 0 && itemsAgain.value == items.value);

    const auto unlock = PlayerPreferences::ParseUnlockItem(text);
    Check(unlock.malformed == 0 || !unlock.value);
    if (unlock.value)
    {
        Check(IsKnownType(unlock.value->type));
        const auto again = PlayerPreferences::ParseUnlockItem(PlayerPreferences::FormatItem(*unlock.value));
        Check(again.malformed == 0 && again.value == unlock.value);
    }

    const auto levels = PlayerPreferences::ParseUpgradeList(text, 3);
    for (const int level : levels.value)
        Check(level >= 1);
    if (!text.empty())
    {
        // One level per entry, readable or not.
        std::size_t commas = 0;
        for (const char c : text)
            commas += c == ',' ? 1 : 0;
        Check(levels.value.size() == commas + 1);
        const auto again =
            PlayerPreferences::ParseUpgradeList(PlayerPreferences::FormatUpgradeList(levels.value), 3);
        Check(again.malformed == 0 && again.value == levels.value);
    }
    return 0;
}
