#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class Label;

// Remembers which text of the string table a label shows (and the values put into it), so a change
// of language can write the label again in the new language.
class LocalizedText : public Component
{
public:
    const char* TypeName() const override { return "LocalizedText"; }

    /// Shows `key` (with `values` for its {0}, {1}...) on `label` in the scene's language, and keeps it
    /// shown in whatever language the scene switches to.
    static void Show(Label& label, std::string_view key, std::vector<std::string> values = {});
    /// Shows `text` as it is (a number, a name): a later switch of language leaves it alone.
    static void Plain(Label& label, std::string text);

    /// Writes the label again in the scene's current language; a label with no key is left alone.
    void Apply();
    const std::string& Key() const { return key; }

private:
    std::string key;
    std::vector<std::string> values;
};

} // namespace swirl
