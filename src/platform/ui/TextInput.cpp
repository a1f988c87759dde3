/*
 * Implements a one-line text field in which at most one field at a time holds the keyboard focus,
 * through a handle shared by all of them. Typed text and Backspace both go through SetText, which
 * cleans the value, redraws and raises onValueChanged only on a real change. Refresh brings the
 * label, the placeholder and the caret into line with the text and focus, so it follows each
 * change to either. While focused, Update advances the blink clock and places the caret again.
 */
#include "platform/ui/TextInput.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

Ref<TextInput> TextInput::focused;

std::string TextInput::Clean(std::string_view value, int limit)
{
    // Player input never trusts its bytes: malformed UTF-8 becomes U+FFFD, line breaks and control
    // characters are dropped (a name is one line), and the limit counts characters, not bytes.
    std::u32string chars = Utf8::Decode(value);
    std::string out;
    int count = 0;
    for (char32_t c : chars)
    {
        // Dropped characters do not use up the limit: with a limit of 3, "a", a tab, then "bcd"
        // gives "abc".
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            continue;
        if (limit > 0 && count >= limit)
            break;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void TextInput::Awake()
{
    if (!textLabel)
        if (auto* l = GetGameObject().GetComponentInChildren<Label>(true))
            textLabel = l;
    Refresh();
}

void TextInput::SetTextLabel(Label* label)
{
    // Refreshing at once gives the new label the current text instead of whatever it held.
    textLabel = label;
    Refresh();
}

Label* TextInput::GetTextLabel() const
{
    return textLabel.Get();
}

void TextInput::SetPlaceholder(Graphic* graphic)
{
    placeholder = graphic;
    Refresh();
}

void TextInput::SetTextWithoutNotify(std::string_view value)
{
    text = Clean(value, characterLimit);
    Refresh();
}

void TextInput::SetText(std::string_view value)
{
    // The comparison is with the cleaned result, so typing into a field already at its limit
    // raises nothing.
    std::string old = text;
    SetTextWithoutNotify(value);
    if (text != old)
        onValueChanged.Invoke(text);
}

void TextInput::InsertText(std::string_view utf8)
{
    // A typed character no font draws would show as a box (a browser ships only the fonts of the game's
    // own texts): it is not taken.
    FontLibrary& fonts = TextEngine::Shared().Fonts();
    std::string drawable;
    // Control characters skip the font test because Clean drops them later.
    for (char32_t c : Utf8::Decode(utf8))
        if (c < 0x20 || fonts.Resolve(c, false).Found())
            Utf8::Append(drawable, c);
    SetText(text + drawable);
}

void TextInput::Backspace()
{
    if (text.empty())
        return;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop steps back to the character's
    // first byte. For 61 C3 A9 ("aé"), end goes from 2 to 1 and "a" remains. A combining mark is a
    // character of its own here and goes alone.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    SetText(std::string_view(text).substr(0, end));
}

bool TextInput::IsFocused() const
{
    return focused == this;
}

TextInput* TextInput::Focused()
{
    TextInput* t = focused.Get();
    return t && t->IsActiveAndEnabled() ? t : nullptr;
}

void TextInput::Focus()
{
    if (IsFocused())
        return;
    // The other field ends its edit first, so its onEndEdit runs before this field counts as
    // focused.
    if (TextInput* other = Focused())
        other->Unfocus();
    focused = this;
    blinkClock = 0;
    Refresh();
}

void TextInput::Unfocus()
{
    if (!IsFocused())
        return;
    // Focus is released before the event, so a listener sees the field unfocused and a nested
    // Unfocus returns at once.
    focused.Reset();
    Refresh();
    onEndEdit.Invoke(text);
}

void TextInput::PointerUp(bool inside)
{
    if (inside && CanTakePointer())
        Focus();
}

void TextInput::OnDisable()
{
    Unfocus();
}

void TextInput::OnDestroy()
{
    // Unlike Unfocus, this raises no onEndEdit.
    if (focused == this)
        focused.Reset();
}

void TextInput::Refresh()
{
    // The label must get its text before PlaceCaret, which measures the label's layout.
    if (Label* l = textLabel.Get())
        l->SetText(text);
    if (Graphic* p = placeholder.Get())
        p->GetGameObject().SetActive(text.empty() && !IsFocused());
    PlaceCaret();
}

void TextInput::PlaceCaret()
{
    UiImage* c = caret.Get();
    Label* l = textLabel.Get();
    if (!l || !RectTransform::Of(l->GetGameObject()))
        return;
    // The caret is created on first need, as a child of the label.
    if (!c)
    {
        RectTransform& rt = RectTransform::Create(GetScene(), "Caret", &l->GetTransform());
        c = &rt.GetGameObject().AddComponent<UiImage>();
        caret = c;
    }
    auto& rt = static_cast<RectTransform&>(c->GetTransform());
    const TextLayout& layout = l->GetLayout();
    // After the last character of the first line (or where an empty line would start).
    float x = layout.bounds.XMax();
    float y = layout.bounds.Center().y;
    float h = layout.bounds.height > 0 ? layout.bounds.height : l->GetFontSize();
    if (!layout.lines.empty() && text.empty())
        x = layout.lines[0].rect.x;
    Vector2 pivot = static_cast<RectTransform&>(l->GetTransform()).GetPivot();
    // With both anchors on the label's pivot, the anchored position is an offset from that pivot.
    rt.SetAnchors(pivot, pivot);
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({3, h});
    rt.SetAnchoredPosition({x + 1, y});
    c->SetColor(l->GetColor());
    // The cycle lasts 1.06 seconds: at 0.3 the caret shows, at 0.8 it is hidden, at 1.2 it shows
    // again.
    bool on = IsFocused() && std::fmod(blinkClock, 2 * CARET_BLINK) < CARET_BLINK;
    c->GetGameObject().SetActive(on);
}

void TextInput::Update()
{
    if (IsFocused())
    {
        blinkClock += GetScene().Time().UnscaledDeltaTime();
        PlaceCaret();
    }
}

void TextInput::Inspect(nlohmann::json& out) const
{
    out["text"] = text;
    out["focused"] = IsFocused();
    out["interactable"] = IsInteractable();
}

} // namespace swirl
