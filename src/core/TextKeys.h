#pragma once

#include <string_view>

// The keys of the game's string table (data/text/strings.json). Code names a shown text only through
// these, so a key the table lacks is found when the table loads, not when a screen first shows it.
namespace swirl::TextKeys
{

// Main menu.
inline constexpr std::string_view TAP_TO_PLAY = "menu.tapToPlay";
inline constexpr std::string_view DRAG_TO_MOVE = "menu.dragToMove";
inline constexpr std::string_view SHOP_BUTTON = "menu.shop";
inline constexpr std::string_view NAME_PLACEHOLDER = "menu.namePlaceholder";
inline constexpr std::string_view RESET = "menu.reset";
/// The name of a player who never gave one, on the tag and the leaderboard.
inline constexpr std::string_view UNNAMED_PLAYER = "menu.unnamedPlayer";
// Heads-up display and world hints.
inline constexpr std::string_view ENERGY = "hud.energy";
inline constexpr std::string_view ENERGY_EMPTY = "hud.energyEmpty";
/// {0}: the Size a wall needs.
inline constexpr std::string_view SIZE_NEEDED = "hud.sizeNeeded";
// Upgrade cards.
inline constexpr std::string_view UPGRADE_SIZE = "upgrade.size";
inline constexpr std::string_view UPGRADE_INCOME = "upgrade.income";
inline constexpr std::string_view UPGRADE_SPEED = "upgrade.speed";
/// {0}: the upgrade's level.
inline constexpr std::string_view UPGRADE_LEVEL = "upgrade.level";
inline constexpr std::string_view UPGRADE_MAX = "upgrade.max";
inline constexpr std::string_view NOT_ENOUGH_COINS = "upgrade.notEnoughCoins";
// Settings panel.
inline constexpr std::string_view SETTINGS_TITLE = "settings.title";
inline constexpr std::string_view SETTINGS_MUSIC = "settings.music";
inline constexpr std::string_view SETTINGS_SOUND = "settings.sound";
inline constexpr std::string_view SETTINGS_VIBRATION = "settings.vibration";
inline constexpr std::string_view SETTINGS_LANGUAGE = "settings.language";
inline constexpr std::string_view SETTINGS_NAME = "settings.name";
inline constexpr std::string_view SWITCH_ON = "settings.on";
inline constexpr std::string_view SWITCH_OFF = "settings.off";
inline constexpr std::string_view PRIVACY_POLICY = "settings.privacyPolicy";
inline constexpr std::string_view DONE = "settings.done";
/// The language's own name ("English", "中文"), shown on the language switch.
inline constexpr std::string_view LANGUAGE_NAME = "language.name";
// Shop.
inline constexpr std::string_view SHOP_TITLE = "shop.title";
inline constexpr std::string_view SHOP_HATS = "shop.hats";
inline constexpr std::string_view SHOP_SKINS = "shop.skins";
inline constexpr std::string_view SHOP_USING = "shop.using";
inline constexpr std::string_view SHOP_OWNED = "shop.owned";
inline constexpr std::string_view SHOP_WATCH = "shop.watch";
/// On the cell of a rewarded item not yet won, instead of a price: it is a prize, not for sale.
inline constexpr std::string_view SHOP_REWARD = "shop.reward";
inline constexpr std::string_view SHOP_UNKNOWN_ITEM = "shop.unknownItem";
// Confirmation pop-up.
inline constexpr std::string_view POPUP_UNLOCK = "popup.unlock";
inline constexpr std::string_view POPUP_NEW_ITEM = "popup.newItem";
inline constexpr std::string_view POPUP_SPEND_COINS = "popup.spendCoins";
inline constexpr std::string_view POPUP_YES = "popup.yes";
inline constexpr std::string_view POPUP_NO = "popup.no";
// Level transition.
inline constexpr std::string_view TRANSITION_HEADER = "transition.header";
inline constexpr std::string_view TRANSITION_MIDDLE = "transition.middle";
// Result screens.
inline constexpr std::string_view SUCCESS_TITLE = "result.successTitle";
inline constexpr std::string_view FAIL_TITLE = "result.failTitle";
/// {0}: the share of players beaten, in percent.
inline constexpr std::string_view YOU_BEAT = "result.youBeat";
inline constexpr std::string_view SKIP_LEVEL = "result.skipLevel";
inline constexpr std::string_view TRY_AGAIN = "result.tryAgain";
inline constexpr std::string_view NO_THANKS = "result.noThanks";
inline constexpr std::string_view CLAIM = "result.claim";
/// {0}: the unlock fill in percent.
inline constexpr std::string_view FILL_PERCENT = "result.fillPercent";
// The notice shown while progress is not reaching the disk.
/// {0}: why, one of the reasons below.
inline constexpr std::string_view SAVING_STOPPED = "saving.stopped";
inline constexpr std::string_view SAVING_DISK_FULL = "saving.diskFull";
inline constexpr std::string_view SAVING_READ_ONLY = "saving.readOnly";
inline constexpr std::string_view SAVING_FOLDER_MISSING = "saving.folderMissing";
inline constexpr std::string_view SAVING_LOCKED = "saving.locked";
inline constexpr std::string_view SAVING_REFUSED = "saving.refused";
// Numbers.
/// Put between groups of three digits ("4,685").
inline constexpr std::string_view DIGIT_GROUP_SEPARATOR = "number.groupSeparator";

/// The names of the catalogue's items are "item.hat.<uid>" and "item.skin.<uid>": the table may hold
/// them beside the keys below, and the catalogue checks that each of its items has one.
inline constexpr std::string_view ITEM_NAME_PREFIX = "item.";

/// Every key above: the table must give each of them in every language.
inline constexpr std::string_view ALL[] = {
    TAP_TO_PLAY,
    UNNAMED_PLAYER,
    DRAG_TO_MOVE,
    SHOP_BUTTON,
    NAME_PLACEHOLDER,
    RESET,
    ENERGY,
    ENERGY_EMPTY,
    SIZE_NEEDED,
    UPGRADE_SIZE,
    UPGRADE_INCOME,
    UPGRADE_SPEED,
    UPGRADE_LEVEL,
    UPGRADE_MAX,
    NOT_ENOUGH_COINS,
    SETTINGS_TITLE,
    SETTINGS_MUSIC,
    SETTINGS_SOUND,
    SETTINGS_VIBRATION,
    SETTINGS_LANGUAGE,
    SETTINGS_NAME,
    SWITCH_ON,
    SWITCH_OFF,
    PRIVACY_POLICY,
    DONE,
    LANGUAGE_NAME,
    SHOP_TITLE,
    SHOP_HATS,
    SHOP_SKINS,
    SHOP_USING,
    SHOP_OWNED,
    SHOP_WATCH,
    SHOP_REWARD,
    SHOP_UNKNOWN_ITEM,
    POPUP_UNLOCK,
    POPUP_NEW_ITEM,
    POPUP_SPEND_COINS,
    POPUP_YES,
    POPUP_NO,
    TRANSITION_HEADER,
    TRANSITION_MIDDLE,
    SUCCESS_TITLE,
    FAIL_TITLE,
    YOU_BEAT,
    SKIP_LEVEL,
    TRY_AGAIN,
    NO_THANKS,
    CLAIM,
    FILL_PERCENT,
    SAVING_STOPPED,
    SAVING_DISK_FULL,
    SAVING_READ_ONLY,
    SAVING_FOLDER_MISSING,
    SAVING_LOCKED,
    SAVING_REFUSED,
    DIGIT_GROUP_SEPARATOR,
};

} // namespace swirl::TextKeys
