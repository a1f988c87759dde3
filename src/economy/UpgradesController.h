#pragma once

#include "economy/Upgradable.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

class Transform;
struct Sprite;

// The upgrades panel of the main menu: one card per upgrade (Size, Income, Speed) with its price, which
// the player buys with saved coins. The levels themselves belong to the gameplay session, which saves
// them and applies them to the hole; the panel reads them, prices the next level and asks the session to
// raise one. Affordability follows the coin count: the session refreshes the panel on every coin gain.
class UpgradesController : public Behaviour
{
public:
    const char* TypeName() const override { return "UpgradesController"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    /// The template of one card (an UpgradeButton and a Button on its root).
    TemplateBuilder buttonPrefab;
    /// Price-button backgrounds: affordable, and not (or maxed).
    std::shared_ptr<const Sprite> activeSprite, disabledSprite;
    /// Where the cards go.
    Ref<Transform> contentTransform;
    /// The upgrades in display order.
    std::vector<Upgradable> upgrades;
    /// Distance between the centres of neighbouring cards: the cards are laid out in a centred row.
    float buttonSpacing = 0;

    /// Refills every card's texts and affordability from the session's levels and the saved coins.
    void UpdateUpgradeButtons();
    /// The price of the next level, or -1 once the upgrade is at its highest level.
    int GetUpgradePrice(const Upgradable& upgradable) const;
    /// The effect of the current level as the card shows it ("+0.15%", "+40%").
    std::string GetUpgradedValueOf(UpgradeType upgradeType) const;
    /// A click on the card of upgrades[index]: buys the next level when the player can pay for it.
    void UpgradeButtonClicked(std::size_t index);

    /// The price of the level after `level` (-1 at the highest).
    static int PriceAt(const Upgradable& upgradable, int level);
    /// The effect text of an upgrade at a level.
    static std::string EffectText(UpgradeType upgradeType, int level);
    /// The session's level of an upgrade; 1 without a session or before the levels were read.
    static int LevelOf(UpgradeType upgradeType);

private:
    void BuildButtons();
    bool built = false;
};

} // namespace swirl
