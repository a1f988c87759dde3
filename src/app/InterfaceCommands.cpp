#include "app/InterfaceCommands.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/automation/AutomationHost.h"
#include "platform/automation/AutomationRequest.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIManager.h"
#include "ui/PagedGrid.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void AddInterfaceState(nlohmann::json& out)
{
    GUIManager* ui = RootManager::uiManager.Get();
    out["uiState"] = ui ? nlohmann::json(UIStateName(ui->ActiveState())) : nlohmann::json();
    out["isTransition"] = ui ? nlohmann::json(ui->IsTransition()) : nlohmann::json();
}

void RegisterInterfaceCommands(AutomationDriver& driver)
{
    AutomationDriver* d = &driver;
    driver.Register("tap", {"path"},
                    [d](AutomationRequest& request)
                    {
                        std::string path = request.RequireString("path");
                        GameObject* target = request.GetScene().Find(path);
                        if (!target)
                            request.Fail(Str("cannot tap \"", path, "\": no object at that path"));
                        RectTransform* rect = RectTransform::Of(*target);
                        // A module's root is a plain transform; tapping it taps the button it carries.
                        if (!rect)
                            if (Button* button = target->GetComponentInChildren<Button>(true))
                                rect = RectTransform::Of(button->GetGameObject());
                        if (!rect)
                            request.Fail(Str("cannot tap \"", path, "\": it is not an interface element"));
                        // A cell on another page of a grid is paged to first, as a player would.
                        if (!target->ActiveInHierarchy())
                            for (Transform* t = target->GetTransform().GetParent(); t; t = t->GetParent())
                                if (PagedGrid* grid = t->GetGameObject().GetComponent<PagedGrid>())
                                {
                                    grid->ShowChild(target->GetTransform());
                                    break;
                                }
                        if (!rect->GetGameObject().ActiveInHierarchy())
                            request.Fail(Str("cannot tap \"", path, "\": it is hidden"));
                        if (d->Pointer().PointerDownAfter(d->Host().GetScene().Engine().GetInput()))
                            request.Fail("cannot tap: the pointer is already down");
                        Rect r = rect->GetScreenRect();
                        // An element still growing in from nothing (or shrunk away) can't be hit: a press
                        // there would land on whatever lies behind it, so say so instead of pressing.
                        if (r.width < 1 || r.height < 1)
                            request.Fail(Str("cannot tap \"", path, "\": it has no area on screen yet (",
                                             r.width, " x ", r.height, " pixels)"));
                        Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                        // The press lands in one frame and the release in the next, as a finger's would.
                        d->Pointer().Queue(ScriptedInput::Action::Down, centre);
                        request.Host().StepFrame();
                        d->Pointer().Queue(ScriptedInput::Action::Up, centre);
                        request.Host().StepFrame();
                        request.Answer()["x"] = centre.x;
                        request.Answer()["y"] = centre.y;
                    });
}

} // namespace swirl
