/*
 * Checks what equipping a hat or a skin does to a character's look and to the saved list of worn
 * items. EquipItem hangs a hat as an object under the model's anchor but shows a skin by changing
 * the body's material, and whether it also saves depends on the character's role. The cases dress
 * the fixture's player or characters built beside it, step a frame so that replaced objects can
 * go, then read back the scene and the "active_items" preference.
 */
#include "economy/CharEquipment.h"

#include "content/looks/CharacterModel.h"
#include "economy/EconomyFixture.h"
#include "economy/MultiCharEquipment.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "world/CharActor.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// Equipment on characters of its own next to the session's player: the toon model carries the
// "HatPlace" anchor and the body's SkinnedMeshRenderer.
class CharEquipmentTest : public EconomyFixture
{
protected:
    // The tag and the model are in place before the component is added, and setUp runs straight
    // after, so the equipment finds its role and its body when it starts. The step then gives it a
    // frame to put on its starting items. The scene owns the object, so the reference is good only
    // while the character lives.
    template <class T> T& MakeCharacter(const std::string& tag, std::function<void(T&)> setUp = {})
    {
        T* equipment = nullptr;
        scene.Instantiate(
            [&](GameObject& root)
            {
                root.SetTag(tag);
                BuildCharacterModel(root, CharacterLook{});
                equipment = &root.AddComponent<T>();
                // Calling an empty std::function throws, and the default argument is one.
                if (setUp)
                    setUp(*equipment);
            },
            "Character");
        Steps(1);
        return *equipment;
    }
    // Depth first from the given transform itself, giving the first match, or null when the model
    // has no anchor.
    static Transform* FindAnchor(Transform& t)
    {
        if (t.GetGameObject().Name() == "HatPlace")
            return &t;
        for (int i = 0; i < t.ChildCount(); ++i)
            if (Transform* found = FindAnchor(*t.GetChild(i)))
                return found;
        return nullptr;
    }
    static std::vector<std::string> HatsOn(Component& equipment)
    {
        std::vector<std::string> names;
        Transform* anchor = FindAnchor(equipment.GetTransform());
        // A replaced hat can still hang under the anchor while it waits to be destroyed, so such
        // children are skipped. A character without an anchor counts as having no hats.
        for (int i = 0; anchor && i < anchor->ChildCount(); ++i)
            if (!anchor->GetChild(i)->GetGameObject().IsPendingDestroy())
                names.push_back(anchor->GetChild(i)->GetGameObject().Name());
        return names;
    }
    // Wearing a skin makes no object to look for, so it is told by the name of the body's shared
    // material.
    static std::string SkinOf(Component& equipment)
    {
        auto* body = equipment.GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
        return body && body->GetSharedMaterial() ? body->GetSharedMaterial()->Name() : "";
    }
};

TEST_F(CharEquipmentTest, ASecondHatReplacesTheFirstAndASkinOnlySwapsTheMaterial)
{
    BuildEconomy();
    CharEquipment& player = *Equipment();
    player.EquipItem(TOP_HAT);
    // Held as a Ref because it is asked again after the hat is destroyed, when Get has to give
    // null.
    Ref<GameObject> first = player.equippedItems[ItemType::Hat].gameObject;
    player.EquipItem(CROWN);
    Steps(1);
    EXPECT_FALSE(first.Get());
    EXPECT_EQ(HatsOn(player), std::vector<std::string>{"Hat-crown"});

    // An unchanged count after the skin shows that no object was added for it.
    std::size_t objects = scene.ObjectCount();
    player.EquipItem(ZEBRA);
    Steps(1);
    EXPECT_EQ(SkinOnPlayer(), "Skin-zebra");
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(HatsOn(player), std::vector<std::string>{"Hat-crown"});
    EXPECT_FALSE(player.equippedItems[ItemType::Skin].gameObject);
    // Entries read uid-type, with 0 for a hat and 1 for a skin: the crown's 2-0 took the place of
    // the top hat's 1-0, and the zebra skin is 5-1.
    EXPECT_EQ(Saved("active_items"), "2-0,5-1");
    // A hit flashes the body and fades back to the worn skin's colour, not the model's own.
    auto* actor = player.GetGameObject().GetComponent<CharActor>();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->skinColor, (Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(CharEquipmentTest, ThePlayerPutsOnTheSavedItemsInOrder)
{
    // Saved before BuildEconomy, because the player made there reads the list to dress itself.
    Prefs().SaveActiveItems({PROPELLER, FOREST});
    BuildEconomy();
    EXPECT_EQ(HatOnPlayer(), "Hat-propeller");
    EXPECT_EQ(SkinOnPlayer(), "Skin-forest");
    // The propeller hat has the same uid as the zebra skin, 5, so the type is needed to tell them
    // apart.
    EXPECT_EQ(Saved("active_items"), "5-0,3-1");
}

// A player object is made at every level: putting on what is saved must not write (a kill in the middle
// of re-saving the list item by item once left a profile with the skin gone), and a fresh profile's basic
// items are saved in one commit.
TEST_F(CharEquipmentTest, PuttingOnTheSavedItemsWritesNothingAndAFreshListIsOneCommit)
{
    BuildEconomy();
    PreferenceStore& store = scene.Engine().GetPreferences();
    Prefs().SaveActiveItems({PROPELLER, FOREST});
    // Counted after the save above, so that only writes made while the new character dresses can
    // raise it.
    int frames = store.WalFramesForTesting();
    CharEquipment& again = MakeCharacter<CharEquipment>("Player");
    EXPECT_EQ(HatsOn(again), std::vector<std::string>{"Hat-propeller"});
    EXPECT_EQ(store.WalFramesForTesting(), frames) << "putting on the saved items wrote to the store";

    store.DeleteKey(PlayerPreferences::ACTIVE_ITEMS);
    // Deleting the key is a write of its own, so the count is taken afresh.
    frames = store.WalFramesForTesting();
    MakeCharacter<CharEquipment>("Player");
    EXPECT_EQ(Saved("active_items"), "0-0,0-1");
    // Separate commits for the hat and the skin would add at least two frames.
    EXPECT_EQ(store.WalFramesForTesting(), frames + 1) << "the basic items were saved one at a time";
}

TEST_F(CharEquipmentTest, ABotWearsNothingByItselfAndNeverSaves)
{
    BuildEconomy();
    std::string saved = Saved("active_items");
    // The tag is all that sets this character apart from the "Player" ones made by the same
    // helper.
    CharEquipment& bot = MakeCharacter<CharEquipment>("Enemy");
    EXPECT_FALSE(bot.isPlayerMainChar);
    EXPECT_TRUE(bot.equippedItems.empty());
    // Item 0 is the basic hat that a fresh player starts with.
    EXPECT_FALSE(bot.IsWearingItem({0, ItemType::Hat}));

    bot.EquipItem(CROWN);
    bot.EquipItem(ZEBRA);
    Steps(1);
    EXPECT_EQ(HatsOn(bot), std::vector<std::string>{"Hat-crown"});
    EXPECT_EQ(SkinOf(bot), "Skin-zebra");
    EXPECT_TRUE(bot.IsWearingItem(CROWN));
    EXPECT_FALSE(bot.IsWearingItem(TOP_HAT));
    EXPECT_EQ(Saved("active_items"), saved);
    // The player's own items are untouched.
    EXPECT_EQ(HatOnPlayer(), "Hat-cap");
}

TEST_F(CharEquipmentTest, TheDataCharacterSavesWithoutVisualsAndTheDisplayCharacterShowsWithoutSaving)
{
    struct Case
    {
        bool isRealPlayer;
        bool isPlayerChar;
        bool records; // starts in the saved items and keeps what it is given
        bool saves;
        bool shows;
    };
    // The first row is the data character, the second the display one. The third has neither role,
    // so EquipItem leaves no trace on it: nothing recorded, saved or shown.
    for (Case c : {Case{true, false, true, true, false}, Case{false, true, true, false, true},
                   Case{false, false, false, false, false}})
    {
        SCOPED_TRACE(::testing::Message() << "real " << c.isRealPlayer << ", display " << c.isPlayerChar);
        // Wiped before the relaunch so that the new session saves the basic items again; otherwise
        // the first row's 1-0,3-1 would carry over into the second.
        scene.Engine().GetPreferences().DeleteAll();
        Relaunch();
        // The roles are set as flags in setUp, before the first frame, because the starting items
        // depend on them.
        auto& multi = MakeCharacter<MultiCharEquipment>("Untagged",
                                                        [&](MultiCharEquipment& m)
                                                        {
                                                            m.isRealPlayer = c.isRealPlayer;
                                                            m.isPlayerChar = c.isPlayerChar;
                                                        });
        EXPECT_EQ(multi.IsWearingItem({0, ItemType::Skin}), c.records);
        // A character that shows nothing keeps the material of its model, so it is compared with
        // what it had before.
        std::string skinBefore = SkinOf(multi);
        multi.EquipItem(TOP_HAT);
        multi.EquipItem(FOREST);
        Steps(1);
        EXPECT_EQ(multi.IsWearingItem(TOP_HAT), c.records);
        // Where the character does not save, the list still holds the basic items of the fresh
        // profile.
        EXPECT_EQ(Saved("active_items"), c.saves ? "1-0,3-1" : "0-0,0-1");
        EXPECT_EQ(HatsOn(multi),
                  c.shows ? std::vector<std::string>{"Hat-tophat"} : std::vector<std::string>{});
        EXPECT_EQ(SkinOf(multi), c.shows ? "Skin-forest" : skinBefore);
    }
}

} // namespace
} // namespace swirl
