#include "economy/UpgradeButton.h"

#include "core/GameTexts.h"
#include "core/LocalizedText.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/UpgradesController.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "world/AudioManager.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};

// Lands every running animation of a widget on its end first, so a second purchase in a row starts
// from the card's resting look instead of piling onto a half-played effect.
void Settle(const Component* target)
{
    if (target)
        target->GetScene().Tweens().KillByTarget(target, true);
}

// Scales a transform back to `end` from a bigger `from`: the card's "pop" on a purchase.
void PopScale(Transform* t, float from, float end, float duration)
{
    if (!t)
        return;
    Settle(t);
    TransformTweens::Scale(*t, end, duration).From(Vector3{from, from, from});
}

Transform* TransformOf(const Ref<Label>& label)
{
    Label* l = label.Get();
    return l ? &l->GetTransform() : nullptr;
}
} // namespace

void UpgradeButton::Inspect(nlohmann::json& out) const
{
    out["upgradeType"] = static_cast<int>(upgradeType);
    const UiImage* price = priceButtonImage.Get();
    const UpgradesController* panel = GetGameObject().GetComponentInParent<UpgradesController>();
    out["affordable"] = price && panel && price->GetSprite() && price->GetSprite() == panel->activeSprite;
}

void UpgradeButton::Awake()
{
    // The price button is the price label's parent; its picture tells whether the player can pay.
    if (Label* price = priceText.Get())
        if (Transform* parent = price->GetTransform().GetParent())
            priceButtonImage = parent->GetGameObject().GetComponent<UiImage>();
}

std::string_view UpgradeButton::NameKey(UpgradeType type)
{
    switch (type)
    {
    case UpgradeType::Income:
        return TextKeys::UPGRADE_INCOME;
    case UpgradeType::Speed:
        return TextKeys::UPGRADE_SPEED;
    case UpgradeType::Size:
    default:
        return TextKeys::UPGRADE_SIZE;
    }
}

void UpgradeButton::UpdateButtonInfo(UpgradeType type, int price, int level, const std::string& effect,
                                     const std::shared_ptr<const Sprite>& icon)
{
    // The card names its upgrade in the language shown, whatever the design data calls it.
    upgradeType = type;
    if (UiImage* image = buttonIcon.Get())
        image->SetSprite(icon);
    if (Label* label = upgradeText.Get())
        LocalizedText::Show(*label, NameKey(upgradeType));
    if (Label* label = progressText.Get())
        label->SetText(effect);
    if (Label* label = priceText.Get())
    {
        // -1: the upgrade can't go higher.
        if (price == -1)
            LocalizedText::Show(*label, TextKeys::UPGRADE_MAX);
        else
            LocalizedText::Plain(*label, GameTexts::For(GetScene()).Number(price));
    }
    if (Label* label = levelText.Get())
        LocalizedText::Show(*label, TextKeys::UPGRADE_LEVEL, {std::to_string(level)});
}

void UpgradeButton::CheckButtonVisual(bool active)
{
    const UpgradesController* panel = GetGameObject().GetComponentInParent<UpgradesController>();
    if (Label* title = upgradeText.Get())
        title->SetAlpha(active ? 1.0f : 0.65f);
    if (UiImage* image = arrow.Get())
        image->SetColor(active ? greenArrow : Color::White());
    if (UiImage* image = priceButtonImage.Get(); image && panel)
        image->SetSprite(active ? panel->activeSprite : panel->disabledSprite);
}

void UpgradeButton::PopText(const std::string& text, bool isError)
{
    Label* label = popText.Get();
    if (!label)
        return;
    label->SetText(text);
    Settle(label);
    // The tint and the fade share the label's colour: the tint leaves the alpha to the fade.
    Ref<Label> ref = label;
    Tween::To(
        GetScene().Tweens(), [ref] { return ref.Get() ? ref.Get()->GetColor() : Color::White(); },
        [ref](Color c)
        {
            if (Label* l = ref.Get())
            {
                c.a = l->GetAlpha();
                l->SetColor(c);
            }
        },
        Color::White(), 0.25f)
        .From(isError ? RED : Color::White())
        .SetTarget(label);
    PopScale(&label->GetTransform(), 0.85f, 0.78f, 0.35f);
    UiTweens::Fade(*label, 0, 1).From(1.0f);
}

void UpgradeButton::UpgradeFailedButtonEffect()
{
    // A refused purchase: the player hasn't got the coins (or the upgrade is at its top).
    PopText(GameTexts::For(GetScene()).Get(TextKeys::NOT_ENOUGH_COINS), true);
    Settle(&GetTransform());
    TransformTweens::ShakeRotation(GetTransform(), 0.15f, 10, 2, 15, true);
    if (UiImage* bg = bgColor.Get())
    {
        Settle(bg);
        UiTweens::Color(*bg, Color::White(), 0.2f).From(RED);
    }
    PlaySfx("Error");
}

void UpgradeButton::UpgradeSuccessButtonEffect()
{
    PopText("", false);
    PopScale(TransformOf(progressText), 1.2f, 0.95f, 0.2f);
    PopScale(TransformOf(priceText), 1.25f, 1, 0.2f);
    PopScale(TransformOf(levelText), 1.1f, 1, 0.2f);
    PopScale(&GetTransform(), 1.1f, 1, 0.2f);
    if (UiImage* bg = bgColor.Get())
    {
        Settle(bg);
        UiTweens::Color(*bg, Color::White(), 0.2f).From(GREEN);
    }
    PlaySfx("Upgraded");
}

void UpgradeButton::PlaySfx(const std::string& name) const
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx(name);
}

} // namespace swirl
