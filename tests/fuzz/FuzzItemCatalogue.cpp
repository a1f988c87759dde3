// The item lists are read at start-up from disk: whatever bytes a file holds, the reader either returns
// a list the shop and the saved data can rely on (uid 0 present, uids unique and small, a known look and
// a display name for each) or refuses it with a DataError, never crashes or hangs.
#include "content/data/DataError.h"
#include "content/data/ItemCatalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace
{
void Check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace swirl;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (ItemType type : {ItemType::Hat, ItemType::Skin})
    {
        try
        {
            std::vector<CatalogueItem> items = ItemCatalogueData::ParseItems(text, "fuzz.json", type);
            Check(!items.empty());
            std::set<int> uids;
            const auto& looks = ItemCatalogueData::LooksOf(type);
            for (const CatalogueItem& item : items)
            {
                Check(item.uid >= 0 && item.uid <= ItemCatalogueData::MAX_UID);
                Check(uids.insert(item.uid).second);
                Check(!item.name.empty());
                Check(std::find(looks.begin(), looks.end(), item.look) != looks.end());
                Check(static_cast<int>(item.quality) >= 0 && static_cast<int>(item.quality) <= 3);
                Check(static_cast<int>(item.source) >= 0 && static_cast<int>(item.source) <= 2);
            }
            Check(uids.count(0) == 1);
        }
        catch (const DataError& e)
        {
            Check(e.what() != nullptr && e.File() == "fuzz.json");
        }
    }
    return 0;
}
