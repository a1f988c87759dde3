#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace swirl
{

class Graphic;
class UiImage;
class Label;
class Scene;

// A one-line text field (the player's name). A tap on it gives it the keyboard focus; typed text goes
// in at the end, Backspace takes the last character off, Return or a tap elsewhere ends the edit. Every
// change raises onValueChanged with the whole text. A caret blinks after the text while it has focus and
// the placeholder shows while the text is empty.
class TextInput : public Selectable
{
public:
    static constexpr float CARET_BLINK = 0.53f; ///< seconds the caret stays on, then off

    const char* TypeName() const override { return "TextInput"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& GetText() const { return text; }
    /// Replaces the text (cut to the character limit, line breaks and control characters dropped) and
    /// raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    /// Characters at most (0: no limit).
    int characterLimit = 0;

    void SetTextLabel(Label* label);
    Label* GetTextLabel() const;
    void SetPlaceholder(Graphic* graphic);

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool IsFocused() const;
    void Focus();
    /// Ends the edit (raises onEndEdit when it had focus).
    void Unfocus();
    /// The field that has the keyboard focus, if any.
    static TextInput* Focused(Scene& scene);

    /// Typed text, appended at the end; characters no font draws are left out.
    void InsertText(std::string_view utf8);
    /// Removes the last character.
    void Backspace();

    void PointerUp(bool inside) override;

private:
    static std::string Clean(std::string_view value, int limit);
    void Refresh();
    void PlaceCaret();

    std::string text;
    Ref<Label> textLabel;
    Ref<Graphic> placeholder;
    Ref<UiImage> caret;
    float blinkClock = 0;
};

} // namespace swirl
