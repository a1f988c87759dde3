#include "platform/ui/IconLabelRow.h"

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{

// A row of 440 with an icon of 76 and a caption in font 56, as a wide button lays out its arrow and words.
class IconLabelRowTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        row = &Make("Row", nullptr, {0.5f, 0.5f}, {0, 0}, {440, 130});
        icon = &Make("Icon", row, {0.5f, 0.5f}, {-150, 4}, {76, 76});
        RectTransform& text = Make("Text", row, {0.5f, 0.5f}, {0, 0}, {260, 90});
        label = &text.GetGameObject().AddComponent<Label>();
        label->SetFontSize(56);
        layout = &row->GetGameObject().AddComponent<IconLabelRow>();
        layout->icon = icon;
        layout->label = label;
        layout->gap = 12;
        layout->padding = 20;
        layout->minFontSize = 30;
    }

    // The caption's letters in the row's space.
    Rect Ink() const
    {
        Rect ink = label->GetLayout().inkBounds;
        Vector3 at = label->GetTransform().GetLocalPosition();
        return {ink.x + at.x, ink.y + at.y, ink.width, ink.height};
    }
    float IconLeft() const { return icon->GetLocalPosition().x - 38; }
    float IconRight() const { return icon->GetLocalPosition().x + 38; }

    RectTransform* row = nullptr;
    RectTransform* icon = nullptr;
    Label* label = nullptr;
    IconLabelRow* layout = nullptr;
};

// The icon ends left of the caption's first letter and the pair sits in the middle of the row, inside its
// padding; a caption too long for that is set smaller, and one that would need a font below the floor
// stays at the floor (the pair then runs past the padding rather than the letters becoming unreadable).
TEST_F(IconLabelRowTest, TheIconAndTheCaptionSitSideBySideCentredAsAPair)
{
    struct Case
    {
        const char* text;
        bool shrinks;
        bool fits;
    };
    const Case cases[] = {{"GO", false, true},
                          {"TRY AGAIN", false, true},
                          {"TRY AGAIN NOW", true, true},
                          {"TRY AGAIN, AND AGAIN, AND AGAIN", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        Frame();
        Rect ink = Ink();
        EXPECT_LE(IconRight(), ink.x) << "the icon covers the first letter";
        EXPECT_GE(ink.x - IconRight(), 10.0f) << "no gap between icon and words";
        EXPECT_NEAR((IconLeft() + ink.XMax()) / 2, 0, 4) << "the pair is off the middle";
        EXPECT_EQ(IconLeft() >= -220 + 20 - 1, c.fits) << IconLeft();
        if (c.shrinks)
            EXPECT_LT(label->GetFontSize(), 56);
        else
            EXPECT_EQ(label->GetFontSize(), 56);
        EXPECT_GE(label->GetFontSize(), 30);
    }
}

// The screen that owns the caption may put it back in the middle; with the icon hidden the caption is
// centred alone, and the next frame puts everything where it belongs again.
TEST_F(IconLabelRowTest, AHiddenIconLeavesTheCaptionCentredAndAMovedCaptionIsPutBack)
{
    label->SetText("TRY AGAIN");
    Frame();
    const float placed = label->GetTransform().GetLocalPosition().x;
    EXPECT_GT(placed, 10);
    label->GetTransform().SetLocalPosition(Vector3::Zero());
    Frame();
    EXPECT_FLOAT_EQ(label->GetTransform().GetLocalPosition().x, placed);

    icon->GetGameObject().SetActive(false);
    Frame();
    Rect ink = Ink();
    EXPECT_NEAR(ink.Center().x, 0, 3);
}

} // namespace
} // namespace swirl
