/*
 * Checks how the JSON sound table becomes clips and playback settings. One test loads the shipped
 * table through a ResourceStore with really synthesized clips; the others call Parse on texts in
 * memory and pass a clip source that hands out tiny fakes. A good table must give the written
 * values and the defaults, and each bad one must raise an error whose message names the file and
 * the details listed beside the case.
 */
#include "content/sound/SoundTable.h"

#include "content/sound/SoundRecipes.h"
#include "platform/resources/ResourceStore.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Effects only: the music track is left out because the table keeps it in mainSounds, not in
// sfxClips.
const std::vector<std::string> GAME_EFFECTS = {
    "Button",    "Error",    "Upgraded", "ShopBought",   "CoinCollect", "LevelSuccess", "Death",
    "LevelFail", "DrumRoll", "GoingUp",  "FillComplete", "Bip",         "GreenWin",     "JumpPlayer",
    "Break1",    "Break2",   "Break3",   "Break4",       "Break5",      "Woo",          "Footsteps"};

// Parsing tests use a tiny stand-in clip for every real recipe name, so they stay fast.
SoundTable::ClipSource FakeClips()
{
    return [](std::string_view recipe) -> std::shared_ptr<AudioClip>
    {
        // A null clip is how the source tells Parse that a recipe is unknown; the case with
        // "Kazoo" depends on it. Asking the real recipe list keeps the fakes true to the names the
        // game can make.
        if (!SoundRecipes::Has(recipe))
            return nullptr;
        // Ten samples at 8000 a second, a little over a millisecond, named after the recipe so a
        // test can see which clip an entry received.
        return std::make_shared<AudioClip>(std::string(recipe), std::vector<float>(10, 0.1f), 8000);
    };
}

// The first entry sets optional fields and the second sets none, so one text covers both reading a
// value and falling back to its default.
const char* VALID = R"({
  "sfxClips": [
    {"clipName": "Button", "audioClip": "Button", "clipVolume": 0.7, "usingPitch": true},
    {"clipName": "Footsteps", "audioClip": "Footsteps"}
  ],
  "mainSounds": [{"clipName": "Music-1", "soundClip": "Music-1", "pitchAffected": true}]
})";

TEST(SoundTableTest, TheShippedTableHoldsEverySoundTheGameNames)
{
    ResourceStore store;
    // Points the store at the real data folder, so a mistake in the shipped table fails this test.
    store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
    SoundTable table = SoundTable::Load(store);
    for (const std::string& name : GAME_EFFECTS)
    {
        auto it = std::find_if(table.sfxClips.begin(), table.sfxClips.end(),
                               [&](const auto& e) { return e.clipName == name; });
        // Stops the test before the iterator is used, since end() must not be dereferenced.
        ASSERT_NE(it, table.sfxClips.end()) << name;
        ASSERT_TRUE(it->audioClip) << name;
    }
    ASSERT_EQ(table.mainSounds.size(), 1u);
    EXPECT_EQ(table.mainSounds[0].clipName, "Music-1");
    EXPECT_GE(table.mainSounds[0].soundClip->Length(), 20.0f);
    // The clips are made once and kept: loading again reuses them.
    SoundTable again = SoundTable::Load(store);
    EXPECT_EQ(again.sfxClips[0].audioClip, table.sfxClips[0].audioClip);
}

TEST(SoundTableTest, ParsesFieldsAndKeepsDefaultsForWhatIsLeftOut)
{
    SoundTable table = SoundTable::Parse(VALID, "sounds.json", FakeClips());
    ASSERT_EQ(table.sfxClips.size(), 2u);
    EXPECT_EQ(table.sfxClips[0].clipName, "Button");
    EXPECT_FLOAT_EQ(table.sfxClips[0].clipVolume, 0.7f);
    EXPECT_TRUE(table.sfxClips[0].usingPitch);
    EXPECT_EQ(table.sfxClips[0].audioClip->Name(), "Button");
    const auto& footsteps = table.sfxClips[1];
    EXPECT_FLOAT_EQ(footsteps.clipVolume, 1);
    EXPECT_FLOAT_EQ(footsteps.randomizeRange, 0.15f);
    // Joined with "or", so a single flag that defaults to true fails the line; the music check
    // below uses "and" for flags that must default to true.
    EXPECT_FALSE(footsteps.randomizePitch || footsteps.usingPitch || footsteps.shouldNotSpam ||
                 footsteps.usingDelay || footsteps.isOnDelay);
    EXPECT_FLOAT_EQ(footsteps.delayTimer, 0);
    ASSERT_EQ(table.mainSounds.size(), 1u);
    EXPECT_TRUE(table.mainSounds[0].pitchAffected);
    EXPECT_TRUE(table.mainSounds[0].autoPlay && table.mainSounds[0].loop && table.mainSounds[0].alwaysOn);
    EXPECT_FALSE(table.mainSounds[0].mainMenuOnly);
}

// One faulty table: a label for the failure output, the whole JSON text, and the pieces the
// message has to contain.
struct BadTable
{
    const char* what;
    std::string text;
    std::vector<std::string> mentions; // the message names these (field, value, problem)
};

// Wraps raw JSON entries, already separated by commas, into a complete table. The music list is
// present even when empty, because a table without it is refused.
std::string Effects(const std::string& entries, const std::string& music = "[]")
{
    return R"({"sfxClips": [)" + entries + R"(], "mainSounds": )" + music + "}";
}
// A good entry that most cases put first. The table is refused without Footsteps, so leaving it
// out would add a second fault; it also moves the bad entry to index 1, which shows that the
// message counts entries properly.
const std::string FOOTSTEPS = R"({"clipName": "Footsteps", "audioClip": "Footsteps"})";

TEST(SoundTableTest, EveryFaultStopsLoadingWithAMessageNamingFileFieldAndValue)
{
    // Each text has one fault, so the message can only be about that. Values are expected as JSON
    // writes them: strings keep their quotes, as in "loud", and numbers stand bare. The text [1,
    // 2] is expected back as [1,2], so the value is printed from the parsed data and not copied
    // from the input.
    const std::vector<BadTable> cases = {
        {"broken JSON", R"({"sfxClips": [)", {"not valid JSON"}},
        {"top level not an object", "[1, 2]", {"[1,2]"}},
        {"unknown top-level field",
         R"({"sfxClips": [)" + FOOTSTEPS + R"(], "mainSounds": [], "music": 1})",
         {"music", "unknown field"}},
        {"unknown entry field",
         Effects(FOOTSTEPS + R"(, {"clipName": "Bip", "audioClip": "Bip", "volume": 0.5})"),
         {"sfxClips[1].volume", "0.5", "unknown field"}},
        {"run-time state is not design data",
         Effects(FOOTSTEPS + R"(, {"clipName": "Bip", "audioClip": "Bip", "isOnDelay": true})"),
         {"sfxClips[1].isOnDelay", "unknown field"}},
        {"wrong type",
         Effects(R"({"clipName": "Footsteps", "audioClip": "Footsteps", "clipVolume": "loud"})"),
         {"sfxClips[0].clipVolume", "\"loud\"", "wrong type"}},
        {"volume above 1",
         Effects(R"({"clipName": "Footsteps", "audioClip": "Footsteps", "clipVolume": 1.5})"),
         {"sfxClips[0].clipVolume", "1.5", "out of range"}},
        {"random range that would stop the sound",
         Effects(R"({"clipName": "Footsteps", "audioClip": "Footsteps", "randomizeRange": 1})"),
         {"sfxClips[0].randomizeRange", "1", "out of range"}},
        {"negative cool-down",
         Effects(R"({"clipName": "Footsteps", "audioClip": "Footsteps", "delayTimer": -0.3})"),
         {"sfxClips[0].delayTimer", "-0.3", "out of range"}},
        {"flag that is not a bool",
         Effects(R"({"clipName": "Footsteps", "audioClip": "Footsteps", "usingDelay": 1})"),
         {"sfxClips[0].usingDelay", "1", "wrong type"}},
        {"unknown recipe",
         Effects(FOOTSTEPS + R"(, {"clipName": "Honk", "audioClip": "Kazoo"})"),
         {"sfxClips[1].audioClip", "\"Kazoo\"", "no sound recipe"}},
        {"entry without a name",
         Effects(FOOTSTEPS + R"(, {"audioClip": "Bip"})"),
         {"sfxClips[1].clipName", "missing"}},
        {"entry that is not an object", Effects(FOOTSTEPS + R"(, "Bip")"), {"sfxClips[1]", "\"Bip\""}},
        {"list that is not a list", R"({"sfxClips": {}, "mainSounds": []})", {"sfxClips", "wrong type"}},
        {"missing music list", R"({"sfxClips": [)" + FOOTSTEPS + "]}", {"mainSounds", "missing"}},
        {"music of an unknown recipe",
         Effects(FOOTSTEPS, R"([{"clipName": "Music-2", "soundClip": "Music-2"}])"),
         {"mainSounds[0].soundClip", "\"Music-2\""}},
        {"music flag of the wrong type",
         Effects(FOOTSTEPS, R"([{"clipName": "Music-1", "soundClip": "Music-1", "loop": "yes"}])"),
         {"mainSounds[0].loop", "\"yes\"", "wrong type"}},
        {"no footsteps", Effects(R"({"clipName": "Bip", "audioClip": "Bip"})"), {"sfxClips", "Footsteps"}},
    };
    for (const BadTable& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string& text = c.text;
        try
        {
            SoundTable::Parse(text, "data/audio/sounds.json", FakeClips());
            // Does not end the test, so the remaining cases still run and one run shows all tables
            // that were wrongly accepted.
            ADD_FAILURE() << "loaded without complaint";
        }
        catch (const std::runtime_error& e)
        {
            // Only errors derived from std::runtime_error get here. The JSON library's own
            // exceptions are not, so Parse has to turn a syntax error into its own error; one that
            // slipped through would fail the test.
            std::string message = e.what();
            EXPECT_NE(message.find("data/audio/sounds.json"), std::string::npos) << message;
            // Looks for each piece anywhere in the message, so its wording and order may change as
            // long as field, value and problem stay in it.
            for (const std::string& part : c.mentions)
                EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
        }
    }
}

} // namespace
} // namespace swirl
