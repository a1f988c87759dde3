/*
 * Dresses a character in one hat or skin at a time, renders it in a real window and reads the
 * frame back, then counts pixels close to expected colours, or changed from a bare character, to
 * tell whether the item can be seen. The fixture registers the looks, builds the character and
 * captures the picture; the tests choose the camera, the region and the threshold. Characters
 * share one scene, so each test or helper destroys the one it has shot before building the next.
 * Two further tests lay the looks and the icons out as sheets to be judged by eye.
 */
#include "content/art/ItemIcons.h"
#include "content/looks/CharacterModel.h"
#include "content/looks/ItemLooks.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/window/SdlWindow.h"
#include "screen/CharacterStage.h"
#include "screen/PixelChecks.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

using test::Box;
using test::Distance;
using test::Keep;
using test::PixelsLike;

// Copies the box of `from` into `to` with its top-left corner at (x, y).
void Paste(Image& to, const Image& from, Box box, int x, int y)
{
    // Rows are copied whole at four bytes a pixel, with x1 and y1 exclusive. Nothing is clipped,
    // so the box must lie inside the source and fit in the target at (x, y). A 270 x 300 box
    // pasted at (270, 300) puts its first row, 1080 bytes, at pixel 270 of row 300.
    for (int row = box.y0; row < box.y1; ++row)
        std::memcpy(
            &to.pixels[(static_cast<std::size_t>(y + row - box.y0) * static_cast<std::size_t>(to.width) +
                        static_cast<std::size_t>(x)) *
                       4],
            &from.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(from.width) +
                          static_cast<std::size_t>(box.x0)) *
                         4],
            static_cast<std::size_t>(box.x1 - box.x0) * 4);
}

class ItemLooksScreenTest : public test::CharacterStageTest
{
protected:
    void SetUp() override
    {
        CharacterStageTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it is checked
        // here before the scene is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterItemLooks(scene.Engine().GetResources());
    }

    // A shop's view: close, from the front and a little above.
    void ViewCloseUp(float lookHeight, float distance)
    {
        // The offset grows with the distance, so the viewing angle stays the same at any range.
        // Height 0.9 and distance 4 put the camera at (1.8, 2.3, 4), looking at (0, 0.9, 0).
        camera->GetTransform().SetPosition({distance * 0.45f, lookHeight + distance * 0.35f, distance});
        camera->GetTransform().LookAt(Vector3{0, lookHeight, 0});
    }

    // A character in the free basic look, wearing the hat and skin given (empty: none).
    GameObject& Character(const std::string& hat, const std::string& skin)
    {
        GameObject& root = scene.CreateGameObject("Character");
        CharacterLook look;
        GameObject& model = BuildCharacterModel(root, look);
        if (!hat.empty())
        {
            // The hat hangs from a node under the head, so it follows the head's pose. A missing
            // node is reported, but the function carries on because it has to return a character.
            Transform* place = model.GetTransform().Find("Root/Hips/Spine/Head/HatPlace");
            EXPECT_NE(place, nullptr);
            GameObject& worn = scene.Instantiate("Prefabs/Items/Hats/" + hat, {}, std::nullopt, place);
            // Cleared after parenting, so the hat sits exactly on its anchor whatever placement it
            // was created with.
            worn.GetTransform().SetLocalPosition({});
            worn.GetTransform().SetLocalRotation(Quaternion::Identity());
        }
        // With no skin named, the model keeps the material it was built with.
        if (!skin.empty())
            model.GetComponentInChildren<SkinnedMeshRenderer>()->SetSharedMaterial(
                scene.Engine().GetResources().GetData<Material>("Materials/Skins/" + skin));
        return root;
    }

    // Steps and draws the given number of frames, then captures the last one. A failed capture is
    // only an expectation, since a fatal assertion cannot be used in a function that returns a
    // value.
    Image Shoot(int frames = 3)
    {
        for (int i = 0; i < frames; ++i)
        {
            scene.Step(1.0f / 60.0f);
            renderer->Render(scene, screen->window.DrawableWidth(), screen->window.DrawableHeight());
            screen->window.Present();
        }
        Image img;
        std::string error;
        EXPECT_TRUE(renderer->CaptureLastFrame(img, error)) << error;
        return img;
    }

    // Renders every look on its own character into one tile each: a sheet of `columns` tiles a row.
    Image Sheet(const std::vector<std::string>& looks,
                const std::function<GameObject&(const std::string&)>& dress, Box crop, int columns)
    {
        // Rounds up so that a part-filled last row still gets its space: 13 looks in 6 columns
        // give 3 rows.
        int rows = (static_cast<int>(looks.size()) + columns - 1) / columns;
        int tw = crop.x1 - crop.x0, th = crop.y1 - crop.y0;
        Image sheet(tw * columns, th * rows);
        for (std::size_t i = 0; i < looks.size(); ++i)
        {
            // The callback hands over a character that is destroyed below, so no tile shows the
            // one before it.
            GameObject& c = dress(looks[i]);
            Image img = Shoot();
            Paste(sheet, img, crop, tw * (static_cast<int>(i) % columns),
                  th * (static_cast<int>(i) / columns));
            scene.Destroy(&c);
            scene.Step(1.0f / 60.0f);
        }
        return sheet;
    }
};

const Color CROWN_GOLD{1.0f, 0.8f, 0.2f, 1};

} // namespace

TEST_F(ItemLooksScreenTest, TheCrownShowsGoldAboveTheHeadFromTheGamesView)
{
    ViewFromBehind();
    GameObject& bare = Character("", "");
    Image without = Shoot();
    scene.Destroy(&bare);
    Character("crown", "");
    Image with = Shoot();
    Keep(with, "looks-crown-behind.png");
    // The head is a little above the middle of the picture; the crown sits on it.
    Box aboveHead{with.width / 3, with.height / 4, with.width * 2 / 3, with.height / 2};
    // Faces turned from the light are darker, so the gold at 85 percent, (0.85, 0.68, 0.17),
    // counts as well.
    Color shaded{CROWN_GOLD.r * 0.85f, CROWN_GOLD.g * 0.85f, CROWN_GOLD.b * 0.85f, 1};
    EXPECT_GT(PixelsLike(with, {CROWN_GOLD, shaded}, aboveHead), 300) << "gold over the head";
    // The bare picture shows that the gold comes from the crown and not from the skin or the
    // background.
    EXPECT_LT(PixelsLike(without, {CROWN_GOLD, shaded}, aboveHead), 10) << "and none without the crown";
    EXPECT_LT(PixelsLike(with, {CROWN_GOLD, shaded}, {0, with.height * 2 / 3, with.width, with.height}), 10)
        << "nothing of it near the feet";
}

// From the game's camera (behind and above, the character small in the picture) every hat must still
// read: a good patch of the picture around the head changes when it is put on.
TEST_F(ItemLooksScreenTest, EveryHatShowsFromTheGamesView)
{
    ViewFromBehind();
    GameObject& bare = Character("", "");
    Image without = Shoot();
    scene.Destroy(&bare);
    scene.Step(1.0f / 60.0f);
    Box head{without.width / 4, without.height / 5, without.width * 3 / 4, without.height / 2};
    for (const std::string& look : HatLooks())
    {
        GameObject& c = Character(look, "");
        Image with = Shoot();
        // Counts pixels whose colour moved by more than 0.2 from the bare character, so slight
        // differences in shading do not pass for a hat.
        int changed = 0;
        for (int y = head.y0; y < head.y1; ++y)
            for (int x = head.x0; x < head.x1; ++x)
                changed += Distance(with.At(x, y), without.At(x, y)) > 0.2f;
        EXPECT_GT(changed, 2000) << look;
        scene.Destroy(&c);
        scene.Step(1.0f / 60.0f);
    }
}

// Each skin recolours the whole character: the body in its colours, its marks in theirs, the eyes still
// dark on the face.
TEST_F(ItemLooksScreenTest, SkinsPaintTheBodyInTheirColoursAndMarks)
{
    struct Case
    {
        const char* skin;
        Color body;
        Color marks;
        // Zero means that the skin has no marks of its own to look for, as with basic.
        int minimumMarks;
    };
    const Case cases[] = {
        {"lava", {0.45f, 0.13f, 0.12f, 1}, {1.0f, 0.55f, 0.12f, 1}, 150},
        {"zebra", {0.97f, 0.97f, 0.98f, 1}, {0.24f, 0.24f, 0.3f, 1}, 400},
        {"candy", {1.0f, 0.62f, 0.8f, 1}, {1, 1, 1, 1}, 150},
        {"ocean", {0.22f, 0.56f, 0.95f, 1}, {0.55f, 0.88f, 1.0f, 1}, 300},
        {"ghost", {0.86f, 0.9f, 1.0f, 1}, {0.78f, 1.0f, 0.98f, 1}, 150},
        {"gold", {1.0f, 0.8f, 0.25f, 1}, {1.0f, 0.96f, 0.7f, 1}, 150},
        {"basic", {1.0f, 0.62f, 0.58f, 1}, {1.0f, 0.62f, 0.58f, 1}, 0},
    };
    ViewCloseUp(0.9f, 4.0f);
    for (const Case& c : cases)
    {
        GameObject& character = Character("", c.skin);
        Image img = Shoot();
        Keep(img, std::string("looks-skin-") + c.skin + ".png");
        Box body{img.width / 4, img.height / 4, img.width * 3 / 4, img.height * 3 / 4};
        Color shaded{c.body.r * 0.85f, c.body.g * 0.85f, c.body.b * 0.85f, 1};
        EXPECT_GT(PixelsLike(img, {c.body, shaded}, body, 0.12f), 1500) << c.skin << ": the body's colour";
        if (c.minimumMarks > 0)
        {
            EXPECT_GT(PixelsLike(img, {c.marks}, body, 0.12f), c.minimumMarks) << c.skin << ": its marks";
        }
        scene.Destroy(&character);
        scene.Step(1.0f / 60.0f);
    }
}

// Every hat and every skin on a character, for a person to look over: saved as one contact sheet.
TEST_F(ItemLooksScreenTest, ContactSheetOfEveryHatAndSkin)
{
    ViewCloseUp(1.62f, 3.2f);
    // Taken before any character exists, only to learn the size of the picture.
    Image probe = Shoot(1);
    const int cx = probe.width / 2, cy = probe.height / 2;
    // Each tile is 270 x 300, reaching 165 pixels above the centre and 135 below. The window must
    // be large enough to hold it, as pasting does not clip.
    const Box crop{cx - 135, cy - 165, cx + 135, cy + 135};
    Image hats = Sheet(
        HatLooks(), [&](const std::string& look) -> GameObject& { return Character(look, ""); }, crop, 6);
    // As the game's camera sees them, from behind and above.
    camera->GetTransform().SetPosition({0, 3.2f, -2.5f});
    camera->GetTransform().LookAt(Vector3{0, 1.7f, 0});
    Image behind = Sheet(
        HatLooks(), [&](const std::string& look) -> GameObject& { return Character(look, ""); }, crop, 6);
    ViewCloseUp(0.95f, 6.4f);
    Image skins = Sheet(
        SkinLooks(), [&](const std::string& look) -> GameObject& { return Character("", look); }, crop, 6);
    // One width serves all three parts because they share the crop and the six columns.
    Image sheet(hats.width, hats.height + behind.height + skins.height);
    Paste(sheet, hats, {0, 0, hats.width, hats.height}, 0, 0);
    Paste(sheet, behind, {0, 0, behind.width, behind.height}, 0, hats.height);
    Paste(sheet, skins, {0, 0, skins.width, skins.height}, 0, hats.height + behind.height);
    Keep(sheet, "looks-sheet.png");
    // Every tile shows its character, not an empty sky.
    int tw = crop.x1 - crop.x0, th = crop.y1 - crop.y0;
    // Expects six full rows of six over the three parts, so a change in the number of hats or
    // skins has to be matched here. Tile 13 is column 1, row 2, starting at (270, 600).
    for (int i = 0; i < 36; ++i)
    {
        Box tile{tw * (i % 6), th * (i / 6), tw * (i % 6 + 1), th * (i / 6 + 1)};
        int sky = PixelsLike(sheet, {camera->backgroundTop, camera->backgroundBottom}, tile, 0.25f);
        // At most nine tenths may be sky: of 81000 pixels, 8100 or more must show something else.
        EXPECT_LT(sky, tw * th * 9 / 10) << "tile " << i;
    }
}

// The shop's pictures of every item on a panel-coloured card, for a person to look over.
TEST_F(ItemLooksScreenTest, IconSheetOfEveryItem)
{
    const std::vector<std::string> names = ItemIcons::Names();
    // The extra 8 pixels leave a margin of 4 on each side of an icon.
    constexpr int CELL = ItemIcons::SIZE + 8, COLUMNS = 7;
    const int rows = (static_cast<int>(names.size()) + COLUMNS - 1) / COLUMNS;
    Image sheet(CELL * COLUMNS, CELL * rows);
    for (std::size_t i = 0; i < sheet.pixels.size(); i += 4)
    {
        const std::uint8_t card[4] = {250, 244, 236, 255};
        std::memcpy(&sheet.pixels[i], card, 4);
    }
    for (std::size_t n = 0; n < names.size(); ++n)
    {
        auto sprite = scene.Engine().GetResources().GetData<Sprite>(names[n]);
        // Fatal, because the sprite is dereferenced just below.
        ASSERT_TRUE(sprite) << names[n];
        int ox = static_cast<int>(n) % COLUMNS * CELL + 4, oy = static_cast<int>(n) / COLUMNS * CELL + 4;
        for (int y = 0; y < sprite->height; ++y)
            for (int x = 0; x < sprite->width; ++x)
            {
                // Sprite rows count from the bottom, the picture's from the top.
                Color c = scene.Engine().GetAtlas().PixelOf(*sprite, x, sprite->height - 1 - y);
                std::uint8_t* px =
                    &sheet.pixels[(static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                                   static_cast<std::size_t>(ox + x)) *
                                  4];
                // Only red, green and blue are blended; alpha stays at the card's 255.
                for (int k = 0; k < 3; ++k)
                {
                    float under = px[k] / 255.0f;
                    float over = k == 0 ? c.r : (k == 1 ? c.g : c.b);
                    // Mixes the icon over the card by its alpha: black at alpha 0.5 over 250 gives
                    // 125.
                    px[k] = static_cast<std::uint8_t>(std::lround((under + (over - under) * c.a) * 255.0f));
                }
            }
    }
    Keep(sheet, "looks-icons.png");
}
