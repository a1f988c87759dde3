/*
 * Checks the item catalogue from JSON text to the objects a shop record creates. Small helpers
 * build item files with one fault each, and the parser must name the file, the field and the
 * value. Parsed items are then turned into shop records, whose prices, icons, prefabs and shown
 * names depend on what the resource store and string table hold. The last tests load temporary
 * data folders, where the data root must be set before Load is called, and check which file gets
 * the blame.
 */
#include "content/data/ItemCatalogue.h"

#include "content/data/DataError.h"
#include "core/GameTexts.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace swirl
{
namespace
{

// Only a label for the errors: the parser is given its text directly and the tests compare this
// name with the one reported.
constexpr const char* FILE_NAME = "data/items/hats.json";

// One well-formed hat record with one field replaced (or added) by `patch`: "\"uid\": 0".
std::string Hat(const std::string& patch = "", int uid = 0)
{
    std::string record = R"("uid": )" + std::to_string(uid) +
                         R"(, "name": "Cap", "quality": "Common", "source": "Shop", "look": "cap")";
    if (!patch.empty())
    {
        // The key keeps its quotes, so it matches a field name and not the same letters inside a
        // value.
        std::string key = patch.substr(0, patch.find(':'));
        auto at = record.find(key);
        // A field the record lacks, such as price, is appended. That is how the unknown-field case
        // is made.
        if (at == std::string::npos)
            record += ", " + patch;
        else
        {
            // The field ends where the next comma, space and quote begin. For "uid": 0 at the
            // start, at is 0 and end is 8, so those eight characters are replaced. The last field,
            // look, has nothing after it and is replaced up to the end of the record.
            auto end = record.find(", \"", at + 1);
            record.replace(at, end == std::string::npos ? std::string::npos : end - at, patch);
        }
    }
    return "{" + record + "}";
}

// Takes the records already joined with commas, so an empty string would give an empty list.
std::string File(const std::string& items)
{
    return R"({"items": [)" + items + "]}";
}

TEST(ItemCatalogue, ABadHatFileIsRejectedNamingFileFieldAndValue)
{
    struct Bad
    {
        std::string text;
        const char* field;
        const char* value; // null: the value is the whole list, not worth spelling out
    };
    // Paths count items from zero. In the row with two hats both have uid 0, and the error names
    // the second, items[1].uid, because the first was still valid when read. A field that is
    // missing altogether is reported with an empty value.
    const Bad cases[] = {
        {"{}", "items", ""},
        {R"({"items": 3})", "items", "3"},
        {R"({"items": []})", "items", "[]"},
        {R"({"items": [)" + Hat() + R"(], "shop": true})", "shop", "true"},
        {File(Hat(R"("price": 5)")), "items[0].price", "5"},
        {File(Hat(R"("uid": "0")")), "items[0].uid", "\"0\""},
        {File(Hat(R"("uid": -1)")), "items[0].uid", "-1"},
        {File(Hat(R"("uid": 10000)")), "items[0].uid", "10000"},
        {File(Hat(R"("uid": 1.5)")), "items[0].uid", "1.5"},
        {File(Hat() + "," + Hat(R"("look": "tophat")")), "items[1].uid", "0"},
        {File(Hat(R"("look": "sombrero")")), "items[0].look", "\"sombrero\""},
        // A skin's look is no hat.
        {File(Hat(R"("look": "lava")")), "items[0].look", "\"lava\""},
        {File(Hat(R"("quality": "Mythic")")), "items[0].quality", "\"Mythic\""},
        {File(Hat(R"("quality": 3)")), "items[0].quality", "3"},
        {File(Hat(R"("source": "Store")")), "items[0].source", "\"Store\""},
        {File(Hat(R"("name": "")")), "items[0].name", "\"\""},
        {File(R"({"uid": 0, "quality": "Common", "source": "Shop", "look": "cap"})"), "items[0].name", ""},
        {File(R"([1, 2])"), "items[0]", nullptr},
        // Every profile starts with uid 0, so the list must hold it.
        {File(Hat("", 1)), "items", nullptr},
    };
    for (const Bad& bad : cases)
    {
        SCOPED_TRACE(bad.text);
        try
        {
            // The item type decides which looks are allowed, which is why the skin look lava fails
            // in a list of hats.
            ItemCatalogueData::ParseItems(bad.text, FILE_NAME, ItemType::Hat);
            ADD_FAILURE() << "accepted";
        }
        catch (const DataError& e)
        {
            std::string message = e.what();
            EXPECT_EQ(e.File(), FILE_NAME);
            EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
            EXPECT_EQ(e.Field(), bad.field) << message;
            // Null skips the comparison, while an empty string is still compared and demands an
            // empty value.
            if (bad.value)
            {
                EXPECT_EQ(e.Value(), bad.value) << message;
                EXPECT_NE(message.find(bad.value), std::string::npos) << message;
            }
        }
        catch (const std::exception& e)
        {
            // Another standard exception becomes a failure of this row alone, so the rows after it
            // still run.
            ADD_FAILURE() << "not a data error: " << e.what();
        }
    }
}

TEST(ItemCatalogue, TheShippedListsUseEveryLookAndSellTheBasicItemsForFree)
{
    ResourceStore store;
    store.SetDataRoot(SWIRL_SOURCE_DIR "/data");
    ItemCatalogueData::Load(store);
    auto catalogue = ItemCatalogueData::Get(store);
    // Holds a reference to the list and not a copy, so catalogue has to outlive the loop below.
    struct Expected
    {
        ItemType type;
        const std::vector<CatalogueItem>& items;
        const char* basicLook;
    };
    for (const Expected& list : {Expected{ItemType::Hat, catalogue->hats, "cap"},
                                 Expected{ItemType::Skin, catalogue->skins, "basic"}})
    {
        SCOPED_TRACE(list.basicLook);
        // Has to stop the test when the list is too short, because front() on an empty list is
        // undefined.
        ASSERT_GE(list.items.size(), 10u);
        // The free basic item must be the first in its list, not merely be present.
        const CatalogueItem& basic = list.items.front();
        EXPECT_EQ(basic.uid, 0);
        EXPECT_EQ(basic.look, list.basicLook);
        EXPECT_EQ(basic.quality, ItemQuality::Common);
        EXPECT_EQ(basic.source, ItemSource::Shop);
        std::set<std::string> looks, names;
        std::set<ItemQuality> qualities;
        int rewarded = 0;
        for (const CatalogueItem& item : list.items)
        {
            looks.insert(item.look);
            names.insert(item.name);
            qualities.insert(item.quality);
            rewarded += item.source == ItemSource::Rewarded;
            EXPECT_NE(item.source, ItemSource::External) << item.name;
        }
        // The parser refuses unknown looks, so equal counts mean that every look is used by some
        // item. Items may still share a look.
        EXPECT_EQ(looks.size(), ItemCatalogueData::LooksOf(list.type).size());
        // A repeated name would be stored once and leave the set smaller than the list.
        EXPECT_EQ(names.size(), list.items.size()) << "display names repeat";
        EXPECT_EQ(qualities.size(), 4u);
        // Between two and three items in each list come as rewards and not from the shop.
        EXPECT_GE(rewarded, 2);
        EXPECT_LE(rewarded, 3);
    }
}

// These cases register stand-in looks into a store of their own and ask what it lacks.
class ItemCatalogueStore : public ::testing::Test
{
protected:
    // Brings its own engine and resource store. The framework builds a new fixture for each test,
    // so looks registered in one test are not seen by another.
    Scene scene;
};

TEST_F(ItemCatalogueStore, ShopRecordsTakeThePriceOfTheirQualityAndFindTheirLooksInTheStore)
{
    ResourceStore& store = scene.Engine().GetResources();
    const std::string model = ItemCatalogueData::TemplatePath(ItemType::Hat, "crown");
    const std::string icon = ItemCatalogueData::IconPath(ItemType::Hat, "crown");
    EXPECT_EQ(model, "Prefabs/Items/Hats/crown");
    EXPECT_EQ(icon, "Canvas/Items/Hats/crown");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = icon;
    // Only the crown gets an icon. The wizard hat has none, so its record must come out with a
    // null icon and not stop the conversion.
    store.RegisterData<Sprite>(icon, sprite);

    std::vector<CatalogueItem> items{{7, "Royal Crown", ItemQuality::Legendary, ItemSource::Shop, "crown"},
                                     {8, "Wizard Hat", ItemQuality::Rare, ItemSource::Rewarded, "wizard"}};
    auto records = ItemCatalogueData::ToShopRecords(items, ItemType::Hat, store);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].itemPrice, ShopManager::LEGENDARY_PRICE);
    // The price follows the quality even for an item that is given as a reward.
    EXPECT_EQ(records[1].itemPrice, ShopManager::RARE_PRICE);
    EXPECT_EQ(records[0].itemIcon, sprite);
    EXPECT_EQ(records[1].itemIcon, nullptr);
    EXPECT_EQ(records[1].itemSource, ItemSource::Rewarded);
    EXPECT_EQ(records[1].itemName, "Wizard Hat");

    // The model is looked up when the hat is made, so a look registered after the catalogue still shows.
    store.RegisterTemplate(model, [](GameObject& root) { root.SetTag("CrownModel"); });
    // The prefab in the record was made before the template was registered, so this works only if
    // the lookup waits until now.
    GameObject& hat = scene.Instantiate(records[0].itemPrefab, "Hat");
    EXPECT_EQ(hat.Tag(), "CrownModel");
}

TEST_F(ItemCatalogueStore, ASkinGivenOnlyAsAMaterialIsCarriedByASkinnedMesh)
{
    ResourceStore& store = scene.Engine().GetResources();
    auto ghost = std::make_shared<Material>("Ghost");
    store.RegisterData<Material>(ItemCatalogueData::MaterialPath("ghost"), ghost);
    // Guards the premise: with a template present, the hat-like path would be taken and the
    // material fallback would go untested.
    ASSERT_FALSE(store.HasTemplate(ItemCatalogueData::TemplatePath(ItemType::Skin, "ghost")));
    std::vector<CatalogueItem> items{{9, "Ghost", ItemQuality::Epic, ItemSource::Rewarded, "ghost"},
                                     {10, "Camo", ItemQuality::Rare, ItemSource::Shop, "camo"}};
    auto records = ItemCatalogueData::ToShopRecords(items, ItemType::Skin, store);
    GameObject& carrier = scene.Instantiate(records[0].itemPrefab, "Carrier");
    auto* renderer = carrier.GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    // Compares pointers, so the renderer must share the registered material and not hold a copy.
    EXPECT_EQ(renderer->GetSharedMaterial(), ghost);
    // Neither a template nor a material: an empty carrier, and the worn skin stays as it is.
    GameObject& empty = scene.Instantiate(records[1].itemPrefab, "Empty");
    EXPECT_EQ(empty.GetComponentInChildren<SkinnedMeshRenderer>(true), nullptr);
}

// Every item shows its name in the screen's language: an item the string table doesn't name stops
// loading, naming the item and the key it lacks.
TEST(ItemCatalogue, AnItemTheStringTableDoesNotNameStopsLoading)
{
    ResourceStore shipped;
    shipped.SetDataRoot(SWIRL_SOURCE_DIR "/data");
    ItemCatalogueData::Load(shipped);
    auto records =
        ItemCatalogueData::ToShopRecords(ItemCatalogueData::Get(shipped)->hats, ItemType::Hat, shipped);
    GameTexts texts(GameTexts::LoadTable(shipped));
    // Makes records[1] valid to use below.
    ASSERT_GT(records.size(), 1u);
    // Before a language is set, the table's name for the item must equal the name written in the
    // item file.
    EXPECT_EQ(ShopManager::ShownName(texts, records[1]), records[1].itemName);
    Scene scene;
    texts.SetLanguage(scene, Language::Chinese);
    // The key is built from the item's uid, so this line also needs the second shipped hat to have
    // uid 1.
    EXPECT_EQ(ShopManager::ShownName(texts, records[1]), texts.Table().Get("item.hat.1", Language::Chinese));
    EXPECT_NE(ShopManager::ShownName(texts, records[1]), records[1].itemName);

    ResourceStore store;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("swirl_item_names_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(SWIRL_SOURCE_DIR "/data/items", folder / "items");
    std::filesystem::copy(SWIRL_SOURCE_DIR "/data/text", folder / "text");
    // Both hats are valid records: uid 0 is there, the uids differ and the looks are known. The
    // only thing wrong is that the string table has no entry for uid 77.
    std::ofstream(folder / "items/hats.json") << File(R"({"uid": 0, "name": "Cap", "quality": "Common",
        "source": "Shop", "look": "cap"}, {"uid": 77, "name": "Fez", "quality": "Rare", "source": "Shop",
        "look": "tophat"})");
    store.SetDataRoot(folder);
    try
    {
        ItemCatalogueData::Load(store);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        // Here the field is the missing text key and not a path into the item list, and the file
        // blamed is the string table, where the entry has to be added.
        EXPECT_EQ(e.Field(), "item.hat.77");
        EXPECT_NE(std::string(e.what()).find("Fez"), std::string::npos) << e.what();
        EXPECT_NE(e.File().find("strings.json"), std::string::npos) << e.File();
    }
    std::filesystem::remove_all(folder);
}

TEST(ItemCatalogue, ABrokenItemFileInTheDataFolderStopsLoadingNamingIt)
{
    ResourceStore store;
    std::filesystem::path previous = store.DataRoot();
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("swirl_items_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // No text folder is copied, so the errors expected below have to come before the string table
    // is needed.
    std::filesystem::copy(SWIRL_SOURCE_DIR "/data/items", folder / "items");
    // Only the look is wrong, and hats.json stays intact, so the error must point at the skins.
    std::ofstream(folder / "items/skins.json") << File(R"({"uid": 0, "name": "Basic", "quality": "Common",
        "source": "Shop", "look": "plaid"})");
    store.SetDataRoot(folder);
    try
    {
        ItemCatalogueData::Load(store);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(e.File(), (folder / "items/skins.json").string());
        EXPECT_EQ(e.Field(), "items[0].look");
        EXPECT_EQ(e.Value(), "\"plaid\"");
    }
    // skins.json is still broken, so naming hats.json here also relies on the hats being read
    // first.
    std::filesystem::remove(folder / "items/hats.json");
    try
    {
        ItemCatalogueData::Load(store);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        EXPECT_NE(std::string(e.what()).find("hats.json"), std::string::npos) << e.what();
    }
    store.SetDataRoot(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace swirl
