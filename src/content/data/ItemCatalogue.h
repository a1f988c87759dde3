#pragma once

#include "economy/ItemEnums.h"
#include "economy/ShopManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

// One cosmetic item as the designer writes it: the look names the model, material and icon it shows.
struct CatalogueItem
{
    int uid = 0;
    std::string name;
    ItemQuality quality = ItemQuality::Common;
    ItemSource source = ItemSource::Shop;
    std::string look;
};

// The designer's item lists, hats and skins, each in display order.
struct ItemCatalogue
{
    std::vector<CatalogueItem> hats;
    std::vector<CatalogueItem> skins;
};

// The loader of the cosmetic catalogue (data/items/hats.json and skins.json). Each file is one object
// {"items": [{"uid", "name", "quality", "source", "look"}, ...]}; every field must be given. A fault (an
// unknown field, a wrong type, a value out of range, a uid used twice, a look the game has no model for,
// a list without the free uid 0 item) raises DataError naming the file, the field and the value, which
// stops start-up.
namespace ItemCatalogueData
{
inline constexpr std::string_view CATALOGUE_PATH = "Items/Catalogue";
inline constexpr std::string_view HATS_FILE = "items/hats";
inline constexpr std::string_view SKINS_FILE = "items/skins";
/// Uids are small numbers: they go into the saved item lists.
inline constexpr int MAX_UID = 9999;

/// The looks the game can show for a type, the free basic one first.
const std::vector<std::string_view>& LooksOf(ItemType type);
/// Resource paths of a look: the model template ("Prefabs/Items/Hats/tophat") and the icon sprite
/// ("Canvas/Items/Hats/tophat").
std::string TemplatePath(ItemType type, std::string_view look);
std::string IconPath(ItemType type, std::string_view look);
/// A skin's material as data ("Materials/Skins/lava"), used when no skin template is registered.
std::string MaterialPath(std::string_view skinLook);

std::vector<CatalogueItem> ParseItems(std::string_view text, const std::string& file, ItemType type);

/// Reads and validates both files from the store's data folder and registers the catalogue under
/// CATALOGUE_PATH.
void Load(ResourceStore& store);
std::shared_ptr<const ItemCatalogue> Get(const ResourceStore& store);

/// The shop's records for a list. The model template is looked up in the store when an item is put on,
/// so looks registered later still show (a skin without a template falls back to its material data);
/// the icon is taken when the store has it now.
std::vector<ShopManager::GameAvailableItem> ToShopRecords(const std::vector<CatalogueItem>& items,
                                                          ItemType type, const ResourceStore& store);
/// Fills a shop's catalogue and its locked / rewarded icons from the loaded data.
void ApplyTo(ShopManager& shop, const ItemCatalogue& catalogue, const ResourceStore& store);
} // namespace ItemCatalogueData

} // namespace swirl
