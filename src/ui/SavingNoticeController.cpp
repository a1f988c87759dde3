#include "ui/SavingNoticeController.h"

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
    if (problem != shownProblem)
        Show(problem);
    // Screens opened later are added after it; while it shows, it moves back on top of them.
    Transform& t = GetTransform();
    if (Transform* parent = t.GetParent();
        parent && !shownProblem.empty() && t.GetSiblingIndex() != parent->ChildCount() - 1)
        t.SetAsLastSibling();
}

void SavingNoticeController::Show(const std::string& problem)
{
    shownProblem = problem;
    Label* label = noticeText.Get();
    if (!label)
        return;
    label->GetGameObject().SetActive(!problem.empty());
    if (!problem.empty())
        label->SetText(Str(NOTICE_TEXT, " (", problem, ")"));
}

} // namespace swirl
