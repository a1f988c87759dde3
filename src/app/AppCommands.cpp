#include "app/AppCommands.h"

#include "app/Application.h"
#include "app/GameServices.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Log.h"

#include <limits>

namespace swirl
{

void RegisterAppCommands(AutomationDriver& driver, Application& app)
{
    driver.AddStateSource("prefs", [] { return GameServices::SavedData(); });

    // {"op":"prefs"}: every saved key with its value.
    driver.Register("prefs", {},
                    [](AutomationRequest& request)
                    { request.Answer()["prefs"] = GameServices::SavedData(); });

    // {"op":"setpref","key":K,"int":N} or {"op":"setpref","key":K,"string":S}: answered once the value is
    // on disk, so an acknowledged value survives the process being killed right after.
    driver.Register("setpref", {"key", "int", "string"},
                    [](AutomationRequest& request)
                    {
                        std::string key = request.RequireString("key");
                        if (key.empty())
                            request.Fail("\"key\" must not be empty");
                        bool hasInt = request.Has("int");
                        if (hasInt == request.Has("string"))
                            request.Fail("give exactly one of \"int\" and \"string\"");
                        if (hasInt)
                        {
                            auto value = static_cast<int>(request.RequireInt(
                                "int", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                            GameServices::SaveInt(key, value);
                        }
                        else
                        {
                            GameServices::SaveString(key, request.RequireString("string"));
                        }
                        // The value is always set; whether it would survive the process is the store's call.
                        request.Answer()["persisted"] = GameServices::SavedDataPersistent();
                    });

    // {"op":"restart"}: a new launch on the same saved data. If the scene can't be built again the run
    // ends with the configuration-fault status.
    Application* a = &app;
    driver.Register("restart", {},
                    [a](AutomationRequest& request)
                    {
                        try
                        {
                            a->Restart();
                        }
                        catch (const std::exception& ex)
                        {
                            a->RequestQuit(1);
                            request.Fail(Str("the scene could not be built again: ", ex.what()));
                        }
                    });
}

} // namespace swirl
