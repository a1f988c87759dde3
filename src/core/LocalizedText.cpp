/*
 * Ties a label to a string table key through one component on the label's object: Show stores the
 * key and values, and Apply formats them in the scene's language, so running it again rewrites the
 * label.
 */
#include "core/LocalizedText.h"

#include "core/GameTexts.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace swirl
{

namespace
{
// Reusing the component keeps a single key per label, so a later Show replaces the earlier text.
LocalizedText& On(Label& label)
{
    GameObject& go = label.GetGameObject();
    if (LocalizedText* existing = go.GetComponent<LocalizedText>())
        return *existing;
    return go.AddComponent<LocalizedText>();
}
} // namespace

void LocalizedText::Show(Label& label, std::string_view key, std::vector<std::string> values)
{
    LocalizedText& text = On(label);
    text.key = std::string(key);
    text.values = std::move(values);
    text.Apply();
}

void LocalizedText::Plain(Label& label, std::string text)
{
    if (LocalizedText* localized = label.GetGameObject().GetComponent<LocalizedText>())
    {
        // An empty key makes Apply return early; the component stays for the next Show.
        localized->key.clear();
        localized->values.clear();
    }
    label.SetText(std::move(text));
}

void LocalizedText::Apply()
{
    if (key.empty())
        return;
    Label* label = GetGameObject().GetComponent<Label>();
    if (!label)
        return;
    label->SetText(GameTexts::For(GetScene()).Format(key, values));
}

} // namespace swirl
