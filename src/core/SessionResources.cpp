#include "core/SessionResources.h"

#include "core/ResourceLoader.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace swirl
{

std::vector<SessionResources::ResourceEntry> SessionResources::ResourceTable(const GameSettings& s)
{
    std::vector<ResourceEntry> table;
    auto prefab = [&](const char* key, const char* path) {
        table.push_back({ResourceEntry::Prefab, key, path});
    };
    if (s.UsingRadialProgress)
        prefab("RadialProgress", "Mats-Shader/RadialProgress/RadialProgress");
    if (s.UsingPlayerNames || s.UsingEnemyNames)
        prefab("NameController", "Prefabs/Player/PlayerAssets/NameController");
    if (s.UsingEnemies)
    {
        prefab("Enemy", "Prefabs/Enemy/Enemy");
        for (const char* kind : {"DefaultEnemy", "FasterEnemy", "GiantEnemy"})
            table.push_back(
                {ResourceEntry::EnemySetting, kind, Str("Prefabs/Enemy/EnemyAssets/Settings/", kind)});
    }
    if (s.UsingUpgrades)
        prefab("UpgradesController", "Prefabs/UI/Upgrades/Upgrades");
    if (s.UsingLeaderboard)
        prefab("Leaderboard", "Prefabs/UI/Leaderboard/Leaderboard");
    if (s.UsingPointerArrow)
        prefab("PointerArrowPanel", "Prefabs/UI/PointerArrow/PointerArrowsPanel");
    if (s.UsingHPBars)
        prefab("HpBar", "Prefabs/NewHpBar/HealthBar");
    for (const char* key : {"UpgradeVFX", "DustPoof", "SuckedVfx", "HoleExplode"})
        table.push_back({ResourceEntry::Vfx, key, Str("vfx/", key)});
    prefab("TrailVfx", "vfx/TrailVfx");
    prefab("DamageZone", "Prefabs/Entities/DangerZone/DangerZone");
    prefab("FloatingText", "Prefabs/UtilPrefabs/FloatingText");
    prefab("Player", "Prefabs/Player/Player");
    prefab("fPrefab", "Prefabs/Player/PlayerAssets/fPrefab");
    return table;
}

void SessionResources::CheckResources(const ResourceStore& store, const GameSettings& settings)
{
    for (const ResourceEntry& entry : ResourceTable(settings))
    {
        if (entry.kind == ResourceEntry::EnemySetting)
            ResourceLoader::LoadEnemySetting(store, entry.path);
        else
            ResourceLoader::LoadPrefab(store, entry.path);
    }
}

void SessionResources::LoadResources(const ResourceStore& store, const GameSettings& s)
{
    for (const ResourceEntry& entry : ResourceTable(s))
    {
        switch (entry.kind)
        {
        case ResourceEntry::Prefab:
            prefabs[entry.key] = ResourceLoader::LoadPrefab(store, entry.path);
            // The flag icons come with the name tags.
            if (entry.key == "NameController")
                flagIcons = ResourceLoader::LoadFlagIcons(store);
            break;
        case ResourceEntry::Vfx:
            vfxs[entry.key] = ResourceLoader::LoadPrefab(store, entry.path);
            break;
        case ResourceEntry::EnemySetting:
            enemySettings[entry.key] = ResourceLoader::LoadEnemySetting(store, entry.path);
            break;
        }
    }
}

const TemplateBuilder& SessionResources::Prefab(const std::string& key) const
{
    auto it = prefabs.find(key);
    if (it == prefabs.end())
        throw std::out_of_range(Str("session template \"", key, "\" was not loaded"));
    return it->second;
}

} // namespace swirl
