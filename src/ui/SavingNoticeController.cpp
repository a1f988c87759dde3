/*
 * Polls the preference store for its saving problem and mirrors it in one label. LateUpdate
 * compares the store's message and the current language with the pair last shown, and Show
 * rewrites the label only when one of them differs. An empty message means saving works and hides
 * the label.
 */
#include "ui/SavingNoticeController.h"

#include "core/GameTexts.h"
#include "core/TextKeys.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"

namespace swirl
{

void SavingNoticeController::Start()
{
    if (Label* label = noticeText.Get())
        label->GetGameObject().SetActive(false);
    Show(GetScene().Engine().GetPreferences().SavingProblem());
}

void SavingNoticeController::LateUpdate()
{
    const std::string& problem = GetScene().Engine().GetPreferences().SavingProblem();
    if (problem != shownProblem || GameTexts::For(GetScene()).Current() != shownLanguage)
        Show(problem);
    // Screens opened later are added after it; while it shows, it moves back on top of them.
    Transform& t = GetTransform();
    // The index test avoids reordering the siblings on frames when the notice is already last.
    if (Transform* parent = t.GetParent();
        parent && !shownProblem.empty() && t.GetSiblingIndex() != parent->ChildCount() - 1)
        t.SetAsLastSibling();
}

std::string SavingNoticeController::ReasonText(const GameTexts& texts, const std::string& problem)
{
    struct Known
    {
        std::string_view store;
        std::string_view key;
    };
    // Matched by exact comparison, so these strings must stay word for word those of the store.
    static constexpr Known KNOWN[] = {
        {"the disk is full", TextKeys::SAVING_DISK_FULL},
        {"the profile is read-only", TextKeys::SAVING_READ_ONLY},
        {"the profile folder is missing", TextKeys::SAVING_FOLDER_MISSING},
        {"another program holds the saved data locked", TextKeys::SAVING_LOCKED},
    };
    for (const Known& known : KNOWN)
        if (problem == known.store)
            return texts.Get(known.key);
    // Any other refusal carries the system's own words in brackets, which stay as they are.
    constexpr std::string_view REFUSED = "the disk refused the write";
    // A match at position 0 means "starts with". "the disk refused the write (code 5)" becomes the
    // translated sentence followed by " (code 5)".
    if (problem.rfind(REFUSED, 0) == 0)
        return texts.Get(TextKeys::SAVING_REFUSED) + problem.substr(REFUSED.size());
    return problem;
}

void SavingNoticeController::Show(const std::string& problem)
{
    // The message and language are recorded before the label check; without a label, LateUpdate
    // would otherwise call this again every frame.
    shownProblem = problem;
    const GameTexts& texts = GameTexts::For(GetScene());
    shownLanguage = texts.Current();
    Label* label = noticeText.Get();
    if (!label)
        return;
    label->GetGameObject().SetActive(!problem.empty());
    if (!problem.empty())
        label->SetText(texts.Format(TextKeys::SAVING_STOPPED, {ReasonText(texts, problem)}));
}

} // namespace swirl
