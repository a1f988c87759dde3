#pragma once

#include "economy/UpgradeType.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>

namespace swirl
{

class Label;
class UiImage;
struct Sprite;

// One card of the upgrades panel: the upgrade's icon, title, level and effect, a price button that
// reads whether the player can afford it, and the feedback of a purchase (a green bounce) or of a
// refused one (a red shake saying the coins are short). The panel fills and clicks it; the card only shows.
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

    /// Makes the card the one of `type` and fills its labels (the name is the string table's); a price
    /// of -1 reads "MAX".
    void UpdateButtonInfo(UpgradeType type, int price, int level, const std::string& effect,
                          const std::shared_ptr<const Sprite>& icon);
    /// Affordable: full title, green arrow, the panel's active price sprite; else faded, white, disabled.
    void CheckButtonVisual(bool active);
    void UpgradeSuccessButtonEffect();
    void UpgradeFailedButtonEffect();
    std::string GetPopText() const { return ""; }

    /// The string table's key of an upgrade's name on its card.
    static std::string_view NameKey(UpgradeType type);

private:
    void PopText(const std::string& text, bool isError);
    void PlaySfx(const std::string& name) const;
};

} // namespace swirl
