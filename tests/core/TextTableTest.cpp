/*
 * Checks the game's texts from the JSON table to the labels that show them. Most cases parse the
 * shipped file straight from the source tree with TextTable::Parse, as it stands or with one entry
 * changed, and then ask the table for texts, numbers and placeholders. Two cases work inside a
 * GameSandbox instead, where GameTexts loads the table through the resource store and
 * LocalizedText ties labels to keys. The glyph case also depends on the fonts installed on the
 * machine.
 */
#include "core/TextTable.h"

#include "core/GameTexts.h"
#include "core/LocalizedText.h"
#include "core/TextKeys.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "support/GameSandbox.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using namespace swirl;

namespace
{

// A file that cannot be opened gives no error here: the string comes back empty and the failure
// shows up in whatever parses it.
std::string ShippedText()
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/" + std::string(TextTable::FILE));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped table with one entry changed (or removed, for a null).
std::string ShippedWith(const std::string& key, const nlohmann::json& entry)
{
    // The change is made to the parsed document and not to its text, so the other entries stay as
    // shipped and a refusal points at the changed one.
    nlohmann::json table = nlohmann::json::parse(ShippedText());
    // Assigning through [] also adds a key the table lacks, which is how the misspelt 'hud.enrgy'
    // gets in beside an intact 'hud.energy'.
    if (entry.is_null())
        table.erase(key);
    else
        table[key] = entry;
    return table.dump();
}

// Every text the game shows is in the shipped table in both languages, with the same placeholders.
TEST(TextTable, TheShippedTableHasEveryKeyInBothLanguages)
{
    TextTable table = TextTable::Parse(ShippedText(), "strings.json");
    for (std::string_view key : TextKeys::ALL)
    {
        // Get answers an unknown key with the key in brackets, which is not empty, so a missing
        // text would pass the check below if presence were not asked first.
        ASSERT_TRUE(table.Has(key)) << key;
        for (Language language : {Language::English, Language::Chinese})
            EXPECT_FALSE(table.Get(key, language).empty()) << key;
        // Placeholders lists them by index, not by position, so a translation may put {1} before
        // {0} and still compare equal.
        EXPECT_EQ(TextTable::Placeholders(table.Get(key, Language::English)),
                  TextTable::Placeholders(table.Get(key, Language::Chinese)))
            << key;
    }
    // The failure screen's two choices read differently in each language.
    for (Language language : {Language::English, Language::Chinese})
        EXPECT_NE(table.Get(TextKeys::TRY_AGAIN, language), table.Get(TextKeys::NO_THANKS, language));
}

// A fault in the file is found when it loads, and the message names the file and the key at fault.
TEST(TextTable, AFaultyTableIsRefusedNamingTheKey)
{
    struct Case
    {
        const char* what;
        std::string json;
        // A part of the expected message; the file name is looked for separately.
        std::string mentions;
    };
    // Braced pairs that begin with a string become a JSON object, so {{"en", "ENERGY"}} is an
    // entry with one language. The swapped case has one placeholder on both sides, {0} against
    // {1}, which a comparison of counts would let through. The last two cases replace the whole
    // document, so their messages have no key to name.
    const Case cases[] = {
        {"a missing key", ShippedWith("hud.energy", nullptr), "'hud.energy': missing"},
        {"a missing language", ShippedWith("hud.energy", {{"en", "ENERGY"}}), "'hud.energy': no zh text"},
        {"placeholders that differ",
         ShippedWith("hud.sizeNeeded", {{"en", "SIZE {0} NEEDED"}, {"zh", "需要大小"}}),
         "'hud.sizeNeeded': the placeholders differ"},
        {"a swapped placeholder", ShippedWith("hud.sizeNeeded", {{"en", "SIZE {0}"}, {"zh", "大小 {1}"}}),
         "'hud.sizeNeeded'"},
        {"a text that is not a string", ShippedWith("hud.energy", {{"en", 5}, {"zh", "能量"}}),
         "'hud.energy': the en text is not a string"},
        {"a language the game lacks", ShippedWith("hud.energy", {{"en", "E"}, {"zh", "能"}, {"fr", "É"}}),
         "unknown language 'fr'"},
        {"a misspelt key", ShippedWith("hud.enrgy", {{"en", "E"}, {"zh", "能"}}), "'hud.enrgy': not a text"},
        {"an entry that is not an object", ShippedWith("hud.energy", "ENERGY"), "'hud.energy'"},
        {"not JSON", "{\"hud.energy\": ", "not valid JSON"},
        {"not an object", "[]", "expected an object"},
    };
    for (const Case& c : cases)
    {
        // Only a TextTableError counts as a refusal: an exception of an unrelated type leaves the
        // loop and fails the test.
        try
        {
            TextTable::Parse(c.json, "data/text/strings.json");
            ADD_FAILURE() << c.what << " was accepted";
        }
        catch (const TextTableError& e)
        {
            std::string message = e.what();
            EXPECT_NE(message.find("data/text/strings.json"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(TextTable, FillsPlaceholdersAndGroupsDigits)
{
    TextTable table = TextTable::Parse(ShippedText(), "strings.json");
    EXPECT_EQ(table.Format(TextKeys::SIZE_NEEDED, Language::English, {"3"}), "SIZE 3 NEEDED");
    // The number comes last in Chinese, so the value follows the placeholder of the language asked
    // for.
    EXPECT_EQ(table.Format(TextKeys::SIZE_NEEDED, Language::Chinese, {"3"}), "需要大小 3");
    EXPECT_EQ(table.Format(TextKeys::SAVING_STOPPED, Language::English, {"{0}"}),
              "Progress is not being saved ({0})")
        << "a value is put in once, not read again as a placeholder";
    // An unknown key does not throw: the bracketed key stands in for the text.
    EXPECT_EQ(table.Get("no.such.key", Language::English), "[no.such.key]");
    // Digits are grouped in threes from the right, alike in both languages: 999 gets no comma,
    // 9999999 gets two, and the minus sign of -1234 is not counted as a digit.
    for (Language language : {Language::English, Language::Chinese})
    {
        EXPECT_EQ(table.Number(0, language), "0");
        EXPECT_EQ(table.Number(999, language), "999");
        EXPECT_EQ(table.Number(4685, language), "4,685");
        EXPECT_EQ(table.Number(9999999, language), "9,999,999");
        EXPECT_EQ(table.Number(-1234, language), "-1,234");
    }
    // Braces count only around a number, so {x} and {} are left out.
    EXPECT_EQ(TextTable::Placeholders("{1} of {0}, {x} {}"), "{0}{1}");
}

// A start-up with a broken table stops with the table's message rather than showing wrong screens.
TEST(TextTable, LoadingKeepsOneTableAndRefusesAMissingFile)
{
    swirl::testing::GameSandbox sandbox;
    ResourceStore& store = sandbox.GetResources();
    auto first = GameTexts::LoadTable(store);
    EXPECT_EQ(GameTexts::LoadTable(store), first) << "read once per engine";

    // The first sandbox already holds a loaded table, so the missing file is tried on a new one,
    // with its data root moved before the test asks for the table.
    swirl::testing::GameSandbox empty;
    empty.GetResources().SetDataRoot(std::string(SWIRL_SOURCE_DIR) + "/no-such-folder");
    try
    {
        GameTexts::LoadTable(empty.GetResources());
        ADD_FAILURE() << "a missing table was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("strings.json"), std::string::npos) << e.what();
    }
}

// A localized label keeps its key: a switch of language writes it again, a plain text is left alone.
TEST(TextTable, ASwitchRewritesLocalizedLabelsOnly)
{
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    Label& keyed = scene.CreateGameObject("Keyed").AddComponent<Label>();
    Label& inactive = scene.CreateGameObject("Inactive").AddComponent<Label>();
    Label& plain = scene.CreateGameObject("Plain").AddComponent<Label>();
    // The switch below has to write the 2 again without being given it, so the label must keep its
    // arguments as well as its key.
    LocalizedText::Show(keyed, TextKeys::SIZE_NEEDED, {"2"});
    LocalizedText::Show(inactive, TextKeys::ENERGY);
    // Hidden before the switch, so the search for labels has to take in inactive objects too.
    inactive.GetGameObject().SetActive(false);
    LocalizedText::Show(plain, TextKeys::ENERGY);
    // Plain has to drop the key that Show attached, or the switch would write the energy text over
    // the number.
    LocalizedText::Plain(plain, "1,000");
    EXPECT_EQ(keyed.GetText(), "SIZE 2 NEEDED");

    // The labels are read right after this call with no frame stepped, so the rewriting must be
    // done by the time it returns.
    GameTexts::For(scene).SetLanguage(scene, Language::Chinese);
    EXPECT_EQ(keyed.GetText(), "需要大小 2");
    EXPECT_EQ(inactive.GetText(), "能量") << "a hidden screen reads right when it shows";
    EXPECT_EQ(plain.GetText(), "1,000");
}

// Every character of the Chinese texts draws as a real glyph of the fonts the game finds (Noto CJK),
// regular and bold, never as a box.
TEST(TextTable, EveryChineseTextDrawsWithRealGlyphs)
{
    TextTable table = TextTable::Parse(ShippedText(), "strings.json");
    FontLibrary fonts;
    // Without fonts the characters below could not be resolved, so the test stops here with the
    // package to install.
    ASSERT_TRUE(fonts.DiscoverSystemFonts()) << "install fonts-noto-cjk";
    for (std::string_view key : TextKeys::ALL)
        for (char32_t c : Utf8::Decode(table.Get(key, Language::Chinese)))
            for (bool bold : {false, true})
            {
                // A font being found is not enough: glyph 0 is the one a font draws for a
                // character it lacks, so the index is checked as well.
                GlyphSource source = fonts.Resolve(c, bold);
                ASSERT_TRUE(source.Found()) << key << ": U+" << std::hex << static_cast<unsigned>(c);
                EXPECT_NE(source.glyph, 0u) << key;
            }
}

} // namespace
