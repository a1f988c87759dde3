/*
 * Drives buttons, covering images, canvas groups and a text field with a scripted pointer and
 * keyboard, and checks which element takes a press, when a click fires and whether the interface
 * or gameplay owns the pointer. Some checks ask the scene's CanvasSystem directly with Raycast;
 * others run whole frames through the fixture's Press, Hold, Release and Tap, which fill in the
 * fake device and then step the scene. Outcomes are read from click counters, from widget state
 * and from the flags that the interface writes back to the fake device. Tests build their elements
 * and run a Frame() before the first press or raycast.
 */
#include "UiFixture.h"
#include "platform/engine/EngineContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class InteractionTest : public UiFixture
{
protected:
    // Places the button relative to the screen's centre, so a pos of {0, 0} lies under CENTRE. The
    // listener keeps the raw clicks pointer, so the counter has to outlive the last click on the
    // button.
    Button& MakeButton(const std::string& name, Vector2 pos, Vector2 size, int* clicks)
    {
        RectTransform& r = Make(name, nullptr, {0.5f, 0.5f}, pos, size);
        r.GetGameObject().AddComponent<UiImage>();
        Button& b = r.GetGameObject().AddComponent<Button>();
        b.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Half of the fixture's 720 x 1280 screen. At scale 1 an offset added to it is in canvas units
    // and in pixels alike.
    static constexpr Vector2 CENTRE{360, 640};
};

TEST_F(InteractionTest, TopmostInteractableElementTakesThePress)
{
    int under = 0, over = 0;
    Button& low = MakeButton("Low", {0, 0}, {300, 300}, &under);
    // Made second, so it is the later sibling and lies on top where the two overlap.
    Button& high = MakeButton("High", {0, 0}, {100, 100}, &over);
    Frame();

    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE).selectable, &high);
    // High reaches 50 from the centre and Low reaches 150, so a point 120 to the right is over Low
    // alone.
    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE + Vector2{120, 0}).selectable, &low);

    // A later sibling covers an earlier one; moving it first hands the press to the other.
    high.GetTransform().SetAsFirstSibling();
    // No frame runs between the reordering and the raycast: the hit test goes by the sibling order
    // of the moment.
    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE).selectable, &low);
    high.GetTransform().SetAsLastSibling();

    // Switched off or inactive elements are passed over.
    high.SetInteractable(false);
    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE).selectable, &low);
    // Made interactable again first, so that being inactive is the one thing that takes High out
    // of the next raycast.
    high.SetInteractable(true);
    high.GetGameObject().SetActive(false);
    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE).selectable, &low);
    low.GetGameObject().SetActive(false);
    EXPECT_FALSE(CanvasSystem::Of(scene).Raycast(CENTRE));
}

TEST_F(InteractionTest, RaycastTargetGraphicsBlockWhatIsBelowAndChildrenDrawOverParents)
{
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    // A plain image over the button does not catch the pointer unless it is a raycast target.
    RectTransform& cover = Make("Cover", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The cover is a later sibling of the button and larger than it, so the raycast target flag
    // alone decides whether it catches the pointer.
    UiImage& coverImage = cover.GetGameObject().AddComponent<UiImage>();
    Frame();
    EXPECT_EQ(CanvasSystem::Of(scene).Raycast(CENTRE).selectable, &button);
    coverImage.SetRaycastTarget(true);
    UiHit hit = CanvasSystem::Of(scene).Raycast(CENTRE);
    EXPECT_EQ(hit.object, &cover.GetGameObject());
    // A hit names two things: the graphic that was struck and the selectable that would take the
    // press. The cover has no selectable on itself or on a parent, so the press stops there and
    // reaches nobody.
    EXPECT_EQ(hit.selectable, nullptr);

    // A raycast-target label on the button passes the press to the button.
    coverImage.SetRaycastTarget(false);
    RectTransform& caption = Make("Caption", &button.GetTransform(), {0.5f, 0.5f}, {0, 0}, {50, 20});
    caption.GetGameObject().AddComponent<UiImage>().SetRaycastTarget(true);
    hit = CanvasSystem::Of(scene).Raycast(CENTRE);
    EXPECT_EQ(hit.object, &caption.GetGameObject());
    // The caption has no selectable of its own; the one reported is the button on its parent.
    EXPECT_EQ(hit.selectable, &button);

    // A group that does not block raycasts lets everything under it through.
    CanvasGroup& group = button.GetGameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    // The cover stopped being a raycast target above, so with the button and its caption let
    // through there is nothing left to hit.
    EXPECT_FALSE(CanvasSystem::Of(scene).Raycast(CENTRE));
    group.blocksRaycasts = true;
    // Blocking without being interactable still yields a hit, so the pointer counts as over the
    // interface, but no selectable is there to take the press.
    group.interactable = false;
    hit = CanvasSystem::Of(scene).Raycast(CENTRE);
    EXPECT_TRUE(hit);
    EXPECT_EQ(hit.selectable, nullptr);
}

TEST_F(InteractionTest, ClickFiresOnReleaseInsideOnly)
{
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    Frame();

    Press(CENTRE);
    EXPECT_EQ(clicks, 0) << "nothing on the press itself";
    EXPECT_TRUE(button.IsPressed());
    Release(CENTRE);
    EXPECT_EQ(clicks, 1);

    // Dragging off and letting go elsewhere cancels; coming back before the release clicks.
    Press(CENTRE);
    // The button reaches 100 to each side of its centre, so 300 to the right is well outside it.
    Hold(CENTRE + Vector2{300, 0});
    // The pressed state follows the pointer while it is held, not just the press that began it.
    EXPECT_FALSE(button.IsPressed());
    Release(CENTRE + Vector2{300, 0});
    EXPECT_EQ(clicks, 1);
    Press(CENTRE);
    Hold(CENTRE + Vector2{300, 0});
    // Coming back must restore the press that began on the button; the release that follows then
    // counts as a click.
    Hold(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(clicks, 2);

    // A press that starts off the button never clicks it, even when released over it.
    Press(CENTRE + Vector2{300, 0});
    Release(CENTRE);
    EXPECT_EQ(clicks, 2);

    // Switched off during the press: no click.
    Press(CENTRE);
    // The pointer is still over the button when it is released, so being inside is not enough: the
    // button must still be interactable at that moment.
    button.SetInteractable(false);
    Release(CENTRE);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InteractionTest, PressOnTheInterfaceIsKeptFromGameplayUntilItsRelease)
{
    int clicks = 0;
    MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    Frame();

    Press(CENTRE);
    // The fake device records here what the interface passed to SetPointerConsumed during the
    // frame.
    EXPECT_TRUE(input.consumed);
    EXPECT_TRUE(Canvas::PointerOverUi(scene));
    Hold(CENTRE + Vector2{300, 0}); // dragging off the button still belongs to the interface
    EXPECT_TRUE(Canvas::PointerOverUi(scene));
    Release(CENTRE + Vector2{300, 0});
    EXPECT_TRUE(Canvas::PointerOverUi(scene))
        << "the release frame of an interface press is the interface's too";
    // An idle frame ends the ownership. Release left the pointer up, and Frame() clears the
    // pressed and released flags after its step.
    Frame();
    EXPECT_FALSE(Canvas::PointerOverUi(scene));

    // A press on empty screen is gameplay's, even if it ends over the button.
    Press(CENTRE + Vector2{300, 300});
    EXPECT_FALSE(input.consumed);
    Hold(CENTRE);
    // The owner is settled where the press begins, so moving onto the button later does not hand
    // the pointer to the interface.
    EXPECT_FALSE(Canvas::PointerOverUi(scene));
    Release(CENTRE);
    EXPECT_FALSE(Canvas::PointerOverUi(scene));
    // Covers both gestures: the first left the button before its release, the second began off it.
    EXPECT_EQ(clicks, 0);
}

TEST_F(InteractionTest, PressFeedbackShrinksAndDarkensThenRecovers)
{
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    // MakeButton adds the image, so the component is there to dereference.
    UiImage& image = *button.GetGameObject().GetComponent<UiImage>();
    Frame();
    Press(CENTRE);
    // Ten more frames of 1/60 s, about 0.17 s, give the feedback time to settle at its end value.
    for (int i = 0; i < 10; ++i)
        Hold(CENTRE);
    EXPECT_FLOAT_EQ(button.PressScale(), Button::PRESSED_SCALE);
    EXPECT_LT(image.GetTint().r, 0.9f);
    EXPECT_EQ(button.GetTransform().GetLocalScale(), Vector3(1, 1, 1)) << "the transform is left to tweens";

    // The draw list shows the button at the pressed size about its pivot.
    UiDrawList list;
    CanvasSystem::Of(scene).BuildDrawList(list, 0);
    // One plain image is one quad of four vertices; the first two are its lower-left and
    // lower-right corners.
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[1].x - list.vertices[0].x, 200 * Button::PRESSED_SCALE, 1e-3f);
    // The pivot is the centre, so both sides move in equally and the midpoint stays at 360.
    EXPECT_NEAR((list.vertices[1].x + list.vertices[0].x) * 0.5f, 360, 1e-3f);

    Release(CENTRE);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FLOAT_EQ(button.PressScale(), 1.0f);
    EXPECT_EQ(image.GetTint(), Color::White());
}

TEST_F(InteractionTest, ListenersCanBeRemovedAndAThrowingListenerIsContained)
{
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    int other = 0;
    int id = button.AddListener([&] { ++other; });
    button.AddListener([] { throw std::runtime_error("boom"); });
    Frame();
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    // The fixture's log sink collects lines of warning level and above, so the caught exception
    // shows up here as one line with its text.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("boom"), std::string::npos);

    EXPECT_TRUE(button.RemoveListener(id));
    // An id works for one removal; using it again reports false and changes nothing.
    EXPECT_FALSE(button.RemoveListener(id));
    Tap(CENTRE);
    EXPECT_EQ(other, 1);
    button.RemoveAllListeners();
    Tap(CENTRE);
    // Two of the three taps were counted; the last came after all listeners were gone.
    EXPECT_EQ(clicks, 2);
}

TEST_F(InteractionTest, DestroyingAButtonFromItsOwnClickIsSafe)
{
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    // The object is destroyed while its own click is being delivered, so the dispatch must not
    // rely on the button afterwards. The test does not touch the reference after the tap either.
    button.AddListener([&] { scene.Destroy(&button.GetGameObject()); });
    Frame();
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_FALSE(CanvasSystem::Of(scene).Raycast(CENTRE));
}

TEST_F(InteractionTest, TextInputTakesTypedTextWhileFocused)
{
    RectTransform& field = Make("Name", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 60});
    field.GetGameObject().AddComponent<UiImage>();
    RectTransform& textRect = RectTransform::Create(scene, "Text", &field);
    textRect.Stretch();
    // The input is not told about this label, yet the typed text appears in it below: TextInput
    // finds it by itself.
    Label& shown = textRect.GetGameObject().AddComponent<Label>();
    RectTransform& hintRect = RectTransform::Create(scene, "Placeholder", &field);
    hintRect.Stretch();
    Label& hint = hintRect.GetGameObject().AddComponent<Label>();
    hint.SetText("Your name");
    TextInput& inputField = field.GetGameObject().AddComponent<TextInput>();
    inputField.characterLimit = 5;
    inputField.SetPlaceholder(&hint);
    std::vector<std::string> changes;
    inputField.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    Frame();

    // Typed before the field has focus. It must be dropped, not saved up: after the tap the text
    // has to start from empty.
    input.typed = "ignored";
    Frame();
    EXPECT_EQ(inputField.GetText(), "");
    EXPECT_FALSE(input.textEntry);

    EXPECT_TRUE(hint.GetGameObject().ActiveSelf());
    Tap(CENTRE);
    EXPECT_TRUE(inputField.IsFocused());
    EXPECT_TRUE(input.textEntry);
    EXPECT_FALSE(hint.GetGameObject().ActiveSelf()) << "the placeholder goes while editing";
    // Nothing here creates the caret, so it comes from TextInput, as a child of the text. The
    // assertion guards the dereference that follows.
    ASSERT_NE(textRect.Find("Caret"), nullptr);
    EXPECT_TRUE(textRect.Find("Caret")->GetGameObject().ActiveSelf()) << "the caret shows at once";
    input.typed = "Al\nb";
    Frame();
    // The line break is left out, which leaves three characters of the five allowed.
    EXPECT_EQ(inputField.GetText(), "Alb");
    // The literal is split because a hex escape would otherwise swallow the letters d and e as
    // further digits. Three characters plus the Chinese one plus d make five, so e is cut off,
    // although the text is by then seven bytes long.
    input.typed = "\xE4\xB8\xAD"
                  "de"; // a Chinese character counts as one
    Frame();
    EXPECT_EQ(inputField.GetText(), "Alb\xE4\xB8\xAD"
                                    "d");
    // The fake device clears the flag when it is read, so it is set anew for the second frame. The
    // first removes d, the second the whole three-byte character.
    input.backspace = true;
    Frame();
    input.backspace = true;
    Frame();
    EXPECT_EQ(inputField.GetText(), "Alb");
    EXPECT_EQ(shown.GetText(), "Alb");
    // One event for each frame that changed the text, not one for each character; the text typed
    // without focus sent none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Alb",
                                                 "Alb\xE4\xB8\xAD"
                                                 "d",
                                                 "Alb\xE4\xB8\xAD", "Alb"}));

    // A press elsewhere ends the edit.
    std::string ended;
    inputField.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // Lands at (360, 1040), still on the screen but far above the field, which is 60 high.
    Tap(CENTRE + Vector2{0, 400});
    EXPECT_FALSE(inputField.IsFocused());
    EXPECT_EQ(ended, "Alb");
    EXPECT_FALSE(input.textEntry);
    EXPECT_FALSE(textRect.Find("Caret")->GetGameObject().ActiveSelf());

    // Return ends the edit too; clearing the text brings the placeholder back.
    Tap(CENTRE);
    input.submit = true;
    Frame();
    EXPECT_FALSE(inputField.IsFocused());
    // The field is now both empty and out of focus, which is what the placeholder needs to show.
    inputField.SetText("");
    EXPECT_TRUE(hint.GetGameObject().ActiveSelf());
}

TEST_F(InteractionTest, TextInputLeavesOutTypedCharactersNoFontDraws)
{
    RectTransform& field = Make("Name", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 60});
    field.GetGameObject().AddComponent<UiImage>();
    RectTransform& textRect = RectTransform::Create(scene, "Text", &field);
    textRect.Stretch();
    textRect.GetGameObject().AddComponent<Label>();
    TextInput& inputField = field.GetGameObject().AddComponent<TextInput>();
    Frame();
    Tap(CENTRE);
    ASSERT_TRUE(inputField.IsFocused());
    // U+10FFFD (private use, plane 16) is in no font; the Chinese and accented letters are.
    input.typed = "Zo\xC3\xAB\xF4\x8F\xBF\xBD\xE8\x83\xBD";
    Frame();
    // Just the one character that cannot be drawn is dropped; those before and after it in the
    // same input stay.
    EXPECT_EQ(inputField.GetText(), "Zo\xC3\xAB\xE8\x83\xBD");
    // Text set by the game (a saved name) is kept whole: only typing is filtered.
    inputField.SetText("\xF4\x8F\xBF\xBD");
    EXPECT_EQ(inputField.GetText(), "\xF4\x8F\xBF\xBD");
}

} // namespace
} // namespace swirl
