#pragma once

#include "core/EnemySO.h"
#include "core/GameSettings.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

struct Sprite; // a sprite of the interface's atlas

// Every template, effect and bot setting the gameplay session uses, loaded once from the resource store
// when the session is created; which ones depends on the game settings' feature switches.
class SessionResources
{
public:
    /// One resource the session loads: into prefabs, vfxs or enemySettings, under key, from path.
    struct ResourceEntry
    {
        enum Kind
        {
            Prefab,
            Vfx,
            EnemySetting,
        } kind;
        std::string key;
        std::string path;
    };

    /// Effect templates by key ("UpgradeVFX", "DustPoof", "SuckedVfx", "HoleExplode").
    std::map<std::string, TemplateBuilder> vfxs;
    /// Every flag icon, from the interface's "Canvas/Flags" sprites.
    std::vector<std::shared_ptr<Sprite>> flagIcons;
    /// Object templates by key ("Player", "FloatingText", "DamageZone", ...).
    std::map<std::string, TemplateBuilder> prefabs;
    /// Bot settings by bot kind name.
    std::map<std::string, std::shared_ptr<const EnemySO>> enemySettings;

    /// Loads everything of the table for these settings; a missing resource throws ResourceNotFound.
    void LoadResources(const ResourceStore& store, const GameSettings& settings);
    /// The template loaded under key; one that was not loaded throws std::out_of_range naming the key.
    const TemplateBuilder& Prefab(const std::string& key) const;

    /// What the session loads with these settings, in loading order.
    static std::vector<ResourceEntry> ResourceTable(const GameSettings& settings);
    /// Throws ResourceNotFound for the first resource of the table that is missing, so that the
    /// composition root can stop start-up before the scene is built.
    static void CheckResources(const ResourceStore& store, const GameSettings& settings);
};

} // namespace swirl
