/*
 * Turns the JSON sound table into the clip lists an AudioManager plays from. Loading first puts
 * the synthesised clips into the ResourceStore, then parses the text, and each entry's recipe name
 * is swapped for its clip through a lookup callback. Parsing is strict: a wrong type, an
 * out-of-range number, an unknown field or an unknown recipe stops it with a DataError naming the
 * file and field. No partial table is returned, and an AudioManager changes only when a finished
 * table is applied to it.
 */
#include "content/sound/SoundTable.h"

#include "content/data/DataError.h"
#include "content/sound/SoundRecipes.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace swirl
{
namespace
{
using Json = nlohmann::json;

// Being [[noreturn]] lets callers use a value straight after a failed check without an else or a
// dummy return.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& value,
                       const std::string& problem)
{
    throw DataError(file, field, value, problem);
}

// Reads one entry (a JSON object) field by field; whatever no read asked for is an unknown field.
class EntryReader
{
public:
    // Keeps references to the file name and the entry, so both must outlive the reader. The path
    // is moved into the member, which is why the check below reads this->path and not the emptied
    // parameter.
    EntryReader(const std::string& file, std::string path, const Json& entry)
        : file(file), path(std::move(path)), entry(entry)
    {
        if (!entry.is_object())
            Fail(file, this->path, entry.dump(), "wrong type (expected an object of named fields)");
    }

    void Bool(const char* name, bool& out)
    {
        if (const Json* v = Take(name))
        {
            if (!v->is_boolean())
                Fail(file, Path(name), v->dump(), "wrong type (expected true or false)");
            out = v->get<bool>();
        }
    }
    // An absent field leaves out untouched, so the struct's own default stands. Both bounds are
    // allowed: with 0 to 1, a volume of 1 passes and 1.5 fails.
    void Float(const char* name, float& out, float min, float max)
    {
        if (const Json* v = Take(name))
        {
            if (!v->is_number())
                Fail(file, Path(name), v->dump(), "wrong type (expected a number)");
            double d = v->get<double>();
            if (!std::isfinite(d) || d < min || d > max)
                Fail(file, Path(name), v->dump(), Str("out of range (expected ", min, " to ", max, ")"));
            out = static_cast<float>(d);
        }
    }
    /// A required non-empty string.
    std::string Name(const char* name)
    {
        const Json* v = Take(name);
        if (!v)
            Fail(file, Path(name), "", "missing (every entry needs one)");
        if (!v->is_string())
            Fail(file, Path(name), v->dump(), "wrong type (expected a string)");
        auto text = v->get<std::string>();
        if (text.empty())
            Fail(file, Path(name), v->dump(), "must not be empty");
        return text;
    }
    /// A required recipe name, turned into its clip.
    std::shared_ptr<AudioClip> Clip(const char* name, const SoundTable::ClipSource& clips)
    {
        std::string recipe = Name(name);
        auto clip = clips(recipe);
        // A null clip is how the source says it doesn't know the recipe.
        if (!clip)
            Fail(file, Path(name), Json(recipe).dump(), "no sound recipe has this name");
        return clip;
    }
    // Call this after the last read: a field not yet asked for would be reported as unknown.
    void Finish() const
    {
        for (const auto& [key, value] : entry.items())
            if (!seen.count(key))
                Fail(file, Path(key), value.dump(), "unknown field");
    }

private:
    const Json* Take(const std::string& name)
    {
        // Noted before the lookup, so seen holds every name asked for, present or not. The
        // returned pointer points into the entry.
        seen.insert(name);
        auto it = entry.find(name);
        return it == entry.end() ? nullptr : &*it;
    }
    std::string Path(const std::string& name) const { return path + "." + name; }

    const std::string& file;
    std::string path;
    const Json& entry;
    std::set<std::string, std::less<>> seen;
};

// The result refers into root, so root must stay alive while the list is read.
const Json& List(const std::string& file, const Json& root, const char* name)
{
    auto it = root.find(name);
    if (it == root.end())
        Fail(file, name, "", "missing (the table needs this list, even if empty)");
    if (!it->is_array())
        Fail(file, name, it->dump(), "wrong type (expected a list of entries)");
    return *it;
}
} // namespace

SoundTable SoundTable::Parse(std::string_view text, const std::string& file, const ClipSource& clips)
{
    Json root;
    try
    {
        root = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        // The text has no fields to point at yet, so field and value stay empty.
        Fail(file, "", "", Str("not valid JSON (", e.what(), ")"));
    }
    if (!root.is_object())
        Fail(file, "", root.dump(), "the file must hold one object with \"sfxClips\" and \"mainSounds\"");
    for (const auto& [key, value] : root.items())
        if (key != "sfxClips" && key != "mainSounds")
            Fail(file, key, value.dump(), "unknown field");

    SoundTable table;
    const Json& effects = List(file, root, "sfxClips");
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        // The index goes into the error path: a bad volume in the third entry is reported as
        // "sfxClips[2].clipVolume".
        EntryReader r(file, Str("sfxClips[", i, "]"), effects[i]);
        AudioManager::SfxClipsClass e;
        e.clipName = r.Name("clipName");
        e.audioClip = r.Clip("audioClip", clips);
        r.Float("clipVolume", e.clipVolume, 0, 1);
        r.Bool("randomizePitch", e.randomizePitch);
        r.Bool("usingPitch", e.usingPitch);
        // The random pitch stays above zero: 1 - range must still be a speed.
        r.Float("randomizeRange", e.randomizeRange, 0, 0.9f);
        r.Bool("shouldNotSpam", e.shouldNotSpam);
        r.Bool("usingDelay", e.usingDelay);
        r.Float("delayTimer", e.delayTimer, 0, 60);
        r.Finish();
        table.sfxClips.push_back(std::move(e));
    }
    const Json& music = List(file, root, "mainSounds");
    for (std::size_t i = 0; i < music.size(); ++i)
    {
        EntryReader r(file, Str("mainSounds[", i, "]"), music[i]);
        AudioManager::MainSoundsClass m;
        m.clipName = r.Name("clipName");
        m.soundClip = r.Clip("soundClip", clips);
        r.Float("clipVolume", m.clipVolume, 0, 1);
        r.Bool("autoPlay", m.autoPlay);
        r.Bool("loop", m.loop);
        r.Bool("alwaysOn", m.alwaysOn);
        r.Bool("mainMenuOnly", m.mainMenuOnly);
        r.Bool("pitchAffected", m.pitchAffected);
        r.Finish();
        table.mainSounds.push_back(std::move(m));
    }
    // An empty sfxClips list gets past List but fails here, while an empty mainSounds is accepted.
    bool hasFootsteps = false;
    for (const auto& e : table.sfxClips)
        hasFootsteps = hasFootsteps || e.clipName == AudioManager::FOOTSTEPS;
    if (!hasFootsteps)
        Fail(file, "sfxClips", "", "no \"Footsteps\" entry (the footstep source takes its clip and volume)");
    return table;
}

void SoundTable::SynthesizeInto(ResourceStore& store)
{
    for (const std::string& name : SoundRecipes::Names())
        if (!store.HasData(CLIP_FOLDER + name))
            store.RegisterData<AudioClip>(CLIP_FOLDER + name, SoundRecipes::Synthesize(name));
}

SoundTable SoundTable::Load(ResourceStore& store)
{
    if (store.DataRoot().empty())
        store.SetDataRoot(SWIRL_DATA_DIR);
    // Must come before Parse, whose lookup below finds clips only in the store.
    SynthesizeInto(store);
    // The resolved path serves only error messages; the text is loaded by PATH.
    std::filesystem::path resolved = store.ResolveFile(PATH);
    std::string file = resolved.empty() ? std::string(PATH) : resolved.string();
    std::string text = store.LoadText(PATH);
    return Parse(text, file,
                 [&](std::string_view recipe) -> std::shared_ptr<AudioClip>
                 {
                     std::string path = CLIP_FOLDER + std::string(recipe);
                     // Both tests are needed: data in the clip folder that isn't a recipe is
                     // refused, and a null result makes the entry fail.
                     return SoundRecipes::Has(recipe) && store.HasData(path) ? store.GetData<AudioClip>(path)
                                                                             : nullptr;
                 });
}

// Replaces both of the manager's lists with copies, so the table stays intact and can be applied
// again.
void SoundTable::ApplyTo(AudioManager& manager) const
{
    manager.sfxClips = sfxClips;
    manager.mainSounds = mainSounds;
}

} // namespace swirl
