/*
 * Checks sliders, images, sprites, labels and tweens by what they put into the interface's draw
 * list as well as by their own getters. Tests build widgets on the fixture's canvas, change them,
 * and call Draw(), which collects the current vertices, indices and commands without stepping the
 * scene. Positions in the list are screen pixels, and a plain image contributes one quad whose
 * corners run from the lower left to the lower right, upper right and upper left. Frames are
 * stepped where time matters, as with the tweens, or before the scene is handed to the renderer.
 */
#include "UiFixture.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"

#include <cmath>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class WidgetTest : public UiFixture
{
protected:
    // Without a parent the image goes under the canvas root. The anchor is the centre, so pos
    // counts from the middle of the parent.
    UiImage& MakeImage(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr)
    {
        return Make(name, parent, {0.5f, 0.5f}, pos, size).GetGameObject().AddComponent<UiImage>();
    }
    // Builds a new list on each call, so an earlier list can be kept and compared with a later
    // one.
    UiDrawList Draw()
    {
        UiDrawList list;
        CanvasSystem::Of(scene).BuildDrawList(list, 0);
        return list;
    }
    /// Area of the triangles drawn, in screen pixels.
    static float Area(const UiDrawList& list)
    {
        float area = 0;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3)
        {
            const UiDrawList::Vertex& a = list.vertices[list.indices[i]];
            const UiDrawList::Vertex& b = list.vertices[list.indices[i + 1]];
            const UiDrawList::Vertex& c = list.vertices[list.indices[i + 2]];
            // Half the absolute cross product, so the winding of a triangle does not matter.
            // Triangles that overlap are counted twice, so the sum equals the covered area only
            // where they do not.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

TEST_F(WidgetTest, SliderClampsMapsAndShowsItsValue)
{
    RectTransform& bar = Make("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 40});
    RectTransform& fill = RectTransform::Create(scene, "Fill", &bar);
    fill.Stretch();
    Slider& slider = bar.GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 100);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider.SetValue(40);
    EXPECT_FLOAT_EQ(slider.GetNormalizedValue(), 0.4f);
    // The bar spans 400 from x = 160, so 40 of 100 fills 0.4 * 400 = 160 from its left edge.
    EXPECT_NEAR(fill.GetScreenRect().width, 160, 1e-3f);
    EXPECT_NEAR(fill.GetScreenRect().x, 160, 1e-3f);
    slider.SetValue(250);
    EXPECT_FLOAT_EQ(slider.GetValue(), 100);
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    slider.SetValue(0); // unchanged: no event
    // Not a number fails every comparison, so a plain clamp need not catch it. The value must stay
    // at 0 and no event may go out.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    // Listeners get the clamped values: 250 arrives as 100 and -5 as 0.
    EXPECT_EQ(seen, (std::vector<float>{40, 100, 0}));

    slider.SetWholeNumbers(true);
    slider.SetValue(33.6f);
    // 33.6 rounds to the nearest whole number instead of being cut down to 33.
    EXPECT_FLOAT_EQ(slider.GetValue(), 34);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 50);

    // A Filled fill image shows the value by its fill amount instead.
    UiImage& image = fill.GetGameObject().AddComponent<UiImage>();
    image.type = ImageType::Filled;
    slider.SetFillImage(&image);
    slider.SetValue(25);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.25f);

    // An empty range has no width to divide by; the normalized value is then 0.
    slider.SetRange(10, 10);
    EXPECT_FLOAT_EQ(slider.GetNormalizedValue(), 0);
}

struct FillCase
{
    const char* what;
    FillMethod method;
    // A plain int because its meaning depends on the method: edges for the straight fills,
    // Origin360 values for the radial one.
    int origin;
    float amount;
    float expectedShare; // of the rectangle's area
};

TEST_F(WidgetTest, TheRendererDrawsTheCanvasesOverTheScene)
{
    MakeImage("Panel", {0, 0}, {200, 100});
    MakeImage("Badge", {50, 300}, {40, 40}).SetColor(Color::Red());
    Frame();
    UiDrawList expected = Draw();
    ASSERT_FALSE(expected.commands.empty());

    SceneRenderer renderer; // counting backend
    // Rendered at the fixture's own screen size, so that both lists are in the same pixels and can
    // be compared directly.
    renderer.Render(scene, 720, 1280);
    const UiDrawList& drawn = renderer.LastFrame().ui;
    EXPECT_EQ(drawn.commands.size(), expected.commands.size());
    // Equal indices show that the same quads come in the same order; the area then confirms their
    // size.
    EXPECT_EQ(drawn.indices, expected.indices);
    EXPECT_NEAR(Area(drawn), Area(expected), 1e-3f);
}

TEST_F(WidgetTest, FilledImagesDrawTheirShareOfTheRectangle)
{
    // The radial sweep is stretched to the rectangle, not measured in true angles. An eighth from
    // the bottom runs to the corner and covers 100 * 50 / 2 = 2500 of the 20000; a true 45 degrees
    // would cover just 1250.
    const FillCase cases[] = {
        {"horizontal half", FillMethod::Horizontal, UiImage::Left, 0.5f, 0.5f},
        {"horizontal from the right", FillMethod::Horizontal, UiImage::Right, 0.3f, 0.3f},
        {"vertical", FillMethod::Vertical, UiImage::Bottom, 0.75f, 0.75f},
        {"radial quarter", FillMethod::Radial360, UiImage::Origin360Top, 0.25f, 0.25f},
        {"radial eighth", FillMethod::Radial360, UiImage::Origin360Bottom, 0.125f, 0.125f},
        {"radial full", FillMethod::Radial360, UiImage::Origin360Left, 1.0f, 1.0f},
        {"radial nothing", FillMethod::Radial360, UiImage::Origin360Top, 0.0f, 0.0f},
    };
    UiImage& image = MakeImage("Ring", {0, 0}, {200, 100});
    image.type = ImageType::Filled;
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        // The tolerance of 20 square pixels is a thousandth of the whole rectangle.
        EXPECT_NEAR(Area(Draw()), 200 * 100 * c.expectedShare, 20);
    }
    // Amounts outside 0 to 1 are clamped when they are set, so the getter already returns the
    // limit.
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0);
}

TEST_F(WidgetTest, RadialFillSweepsClockwiseFromItsOrigin)
{
    UiImage& image = MakeImage("Timer", {0, 0}, {100, 100});
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = UiImage::Origin360Top;
    image.SetFillAmount(0.25f);
    // A quarter clockwise from the top covers the upper-right quarter only.
    UiDrawList list = Draw();
    // Start values beyond any coordinate on the screen, so the first vertex replaces them; an
    // empty list would fail the checks below.
    float minX = 1e9f, minY = 1e9f;
    for (const UiDrawList::Vertex& v : list.vertices)
    {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
    }
    // The image spans 310 to 410 across and 590 to 690 up. Nothing left of or below the centre is
    // drawn; a sweep the other way would reach x = 310.
    EXPECT_NEAR(minX, 360, 1e-3f);
    EXPECT_NEAR(minY, 640, 1e-3f);
}

TEST_F(WidgetTest, DrawOrderIsSiblingOrderAndHiddenThingsDoNotDraw)
{
    UiImage& back = MakeImage("Back", {0, 0}, {100, 100});
    UiImage& front = MakeImage("Front", {0, 0}, {50, 50});
    // Made last but parented to the back image, so it is drawn second, before Front.
    UiImage& child = MakeImage("Child", {0, 0}, {10, 10}, &back.GetTransform());
    back.SetColor({1, 0, 0, 1});
    child.SetColor({0, 1, 0, 1});
    front.SetColor({0, 0, 1, 1});
    UiDrawList list = Draw();
    // Three quads of four vertices, so each image's colour can be read at 0, 4 and 8.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].rgba[0], 255); // back, then its child, then the later sibling
    EXPECT_EQ(list.vertices[4].rgba[1], 255);
    EXPECT_EQ(list.vertices[8].rgba[2], 255);
    EXPECT_EQ(list.commands.size(), 1u) << "same texture and shading: one draw";

    back.GetGameObject().SetActive(false);
    // Hiding the back image takes its child along; the front quad alone is left.
    EXPECT_EQ(Draw().vertices.size(), 4u);
    back.GetGameObject().SetActive(true);
    front.SetAlpha(0);
    EXPECT_EQ(Draw().vertices.size(), 8u) << "fully transparent graphics are skipped";
    CanvasGroup& group = back.GetGameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    list = Draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    // The group's alpha reaches its own image and the child alike: 0.5 * 255 = 127.5, rounded to
    // 128. Front still has alpha 0, which is why there are eight vertices.
    EXPECT_EQ(list.vertices[0].rgba[3], 128);
    EXPECT_EQ(list.vertices[4].rgba[3], 128);
}

TEST_F(WidgetTest, SpritesDrawFromTheirAtlasRegionAndSlicedBordersKeepTheirSize)
{
    SpriteAtlas atlas(256);
    // The last argument sets a border of 8 on each side, which leaves a middle of 16 x 16 to
    // stretch.
    auto sprite = atlas.Add("Panel", 32, 32, [](SpritePainter& p) { p.Clear(Color::White()); }, {8, 8, 8, 8});
    ASSERT_TRUE(sprite);
    UiImage& image = MakeImage("Panel", {0, 0}, {200, 100});
    image.SetSprite(sprite);
    UiDrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, sprite->texture);
    EXPECT_FLOAT_EQ(list.vertices[0].u, sprite->uvMin.x);
    EXPECT_FLOAT_EQ(list.vertices[0].v, sprite->uvMin.y)
        << "the bottom-left corner samples the sprite's bottom row";

    image.type = ImageType::Sliced;
    list = Draw();
    // The nine pieces share a grid of 4 x 4 vertices, stored row by row from the bottom. The first
    // row has x = 260, 268, 452 and 460, so the middle takes up the remaining 184.
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_NEAR(list.vertices[1].x - list.vertices[0].x, 8, 1e-3f); // left border at its pixel size
    EXPECT_NEAR(list.vertices[3].x - list.vertices[2].x, 8, 1e-3f);
    // Borders and middle together must cover the rectangle without gaps or overlaps.
    EXPECT_NEAR(Area(list), 200 * 100, 1);

    image.SetMaterialOverride(ImageMaterial::Silhouette);
    EXPECT_TRUE(Draw().commands[0].mode.silhouette);
    image.RemoveMaterialOverride();
    // The override changes the draw mode alone; removing it brings back the normal mode.
    EXPECT_FALSE(Draw().commands[0].mode.silhouette);
}

TEST_F(WidgetTest, PreserveAspectFitsTheSpriteInsideTheRectangle)
{
    SpriteAtlas atlas(256);
    auto sprite = atlas.Add("Wide", 40, 20, [](SpritePainter& p) { p.Clear(Color::White()); });
    UiImage& image = MakeImage("Flag", {0, 0}, {100, 100});
    image.SetSprite(sprite);
    image.preserveAspect = true;
    UiDrawList list = Draw();
    // A 40 x 20 sprite can grow by 2.5 before its width fills the square, which makes it 100 x 50.
    EXPECT_NEAR(list.vertices[1].x - list.vertices[0].x, 100, 1e-3f);
    EXPECT_NEAR(list.vertices[2].y - list.vertices[1].y, 50, 1e-3f);
}

TEST_F(WidgetTest, UiTweensAnimateWidgetsAndDieWithThem)
{
    UiImage& image = MakeImage("Bar", {0, 0}, {100, 20});
    image.type = ImageType::Filled;
    // The fade starts from the current alpha, so it has to be 0 for the halfway value of 0.5
    // below.
    image.SetAlpha(0);
    UiTweens::Fade(image, 1, 0.5f).SetEase(Ease::Linear);
    UiTweens::FillAmount(image, 0.2f, 0.5f).SetEase(Ease::Linear);
    RectTransform& rect = *image.GetRectTransform();
    UiTweens::AnchorPos(rect, {100, 50}, 0.5f).SetEase(Ease::Linear);
    UiTweens::SizeDelta(rect, {200, 40}, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i)
        Frame(1.0f / 60); // a quarter second
    // A quarter second is half of each linear tween: the fill goes from 1 towards 0.2 and stands
    // near 0.6, the width from 100 towards 200 and stands near 150. One frame is a thirtieth of
    // the way, so the tolerances allow for one frame more or less.
    EXPECT_NEAR(image.GetAlpha(), 0.5f, 0.05f);
    EXPECT_NEAR(image.GetFillAmount(), 0.6f, 0.05f);
    EXPECT_NEAR(rect.GetAnchoredPosition().x, 50, 5);
    EXPECT_NEAR(rect.GetSizeDelta().x, 150, 5);
    // The fade and the fill count for the image; the position and size tweens do not have it as
    // their target.
    EXPECT_EQ(scene.Tweens().CountByTarget(&image), 2);

    UiTweens::Color(image, {1, 0, 0, 1}, 1);
    scene.Destroy(&image.GetGameObject());
    Frame();
    Frame();
    // None of the tweens could have run out in two frames, so a count of zero means that they
    // ended with the destroyed object. The image and rect references must not be used from here
    // on.
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

TEST_F(WidgetTest, LabelLaysOutItsTextAndDrawsGlyphs)
{
    RectTransform& r = Make("Title", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 80});
    Label& label = r.GetGameObject().AddComponent<Label>();
    label.SetFontSize(40);
    label.SetText("<color=#FF0000>Hi</color> there");
    Rect bounds = label.GetTextBounds();
    // The bounds are those of the visible words, without the markup, and have to fit the
    // rectangle's width of 400.
    EXPECT_GT(bounds.width, 40);
    EXPECT_LT(bounds.width, 400);
    EXPECT_NEAR(bounds.Center().x, 0, 1) << "centred on the pivot by default";

    UiDrawList list = Draw();
    ASSERT_FALSE(list.commands.empty());
    ASSERT_TRUE(list.commands[0].texture);
    // Glyphs come from a texture with a single alpha channel that holds distances, so the command
    // must carry the matching draw mode.
    EXPECT_EQ(list.commands[0].texture->Format(), TextureFormat::Alpha8);
    EXPECT_TRUE(list.commands[0].mode.distanceField);
    // Seven letters are visible in the two words, with four vertices each; the check leaves room
    // for more.
    ASSERT_GE(list.vertices.size(), 4u * 7);
    EXPECT_EQ(list.vertices[0].rgba[0], 255);
    EXPECT_EQ(list.vertices[0].rgba[1], 0) << "markup colour";
    // The third glyph is the first one after the closing tag.
    EXPECT_EQ(list.vertices[4 * 2].rgba[1], 255) << "the label's own white after the tag";

    // A longer text grows the bounds; the layout follows without an explicit call.
    label.SetText("<color=#FF0000>Hi</color> there, everybody");
    EXPECT_GT(label.GetTextBounds().width, bounds.width);
    label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    // The pivot is the centre of a rectangle 400 wide, so its left edge is at -200.
    EXPECT_NEAR(label.GetTextBounds().x, -200, 1);

    // Fading the label fades every glyph, markup-coloured ones too.
    label.SetAlpha(0.5f);
    list = Draw();
    // The first glyph has its colour from the markup, and the label's alpha still applies to it:
    // 0.5 * 255 rounds to 128.
    EXPECT_EQ(list.vertices[0].rgba[3], 128);
}

} // namespace
} // namespace swirl
