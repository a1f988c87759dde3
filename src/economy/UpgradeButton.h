#pragma once

#include "economy/UpgradeType.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

namespace swirl
{

class Label;
class UiImage;
struct Sprite;

// One card of the upgrades panel: the upgrade's icon, title, level and effect, a price button that
// reads whether the player can afford it, and the feedback of a purchase (a green bounce) or of a
// refused one (a red shake with "钱不够"). The panel fills and clicks it; the card only shows.
class UpgradeButton : public Behaviour
{
public:
    const char* TypeName() const override { return "UpgradeButton"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    Ref<Label> upgradeText, priceText, levelText, popText, progressText;
    Ref<UiImage> bgColor, arrow;
    /// Which upgrade the card was made for in the template; the panel decides what it shows.
    UpgradeType upgradeType = UpgradeType::Size;
    Ref<UiImage> buttonIcon;
    /// The background of the price button: the image on the price label's parent, found on creation.
    Ref<UiImage> priceButtonImage;
    /// The arrow's colour while the upgrade is affordable.
    Color greenArrow{0.7f, 0.925f, 0.39f, 1};

    /// Fills the labels; a price of -1 reads "MAX".
    void UpdateButtonInfo(const std::string& name, int price, int level, const std::string& effect,
                          const std::shared_ptr<const Sprite>& icon);
    /// Affordable: full title, green arrow, the panel's active price sprite; else faded, white, disabled.
    void CheckButtonVisual(bool active);
    void UpgradeSuccessButtonEffect();
    void UpgradeFailedButtonEffect();
    std::string GetPopText() const { return ""; }

    /// The level label's text for a level: the number bounces.
    static std::string LevelText(int level);
    /// The price label's text: the price, or "MAX" once the upgrade can't go higher (-1).
    static std::string PriceText(int price);

private:
    void PopText(const std::string& text, bool isError);
    void PlaySfx(const std::string& name) const;
};

} // namespace swirl
