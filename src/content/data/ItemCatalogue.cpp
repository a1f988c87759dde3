/*
 * Turns the hat and skin lists of the data folder into a checked catalogue, then into the records
 * a shop shows. Load reads and parses both files, checks the shown names against the string table
 * and registers the result in the resource store, where Get finds it. ApplyTo is a separate, later
 * step: it takes a catalogue and fills a shop through ToShopRecords. A look's name is the link
 * between data and assets, since the template, icon and material paths are all built from it.
 * Icons are fetched while the records are built, models when an item is put on.
 */
#include "content/data/ItemCatalogue.h"

#include "content/data/DataReader.h"
#include "core/GameTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <set>

namespace swirl
{
namespace ItemCatalogueData
{

namespace
{
// ParseItems accepts a look just when it is listed here or in SKIN_LOOKS, so a new model needs its
// name added before a data file can use it.
const std::vector<std::string_view> HAT_LOOKS{"cap",    "tophat", "crown", "horns",  "halo",  "propeller",
                                              "beanie", "cowboy", "chef",  "viking", "party", "wizard"};
const std::vector<std::string_view> SKIN_LOOKS{"basic", "ocean",  "lava", "forest", "candy", "zebra",
                                               "tiger", "galaxy", "gold", "ghost",  "camo",  "rainbow"};

// Pairs a name as written in the data files with its enum value, held as an int so that ReadName
// can serve both enums; the caller casts it back.
struct Named
{
    const char* name;
    int value;
};
constexpr Named QUALITIES[] = {{"Legendary", static_cast<int>(ItemQuality::Legendary)},
                               {"Epic", static_cast<int>(ItemQuality::Epic)},
                               {"Rare", static_cast<int>(ItemQuality::Rare)},
                               {"Common", static_cast<int>(ItemQuality::Common)}};
constexpr Named SOURCES[] = {{"Shop", static_cast<int>(ItemSource::Shop)},
                             {"Rewarded", static_cast<int>(ItemSource::Rewarded)},
                             {"External", static_cast<int>(ItemSource::External)}};

// Compares the field's text exactly, case included, with each name of the table. The names passed
// over are gathered on the way, so a miss can list them all: a quality of "Gold" reports "expected
// one of Legendary, Epic, Rare, Common".
template <std::size_t N> int ReadName(DataReader& in, const std::string& field, const Named (&names)[N])
{
    std::string text;
    in.String(field, text);
    std::string expected;
    for (const Named& n : names)
    {
        if (text == n.name)
            return n.value;
        expected += expected.empty() ? n.name : Str(", ", n.name);
    }
    // No return follows, so this relies on Fail raising its error.
    in.Fail(field, Str("unknown value (expected one of ", expected, ")"));
}

std::string Folder(ItemType type)
{
    return type == ItemType::Hat ? "Hats" : "Skins";
}

} // namespace

const std::vector<std::string_view>& LooksOf(ItemType type)
{
    return type == ItemType::Hat ? HAT_LOOKS : SKIN_LOOKS;
}

std::string TemplatePath(ItemType type, std::string_view look)
{
    return Str("Prefabs/Items/", Folder(type), "/", look);
}

std::string IconPath(ItemType type, std::string_view look)
{
    return Str("Canvas/Items/", Folder(type), "/", look);
}

std::string MaterialPath(std::string_view skinLook)
{
    return Str("Materials/Skins/", skinLook);
}

// Checks the records in file order and stops at the first fault, so a caller gets a complete list
// or an error. Uids need to be unique within one list only: a hat and a skin may share a number,
// and both lists must have a 0.
std::vector<CatalogueItem> ParseItems(std::string_view text, const std::string& file, ItemType type)
{
    DataReader in(file, text);
    in.Require("items");
    std::vector<DataReader> records = in.ObjectList("items");
    in.Finish();
    if (records.empty())
        in.Fail("items", "the list is empty");
    const std::vector<std::string_view>& looks = LooksOf(type);
    std::vector<CatalogueItem> items;
    std::set<int> uids;
    for (DataReader& record : records)
    {
        for (const char* field : {"uid", "name", "quality", "source", "look"})
            record.Require(field);
        CatalogueItem item;
        record.Int("uid", item.uid, 0, MAX_UID);
        // insert reports false in second when the uid is already in the set.
        if (!uids.insert(item.uid).second)
            record.Fail("uid", "this uid is already used by another item of the list");
        record.String("name", item.name);
        if (item.name.empty())
            record.Fail("name", "the display name must not be empty");
        item.quality = static_cast<ItemQuality>(ReadName(record, "quality", QUALITIES));
        item.source = static_cast<ItemSource>(ReadName(record, "source", SOURCES));
        record.String("look", item.look);
        if (std::find(looks.begin(), looks.end(), item.look) == looks.end())
        {
            std::string known;
            for (std::string_view look : looks)
                known += known.empty() ? std::string(look) : Str(", ", look);
            record.Fail("look", Str("no such look (expected one of ", known, ")"));
        }
        // Comes after the record's five fields have been read, so that what is left over can be
        // reported as unknown.
        record.Finish();
        items.push_back(std::move(item));
    }
    // Every profile starts owning and wearing uid 0 of each type, so the list must sell it.
    if (!uids.count(0))
        in.Fail("items", "no item has uid 0, the free item every player starts with");
    return items;
}

namespace
{
// Every item shows its name in the language of the screen: the string table must name each one.
void CheckShownNames(ResourceStore& store, const ItemCatalogue& catalogue)
{
    // The key is built from type and uid, not from the name in the item file, so a new or
    // renumbered item needs its entry in the string table too.
    const std::shared_ptr<const TextTable> table = GameTexts::LoadTable(store);
    for (ItemType type : {ItemType::Hat, ItemType::Skin})
    {
        const std::vector<CatalogueItem>& items = type == ItemType::Hat ? catalogue.hats : catalogue.skins;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (std::string key = ShopManager::ItemNameKey(type, items[i].uid); !table->Has(key))
                throw DataError((store.DataRoot() / TextTable::FILE).string(), key, "",
                                Str("no shown name for ", type == ItemType::Hat ? "hat" : "skin", " uid ",
                                    items[i].uid, " (\"", items[i].name, "\") in both languages"));
    }
}
} // namespace

// The catalogue is registered last, once both lists and their shown names have passed; a fault
// before that leaves nothing new under CATALOGUE_PATH.
void Load(ResourceStore& store)
{
    // A data root set earlier by the caller is kept; the built-in folder is just the default.
    if (store.DataRoot().empty())
        store.SetDataRoot(SWIRL_DATA_DIR);
    auto catalogue = std::make_shared<ItemCatalogue>();
    std::string shown;
    std::string text = DataReader::ReadFile(store, HATS_FILE, shown);
    catalogue->hats = ParseItems(text, shown, ItemType::Hat);
    text = DataReader::ReadFile(store, SKINS_FILE, shown);
    catalogue->skins = ParseItems(text, shown, ItemType::Skin);
    CheckShownNames(store, *catalogue);
    store.RegisterData(std::string(CATALOGUE_PATH), catalogue);
}

std::shared_ptr<const ItemCatalogue> Get(const ResourceStore& store)
{
    return store.GetData<ItemCatalogue>(CATALOGUE_PATH);
}

// Keeps the order of the list. The price isn't in the data file: it follows from the quality
// through PriceOf.
std::vector<ShopManager::GameAvailableItem> ToShopRecords(const std::vector<CatalogueItem>& items,
                                                          ItemType type, const ResourceStore& store)
{
    std::vector<ShopManager::GameAvailableItem> records;
    for (const CatalogueItem& item : items)
    {
        ShopManager::GameAvailableItem record;
        record.itemUID = item.uid;
        record.itemName = item.name;
        record.itemNameKey = ShopManager::ItemNameKey(type, item.uid);
        record.itemQuality = item.quality;
        record.itemSource = item.source;
        record.itemType = type;
        record.itemPrice = ShopManager::PriceOf(item.quality);
        std::string path = TemplatePath(type, item.look);
        // Left empty for a hat, which switches off the material fallback below.
        std::string material = type == ItemType::Skin ? MaterialPath(item.look) : std::string();
        // Both paths are captured by value because they are locals of this loop turn, while the
        // record outlives it. The store isn't captured: the function asks the engine of the object
        // it dresses. For the skin "lava" it tries the template "Prefabs/Items/Skins/lava", then
        // the material "Materials/Skins/lava"; if neither is registered, it adds nothing.
        record.itemPrefab = [path, material](GameObject& root)
        {
            const ResourceStore& shared = root.GetScene().Engine().GetResources();
            if (shared.HasTemplate(path))
                shared.GetTemplate(path)(root);
            // A skin given only as a material still needs a carrier: its first skinned mesh renderer.
            else if (!material.empty() && shared.HasData(material))
                root.GetScene()
                    .CreateGameObject("Skin", &root.GetTransform())
                    .AddComponent<SkinnedMeshRenderer>()
                    .SetSharedMaterial(shared.GetData<Material>(material));
        };
        // Unlike the model, an icon registered after this call isn't picked up; the record then
        // keeps its default itemIcon.
        if (std::string icon = IconPath(type, item.look); store.HasData(icon))
            record.itemIcon = store.GetData<Sprite>(icon);
        records.push_back(std::move(record));
    }
    return records;
}

// Replaces both item lists outright, so calling it again doesn't pile up duplicates. A locked or
// rewarded sprite the store lacks leaves the shop's current one in place.
void ApplyTo(ShopManager& shop, const ItemCatalogue& catalogue, const ResourceStore& store)
{
    shop.availableHatItems = ToShopRecords(catalogue.hats, ItemType::Hat, store);
    shop.availableSkinItems = ToShopRecords(catalogue.skins, ItemType::Skin, store);
    if (store.HasData("Canvas/Shop/Locked"))
        shop.lockedItemSprite = store.GetData<Sprite>("Canvas/Shop/Locked");
    if (store.HasData("Canvas/Shop/Rewarded"))
        shop.rewardedItemSprite = store.GetData<Sprite>("Canvas/Shop/Rewarded");
}

} // namespace ItemCatalogueData
} // namespace swirl
