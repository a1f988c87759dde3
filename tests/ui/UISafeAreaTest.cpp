#include "ui/UISafeArea.h"

#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "support/LiveObject.h"
#include "ui/CoinPositioner.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// A canvas with a "SafeArea" child on a scripted screen; the screen source reads `device`.
class UISafeAreaTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        UISafeArea::ResetSharedState();
        device = {ScreenOrientationMode::Portrait, {720, 1000}, {0, 0, 720, 1000}, false};
        input.screen = device.resolution;
        UISafeArea::screenSource = [this] { return device; };
        UISafeArea::OnResolutionOrOrientationChanged.AddListener([this] { ++changes; });
    }
    void TearDown() override
    {
        UiFixture::TearDown();
        UISafeArea::ResetSharedState();
        UISafeArea::screenSource = nullptr;
    }

    /// A canvas with the frame child, then the safe-area behaviour on it.
    UISafeArea& MakeArea(const std::string& name)
    {
        Canvas& c = Canvas::Create(scene, name, device.resolution);
        RectTransform& frame = RectTransform::Create(scene, "SafeArea", &c.Root());
        frame.Stretch();
        return c.GetGameObject().AddComponent<UISafeArea>();
    }
    /// Turns the device: the screen changes shape with the orientation, in one frame.
    void Resize(Vector2 resolution, Rect safe, ScreenOrientationMode orientation)
    {
        device.resolution = resolution;
        device.safeArea = safe;
        device.orientation = orientation;
        input.screen = resolution;
    }
    static void ExpectAnchors(const RectTransform& r, Vector2 min, Vector2 max)
    {
        EXPECT_NEAR(r.GetAnchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(r.GetAnchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(r.GetAnchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(r.GetAnchorMax().y, max.y, 1e-5f);
    }

    SafeAreaScreen device;
    int changes = 0;
};

TEST_F(UISafeAreaTest, AnchorsFollowTheSafeAreasShareOfTheCanvas)
{
    UISafeArea& area = MakeArea("UI");
    ASSERT_TRUE(area.safeAreaTransform);
    ExpectAnchors(LiveObject(area.safeAreaTransform), {0, 0}, {1, 1});

    // A notch 100 pixels deep at the top of a 1000-pixel-high screen.
    device.safeArea = {0, 0, 720, 900};
    Frame();
    ExpectAnchors(LiveObject(area.safeAreaTransform), {0, 0}, {1, 0.9f});
    EXPECT_NEAR(LiveObject(area.safeAreaTransform).GetScreenRect().YMax(), 900, 1e-3f);

    // Rounded corners left and right and a home bar at the bottom.
    device.safeArea = {36, 50, 648, 850};
    Frame();
    ExpectAnchors(LiveObject(area.safeAreaTransform), {0.05f, 0.05f}, {0.95f, 0.9f});
    EXPECT_EQ(changes, 0) << "a new safe area alone is not a resolution change";
}

TEST_F(UISafeAreaTest, FrameOffsetsAreLeftAsTheyAre)
{
    UISafeArea& area = MakeArea("UI");
    LiveObject(area.safeAreaTransform).SetOffsetMin({10, 20});
    device.safeArea = {0, 100, 720, 900};
    Frame();
    EXPECT_EQ(LiveObject(area.safeAreaTransform).GetOffsetMin(), Vector2(10, 20));
}

TEST_F(UISafeAreaTest, WithoutAFrameChildNothingIsAnchored)
{
    Canvas& c = Canvas::Create(scene, "Bare", device.resolution);
    RectTransform::Create(scene, "Other", &c.Root());
    UISafeArea& area = c.GetGameObject().AddComponent<UISafeArea>();
    EXPECT_FALSE(area.safeAreaTransform);
    device.safeArea = {0, 0, 720, 900};
    Frame(); // nothing to anchor, nothing breaks
    EXPECT_EQ(UISafeArea::helpers.size(), 1u);
}

TEST_F(UISafeAreaTest, OnlyTheFirstInstanceWatchesButASafeAreaChangeReanchorsAll)
{
    UISafeArea& first = MakeArea("A");
    UISafeArea& second = MakeArea("B");
    ASSERT_EQ(UISafeArea::helpers.size(), 2u);
    EXPECT_EQ(UISafeArea::helpers[0].Get(), &first);

    device.safeArea = {0, 0, 720, 900};
    Frame();
    ExpectAnchors(LiveObject(first.safeAreaTransform), {0, 0}, {1, 0.9f});
    ExpectAnchors(LiveObject(second.safeAreaTransform), {0, 0}, {1, 0.9f});

    Resize({720, 1200}, {0, 0, 720, 900}, ScreenOrientationMode::Portrait);
    Frame();
    EXPECT_EQ(changes, 1) << "one watcher, one event";
    // A resolution change alone does not re-anchor (the safe area did not move).
    ExpectAnchors(LiveObject(first.safeAreaTransform), {0, 0}, {1, 0.9f});
}

TEST_F(UISafeAreaTest, DestroyingTheWatcherHandsTheWatchToTheNext)
{
    UISafeArea& first = MakeArea("A");
    UISafeArea& second = MakeArea("B");
    scene.Destroy(&first.GetGameObject());
    Frame();
    ASSERT_EQ(UISafeArea::helpers.size(), 1u);
    EXPECT_EQ(UISafeArea::helpers[0].Get(), &second);

    device.safeArea = {0, 0, 720, 800};
    Resize({720, 1100}, {0, 0, 720, 800}, ScreenOrientationMode::Portrait);
    Frame();
    ExpectAnchors(LiveObject(second.safeAreaTransform), {0, 0}, {1, 800.0f / 1100});
    EXPECT_EQ(changes, 1);
}

TEST_F(UISafeAreaTest, TurningAPhoneRaisesTheEventOnce)
{
    device.mobile = true;
    MakeArea("UI");
    Resize({1000, 720}, {0, 0, 1000, 720}, ScreenOrientationMode::LandscapeLeft);
    Frame();
    EXPECT_EQ(changes, 1);
    Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(UISafeArea::lastOrientation, ScreenOrientationMode::LandscapeLeft);
    EXPECT_EQ(UISafeArea::lastResolution, Vector2(1000, 720));

    // On the desktop the window's new shape is noticed as a resolution change, also once.
    device.mobile = false;
    Resize({720, 1000}, {0, 0, 720, 1000}, ScreenOrientationMode::Portrait);
    Frame();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(UISafeArea::lastOrientation, ScreenOrientationMode::LandscapeLeft) << "watched on phones only";
}

TEST_F(UISafeAreaTest, SharedStateIsRecordedByTheFirstInstanceOnly)
{
    Resize({720, 1000}, {0, 0, 720, 950}, ScreenOrientationMode::Portrait);
    MakeArea("A");
    EXPECT_TRUE(UISafeArea::screenChangeVarsInitialized);
    EXPECT_EQ(UISafeArea::lastSafeArea, Rect(0, 0, 720, 950));
    device.safeArea = {0, 0, 720, 900};
    MakeArea("B"); // applies the current safe area, but does not record it
    EXPECT_EQ(UISafeArea::lastSafeArea, Rect(0, 0, 720, 950));
}

class CoinPositionerTest : public UiFixture
{
};

TEST_F(CoinPositionerTest, IconSitsLeftOfThePricesFirstCharacter)
{
    RectTransform& price = RectTransform::Create(scene, "Price", &Root());
    price.Place({0.5f, 0.5f}, {0, 0}, {400, 80});
    Label& label = price.GetGameObject().AddComponent<Label>();
    label.SetFontSize(48);
    label.SetText("100");
    RectTransform& icon = RectTransform::Create(scene, "CoinIcon", &Root());
    CoinPositioner& positioner = icon.GetGameObject().AddComponent<CoinPositioner>();
    positioner.snapToThis = &label;
    Frame(); // the icon places itself when it starts

    float firstX = label.GetLayout().chars[0].TopLeft().x;
    Vector3 pos = icon.GetPosition();
    EXPECT_NEAR(pos.x, firstX * 0.5f + 360 - 110, 1e-3f);
    EXPECT_NEAR(pos.y, 640, 1e-3f);
    EXPECT_NEAR(pos.z, 1, 1e-6f);

    // A longer, centred price starts further left, and so does the icon.
    label.SetText("100000");
    positioner.UpdatePos();
    EXPECT_LT(icon.GetPosition().x, pos.x);

    // Nothing to snap to: the icon stays.
    Vector3 before = icon.GetPosition();
    label.SetText("");
    positioner.UpdatePos();
    EXPECT_EQ(icon.GetPosition(), before);
}

} // namespace
} // namespace swirl
