#include "economy/UpgradesController.h"

#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/UpgradeButton.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveBatch.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "world/AudioManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// The card's object name: stable, so the automation and the tests reach a card by upgrade.
const char* CardName(UpgradeType type)
{
    switch (type)
    {
    case UpgradeType::Size:
        return "Size";
    case UpgradeType::Income:
        return "Income";
    case UpgradeType::Speed:
        return "Speed";
    }
    return "Upgrade";
}

/// How long the upgrade's sparkle stays on the player.
constexpr float UPGRADE_VFX_SECONDS = 1.0f;
} // namespace

void UpgradesController::Inspect(nlohmann::json& out) const
{
    nlohmann::json list = nlohmann::json::array();
    for (const Upgradable& u : upgrades)
        list.push_back(
            {{"name", u.name}, {"level", LevelOf(u.type)}, {"max", u.max}, {"price", GetUpgradePrice(u)}});
    out["upgrades"] = std::move(list);
}

void UpgradesController::Start()
{
    // Opened before it first started (the menu can show it in the same frame it was made): then it stays
    // shown, else it waits hidden for the main menu to open it.
    bool openedAlready = built;
    BuildButtons();
    UpdateUpgradeButtons();
    if (!openedAlready)
        GetGameObject().SetActive(false);
}

void UpgradesController::BuildButtons()
{
    if (built)
        return;
    built = true;
    Transform* content = contentTransform.Get();
    if (!content)
        content = &GetTransform();
    Ref<UpgradesController> self = this;
    float first = -0.5f * buttonSpacing * static_cast<float>(upgrades.empty() ? 0 : upgrades.size() - 1);
    for (std::size_t i = 0; i < upgrades.size(); ++i)
    {
        GameObject& card = GetScene().Instantiate(buttonPrefab, CardName(upgrades[i].type),
                                                  content->GetPosition(), std::nullopt, content);
        // A centred row: the cards' own rectangles are placed about their roots.
        card.GetTransform().SetLocalPosition({first + buttonSpacing * static_cast<float>(i), 0, 0});
        UpgradeButton* button = card.GetComponentInChildren<UpgradeButton>(true);
        upgrades[i].button = button;
        if (!button)
        {
            Log::Error(Str("upgrades panel: the card template of \"", upgrades[i].name,
                           "\" has no UpgradeButton; it can't be shown or bought"));
            continue;
        }
        if (Button* click = button->GetGameObject().GetComponent<Button>())
            click->AddListener(
                [self, i]
                {
                    if (UpgradesController* panel = self.Get())
                        panel->UpgradeButtonClicked(i);
                });
    }
}

int UpgradesController::LevelOf(UpgradeType upgradeType)
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    auto index = static_cast<std::size_t>(upgradeType);
    if (!session || index >= session->Upgrades().Levels().size())
        return 1;
    return session->Upgrades().Levels()[index];
}

int UpgradesController::PriceAt(const Upgradable& upgradable, int level)
{
    if (level >= upgradable.max)
        return -1;
    return SaturateToInt(std::int64_t{upgradable.basePrice} +
                         std::int64_t{upgradable.cumulativeIncreasePrice} * (std::int64_t{level} - 1));
}

int UpgradesController::GetUpgradePrice(const Upgradable& upgradable) const
{
    return PriceAt(upgradable, LevelOf(upgradable.type));
}

std::string UpgradesController::EffectText(UpgradeType upgradeType, int level)
{
    switch (upgradeType)
    {
    case UpgradeType::Size:
    {
        // A twentieth of the level, with two decimals: level 3 reads "+0.15%".
        char text[32];
        std::snprintf(text, sizeof text, "+%.2f%%", static_cast<double>(static_cast<float>(level) / 20.0f));
        return text;
    }
    case UpgradeType::Income:
        return Str("+", std::int64_t{level} * 10, "%");
    case UpgradeType::Speed:
        return Str("+", std::int64_t{level} * 20, "%");
    }
    return "";
}

std::string UpgradesController::GetUpgradedValueOf(UpgradeType upgradeType) const
{
    return EffectText(upgradeType, LevelOf(upgradeType));
}

void UpgradesController::UpdateUpgradeButtons()
{
    // Refreshing a panel that hasn't started yet builds it first, so it never shows empty cards.
    BuildButtons();
    int coins = PlayerPreferences::Instance().coins;
    for (const Upgradable& u : upgrades)
    {
        UpgradeButton* button = u.button.Get();
        if (!button)
            continue;
        int price = GetUpgradePrice(u);
        button->UpdateButtonInfo(u.type, price, LevelOf(u.type), GetUpgradedValueOf(u.type), u.icon);
        button->CheckButtonVisual(price != -1 && coins >= price);
    }
}

void UpgradesController::UpgradeButtonClicked(std::size_t index)
{
    if (index >= upgrades.size())
        return;
    const Upgradable& upgradable = upgrades[index];
    UpgradeButton* button = upgradable.button.Get();
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    int price = GetUpgradePrice(upgradable);
    GameplayManager* session = RootManager::gameplayManager.Get();
    // Without a session there is nothing to raise: the purchase is refused like an unaffordable one, so
    // no coins are taken for nothing.
    if (price == -1 || prefs.coins < price || !session)
    {
        if (button)
            button->UpgradeFailedButtonEffect();
        return;
    }
    GUIManager* ui = RootManager::uiManager.Get();
    if (ui)
        ui->Pulse(Color{0, 1, 0, 1}, false, 0.5f, 0.5f);
    if (Transform* player = session->CurrentPlayer().transform.Get())
        session->SpawnVfx("UpgradeVFX", player->GetPosition(), UPGRADE_VFX_SECONDS);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("ShopBought");
    {
        // The coins and the level are one purchase: on disk both or neither, synced before the cards
        // show it.
        SaveBatch purchase(GetScene().Engine().GetPreferences());
        prefs.ConsumeCoin(price);
        session->IncreaseUpgradeLevelOf(upgradable);
        GetScene().Engine().GetPreferences().Flush();
    }
    UpdateUpgradeButtons();
    if (ui)
        ui->UpdateCoinText(prefs.coins);
    if (button)
        button->UpgradeSuccessButtonEffect();
}

} // namespace swirl
