/*
 * Fades a section's pictures and caption through SectionFader::FadeOut and watches when the
 * section is hidden and the ending callback runs. The graphics in the second list act as closers:
 * the section waits for their fade, or hides immediately if there is none. Time moves only through
 * Run, so each check sits at a known point of the 0.5 s fade.
 */
#include "ui/SectionFader.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/CanvasFixture.h"

#include <gtest/gtest.h>

using namespace swirl;

namespace
{

// A shown section of two pictures and a caption, as the menu's and the display's sections are built.
class SectionFaderTest : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        Canvas& canvas = Canvas::Create(scene);
        section = &RectTransform::Create(scene, "Section", &canvas.Root()).GetGameObject();
        // Loops over the addresses of the two members so that both fields are filled by the same
        // code.
        for (UiImage** image : {&first, &second})
        {
            *image = &RectTransform::Create(scene, "Picture", &section->GetTransform())
                          .GetGameObject()
                          .AddComponent<UiImage>();
            (*image)->SetAlpha(1);
        }
        caption = &RectTransform::Create(scene, "Caption", &section->GetTransform())
                       .GetGameObject()
                       .AddComponent<Label>();
        caption->SetAlpha(1);
    }

    GameObject* section = nullptr;
    UiImage* first = nullptr;
    UiImage* second = nullptr;
    Label* caption = nullptr;
};

TEST_F(SectionFaderTest, TheSectionStaysShownUntilTheClosersFadeEndsThenHides)
{
    int closed = 0;
    // The null among the pictures must be passed over without stopping the fade of the one after
    // it.
    SectionFader::FadeOut(*section, {first, nullptr, second}, {caption}, 0.5f, [&] { ++closed; });
    Run(0.25f);
    EXPECT_TRUE(section->ActiveSelf()) << "hidden before its fade was seen";
    EXPECT_GT(first->GetAlpha(), 0);
    EXPECT_LT(first->GetAlpha(), 1);
    EXPECT_EQ(closed, 0);
    // Brings the total to 0.6 s, past the 0.5 s fade with some room for frame steps.
    Run(0.35f);
    EXPECT_FALSE(section->ActiveSelf());
    EXPECT_EQ(closed, 1);
    for (Graphic* part :
         {static_cast<Graphic*>(first), static_cast<Graphic*>(second), static_cast<Graphic*>(caption)})
        EXPECT_NEAR(part->GetAlpha(), 0, 1e-4f);
}

TEST_F(SectionFaderTest, WithoutACloserTheSectionHidesAtOnceWhileItsPartsStillFade)
{
    int closed = 0;
    // A list holding only null counts as having no closer, so hiding and the callback both happen
    // inside this call.
    SectionFader::FadeOut(*section, {first, second}, {nullptr}, 0.5f, [&] { ++closed; });
    EXPECT_FALSE(section->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The section is already inactive here, so this also shows that the fades go on running on
    // hidden graphics.
    Run(0.6f);
    EXPECT_NEAR(first->GetAlpha(), 0, 1e-4f);
}

TEST_F(SectionFaderTest, ASectionDestroyedWhileFadingEndsWithItsFades)
{
    int closed = 0;
    // Ref reads as false once its object is destroyed, whereas the raw section pointer would
    // dangle and could not be tested.
    Ref<GameObject> gone = section;
    SectionFader::FadeOut(*section, {first}, {caption}, 0.5f, [&] { ++closed; });
    scene.Destroy(section);
    Run(0.6f);
    EXPECT_FALSE(gone);
    // The closer's fade went with it, and so did the ending that waited for it.
    EXPECT_EQ(closed, 0);
}

} // namespace
