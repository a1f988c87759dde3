#include "content/looks/ItemLooks.h"

#include "content/art/ItemIcons.h"
#include "content/looks/CharacterModel.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "world/Bob.h"
#include "world/Rotate.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

class ItemLooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.Clear();
        RegisterItemLooks(store);
    }
    void TearDown() override { store.Clear(); }

    // A character in its own look with the hat on its anchor, as the equipment puts it there.
    GameObject& HatOn(const std::string& look, GameObject*& place)
    {
        GameObject& root = scene.CreateGameObject("Character");
        GameObject& model = BuildCharacterModel(root, {});
        place = &model.GetTransform().Find("Root/Hips/Spine/Head/HatPlace")->GetGameObject();
        GameObject& hat = scene.Instantiate(store.GetTemplate("Prefabs/Items/Hats/" + look), look, {},
                                            std::nullopt, &place->GetTransform());
        hat.GetTransform().SetLocalPosition({});
        hat.GetTransform().SetLocalRotation(Quaternion::Identity());
        return hat;
    }

    Scene scene;
    ResourceStore& store = scene.Engine().GetResources();
};

TEST_F(ItemLooksTest, LooksAreListedInCatalogueOrderWithUniqueNames)
{
    const std::vector<std::string> hats = {"cap",    "tophat", "crown", "horns",  "halo",  "propeller",
                                           "beanie", "cowboy", "chef",  "viking", "party", "wizard"};
    const std::vector<std::string> skins = {"basic", "ocean",  "lava", "forest", "candy", "zebra",
                                            "tiger", "galaxy", "gold", "ghost",  "camo",  "rainbow"};
    EXPECT_EQ(HatLooks(), hats);
    EXPECT_EQ(SkinLooks(), skins);
    std::vector<std::string> icons = ItemIcons::Names();
    EXPECT_EQ(std::set<std::string>(icons.begin(), icons.end()).size(), icons.size());
    EXPECT_EQ(icons.size(), hats.size() + skins.size() + 2);
}

// Each hat is a model of toon pieces that sits on the head: above the anchor's line of the
// eyes where it is in front of the face (so the face always reads), and no wider than a head and a half.
TEST_F(ItemLooksTest, EveryHatBuildsAModelThatSitsOnTheHeadAndLeavesTheFaceClear)
{
    for (const std::string& look : HatLooks())
    {
        GameObject* place = nullptr;
        GameObject& hat = HatOn(look, place);
        std::vector<MeshRenderer*> pieces;
        hat.GetComponentsInChildren<MeshRenderer>(pieces);
        ASSERT_FALSE(pieces.empty()) << look;
        float highest = -1e9f;
        for (MeshRenderer* piece : pieces)
        {
            ASSERT_TRUE(piece->GetMesh()) << look << "/" << piece->GetGameObject().Name();
            ASSERT_TRUE(piece->GetSharedMaterial()) << look;
            EXPECT_EQ(piece->GetSharedMaterial()->Shader(), ShaderKind::Toon) << look;
            EXPECT_EQ(dynamic_cast<SkinnedMeshRenderer*>(piece), nullptr)
                << look << ": a hat must not look like the character's body to the equipment";
            const Transform& t = piece->GetTransform();
            // In the anchor's space: the eyes' tops are 0.19 below it, in front (z > 0.12) near the middle.
            Vector3 reach{0, 0, 0};
            float lowestInFront = 1e9f;
            for (const Vector3& v : piece->GetMesh()->positions)
            {
                Vector3 p = place->GetTransform().InverseTransformPoint(t.TransformPoint(v));
                highest = std::max(highest, p.y);
                reach = {std::max(reach.x, std::fabs(p.x)), 0, std::max(reach.z, std::fabs(p.z))};
                if (p.z > 0.12f && std::fabs(p.x) < 0.25f)
                    lowestInFront = std::min(lowestInFront, p.y);
            }
            const std::string name = look + "/" + piece->GetGameObject().Name();
            EXPECT_LT(reach.x, 0.75f) << name;
            EXPECT_LT(reach.z, 0.6f) << name;
            EXPECT_GT(lowestInFront, -0.19f) << name << " hangs over the eyes";
        }
        EXPECT_GT(highest, 0.05f) << look << ": something shows above the crown of the head";
        EXPECT_LT(highest, 0.9f) << look;
        scene.Destroy(&hat);
    }
}

// Copies of a hat share their paints: a crowd of crowned characters makes no new materials.
TEST_F(ItemLooksTest, CopiesOfAHatShareTheirMaterials)
{
    auto materialsOf = [](GameObject& hat)
    {
        std::vector<MeshRenderer*> pieces;
        hat.GetComponentsInChildren<MeshRenderer>(pieces);
        std::vector<const Material*> out;
        for (MeshRenderer* piece : pieces)
            out.push_back(piece->GetSharedMaterial().get());
        return out;
    };
    for (const std::string& look : HatLooks())
    {
        GameObject* place = nullptr;
        GameObject& first = HatOn(look, place);
        GameObject& second = HatOn(look, place);
        EXPECT_EQ(materialsOf(first), materialsOf(second)) << look;
    }
}

// The moving parts move by themselves: the propeller turns, the halo floats up and down around its
// place and comes back.
TEST_F(ItemLooksTest, ThePropellerSpinsAndTheHaloFloats)
{
    GameObject* place = nullptr;
    GameObject& propeller = HatOn("propeller", place);
    Transform* blades = propeller.GetTransform().Find("Propeller");
    ASSERT_NE(blades, nullptr);
    ASSERT_NE(blades->GetGameObject().GetComponent<Rotate>(), nullptr);
    GameObject& halo = HatOn("halo", place);
    Transform* ring = halo.GetTransform().Find("Float");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->GetGameObject().GetComponent<Bob>(), nullptr);

    scene.Step(0.02f);
    Quaternion turned = blades->GetLocalRotation();
    float rest = ring->GetLocalPosition().y;
    float low = rest, high = rest;
    for (int i = 0; i < 150; ++i)
    {
        scene.Step(0.02f);
        low = std::min(low, ring->GetLocalPosition().y);
        high = std::max(high, ring->GetLocalPosition().y);
    }
    EXPECT_GT(Quaternion::Angle(turned, blades->GetLocalRotation()), 5.0f);
    EXPECT_GT(high - low, 0.02f) << "the halo bobs";
    EXPECT_LT(high - low, 0.08f) << "gently";
}

// A skin is its material: the template's body renderer carries exactly the material registered as data,
// and putting it on a character's body changes the body's colours and nothing else of the model.
TEST_F(ItemLooksTest, EverySkinTemplateCarriesItsRegisteredMaterial)
{
    std::set<const Material*> seen;
    for (const std::string& look : SkinLooks())
    {
        auto material = store.GetData<Material>("Materials/Skins/" + look);
        ASSERT_TRUE(material) << look;
        EXPECT_EQ(material->Shader(), ShaderKind::Toon) << look;
        EXPECT_TRUE(seen.insert(material.get()).second) << look << ": shares another skin's material";
        GameObject& skin = scene.Instantiate(store.GetTemplate("Prefabs/Items/Skins/" + look), look);
        auto* renderer = skin.GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(renderer, nullptr) << look;
        EXPECT_EQ(renderer->GetSharedMaterial(), material) << look;
        EXPECT_FALSE(renderer->GetMesh()) << look << ": a skin is only a material, nothing to draw";
        scene.Destroy(&skin);
    }
    // The marked skins carry their marks; the basic one has none.
    EXPECT_EQ(store.GetData<Material>("Materials/Skins/basic")->GetFloat("_PatternKind"), 0.0f);
    EXPECT_EQ(store.GetData<Material>("Materials/Skins/zebra")->GetFloat("_PatternKind"),
              static_cast<float>(SurfacePattern::Stripes));
    EXPECT_EQ(store.GetData<Material>("Materials/Skins/lava")->GetFloat("_PatternGlow"), 1.0f);
}

// The basic skin is the character's own look, exactly: wearing it changes no colour of a new character.
TEST_F(ItemLooksTest, TheBasicSkinIsTheCharactersOwnLook)
{
    GameObject& root = scene.CreateGameObject("Character");
    GameObject& model = BuildCharacterModel(root, {});
    const Material& own = *model.GetComponentInChildren<SkinnedMeshRenderer>()->GetSharedMaterial();
    const Material& basic = *store.GetData<Material>("Materials/Skins/basic");
    EXPECT_EQ(basic.Shader(), own.Shader());
    EXPECT_EQ(basic.Floats(), own.Floats());
    ASSERT_EQ(basic.Colors().size(), own.Colors().size());
    for (const auto& [name, colour] : own.Colors())
        EXPECT_EQ(basic.GetColor(name, {}), colour) << name;
}

// Registering again (a new session, or after the store was cleared) is cheap and hands out the same
// objects: no repainting, and characters already wearing a skin keep sharing its material.
TEST_F(ItemLooksTest, RegisteringAgainKeepsTheSameMaterialsAndPictures)
{
    auto material = store.GetData<Material>("Materials/Skins/gold");
    auto icon = store.GetData<Sprite>("Canvas/Items/Hats/crown");
    std::size_t sprites = scene.Engine().GetAtlas().Sprites().size();
    store.Clear();
    RegisterItemLooks(store);
    RegisterItemLooks(store);
    EXPECT_EQ(store.GetData<Material>("Materials/Skins/gold"), material);
    EXPECT_EQ(store.GetData<Sprite>("Canvas/Items/Hats/crown"), icon);
    EXPECT_EQ(scene.Engine().GetAtlas().Sprites().size(), sprites);
    EXPECT_EQ(store.ListTemplates("Prefabs/Items/Hats").size(), HatLooks().size());
    EXPECT_EQ(store.ListTemplates("Prefabs/Items/Skins").size(), SkinLooks().size());
}

// Every picture is painted: a square of the icon size, well covered, and no two alike.
TEST_F(ItemLooksTest, EveryIconIsPaintedAndDistinct)
{
    const SpriteAtlas& atlas = scene.Engine().GetAtlas();
    std::set<std::vector<std::uint8_t>> pictures;
    for (const std::string& name : ItemIcons::Names())
    {
        auto sprite = store.GetData<Sprite>(name);
        ASSERT_TRUE(sprite) << name;
        ASSERT_EQ(sprite->width, ItemIcons::SIZE) << name;
        ASSERT_EQ(sprite->height, ItemIcons::SIZE) << name;
        int covered = 0;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < sprite->height; y += 2)
            for (int x = 0; x < sprite->width; x += 2)
            {
                Color c = atlas.PixelOf(*sprite, x, y);
                covered += c.a > 0.5f;
                Color q = c.Quantized8();
                pixels.insert(pixels.end(),
                              {static_cast<std::uint8_t>(q.r * 255), static_cast<std::uint8_t>(q.g * 255),
                               static_cast<std::uint8_t>(q.b * 255), static_cast<std::uint8_t>(q.a * 255)});
            }
        int samples = (sprite->width / 2) * (sprite->height / 2);
        EXPECT_GT(covered, samples / 6) << name << " is nearly empty";
        EXPECT_LT(covered, samples) << name << " leaves no transparent margin";
        EXPECT_TRUE(pictures.insert(pixels).second) << name << " looks like another icon";
    }
}

} // namespace
} // namespace swirl
