#pragma once

#include <memory>

namespace swirl
{

class CameraRegistry;
class DemolitionFeed;
class DisplayRequest;
class GlyphTextures;
class Input;
class PreferenceStore;
class Random;
class ResourceStore;
class Screen;
class SpriteAtlas;
class TextEngine;

// The engine's services for one run of the game: the input and screen the frame sees, the one random
// source, the resource store, the saved-data store, the interface's picture atlas, the text engine and its
// glyph pages, the display request, the enabled cameras and who hears about demolitions. The composition
// root makes one and hands it to every scene it builds (a restart keeps it, so painted pictures and
// loaded data survive); game code reaches it through its scene. A scene made without one owns a fresh
// context of its own, so two scenes never share state by accident.
class EngineContext
{
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The pointer and keys as seen by the current frame.
    Input& GetInput() { return *input; }
    /// The screen the game draws on.
    Screen& GetScreen() { return *screen; }
    /// The game's one random source (seeded by --seed), so the same seed and inputs give the same run.
    Random& GetRandom() { return *random; }
    /// Templates and design-time data by resource path.
    ResourceStore& GetResources() { return *resources; }
    /// The saved values; in memory only until the application opens a profile.
    PreferenceStore& GetPreferences() { return *preferences; }
    /// What the game asks of the display (render resolution, frame cap, vertical sync).
    DisplayRequest& GetDisplay() { return *display; }
    /// The virtual cameras that are enabled, the most recently enabled last.
    CameraRegistry& GetCameras() { return *cameras; }
    /// Who hears about every wall that breaks.
    DemolitionFeed& GetDemolitions() { return *demolitions; }
    /// The pages the interface's pictures are painted into (the resource store's, made on first use).
    SpriteAtlas& GetAtlas();
    /// Fonts, the glyph atlas and text layout (made on first use: finding the system fonts takes a while).
    TextEngine& GetTextEngine();
    /// The text engine's glyph pages as textures (made on first use).
    GlyphTextures& GetGlyphs();

private:
    std::unique_ptr<Input> input;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Random> random;
    std::unique_ptr<ResourceStore> resources;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<DisplayRequest> display;
    std::unique_ptr<CameraRegistry> cameras;
    std::unique_ptr<DemolitionFeed> demolitions;
    std::unique_ptr<TextEngine> textEngine;
    std::unique_ptr<GlyphTextures> glyphs;
};

} // namespace swirl
