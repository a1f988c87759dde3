#pragma once

#include "world/AudioManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

// The designer's sound table (data/audio/sounds.json): the effects and music tracks the AudioManager
// plays, each naming the synthesis recipe of its clip. Validated when loaded: an unknown field, a value of
// the wrong type or out of range, an unknown recipe or a missing "Footsteps" entry stops start-up with a
// message naming the file, the field and the value.
class SoundTable
{
public:
    /// Resource path of the table under the data folder.
    static constexpr const char* PATH = "audio/sounds";
    /// Resource-store folder the synthesised clips are kept under ("Sounds/Button").
    static constexpr const char* CLIP_FOLDER = "Sounds/";

    /// Finds the clip of a recipe name; null when there is no such recipe.
    using ClipSource = std::function<std::shared_ptr<AudioClip>(std::string_view recipe)>;

    /// Parses and checks the table's text; `file` names it in messages.
    static SoundTable Parse(std::string_view text, const std::string& file, const ClipSource& clips);
    /// Reads the table from the store's data folder. The game's sounds are synthesised the first time and
    /// kept in the store, so a relaunch reuses them.
    static SoundTable Load(ResourceStore& store);
    /// Synthesises every recipe not yet in the store and registers it under CLIP_FOLDER.
    static void SynthesizeInto(ResourceStore& store);

    /// Hands the tables to a manager before its creation step runs.
    void ApplyTo(AudioManager& manager) const;

    std::vector<AudioManager::SfxClipsClass> sfxClips;
    std::vector<AudioManager::MainSoundsClass> mainSounds;
};

} // namespace swirl
