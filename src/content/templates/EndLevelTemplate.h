#pragma once

namespace swirl
{

class GameObject;
class ResourceStore;

/// The resource path of the end-of-level screen's template.
inline constexpr const char* END_LEVEL_UI_TEMPLATE = "Prefabs/UI/EndLevel/EndLevelUI";

/// Builds the end-of-level screen under `root`: the dim, the title and face, the share of players
/// beaten, the unlock item's picture, the multiplier arc with its arrow, and the footer with the choices,
/// all wired into an EndLevelUIController on `root`. Stable names for the choices (under
/// "UIContainer/Footer"): "RewardedButton" (collect multiplied / retry / claim),
/// "ContinueSlot/ContinueButton" (the plain collect), "RetryButton" (the plain retry),
/// "FillNoThanksSlot/NoThanksButton" (give the item up).
void BuildEndLevelUI(GameObject& root);

/// Registers END_LEVEL_UI_TEMPLATE and the screen's sprites.
void RegisterEndLevelTemplate(ResourceStore& store);

} // namespace swirl
