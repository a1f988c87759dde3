#pragma once

#include "core/Language.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace swirl
{

class GameTexts;

class Label;

// Tells the player, in a small line at the top of the screen, that progress is not being saved (a full
// disk, a read-only profile...), for as long as that lasts: a phone has no terminal to read the log on.
// It sits on the canvas root and stays drawn above every screen the interface opens.
class SavingNoticeController : public Behaviour
{
public:
    /// The store's reason in the language shown (the store words it in English).
    static std::string ReasonText(const GameTexts& texts, const std::string& problem);

    const char* TypeName() const override { return "SavingNoticeController"; }
    void Start() override;
    void LateUpdate() override;

    /// The label, off while saving works; set at design time.
    Ref<Label> noticeText;

private:
    void Show(const std::string& problem);

    std::string shownProblem;
    /// The language the notice was written in: a switch writes it again.
    Language shownLanguage = Language::English;
};

} // namespace swirl
