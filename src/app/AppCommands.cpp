#include "app/AppCommands.h"

#include "app/Application.h"
#include "app/GameServices.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/automation/SceneInspector.h"
#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"

#include <filesystem>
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

    // {"op":"stats"}: frames drawn, the last frame's draw calls and objects, and how long its simulation
    // step and its drawing took. A headless run draws nothing, so its draw calls are 0; what a window would
    // have needed for the same frame is in "plannedDrawCalls".
    driver.Register("stats", {},
                    [a = &app](AutomationRequest& request)
                    {
                        SceneRenderer* renderer = a->Renderer();
                        nlohmann::json& answer = request.Answer();
                        if (!renderer)
                            request.Fail("this run has no renderer");
                        renderer->Stats().ToJson(answer);
                        bool headless = renderer->Backend().IsHeadless();
                        answer["headless"] = headless;
                        if (headless)
                        {
                            answer["plannedDrawCalls"] = answer["drawCalls"];
                            answer["drawCalls"] = 0;
                        }
                        answer["simulationMs"] = SceneInspector::Round(renderer->Stats().simulationMs);
                        answer["renderMs"] = SceneInspector::Round(renderer->Stats().renderMs);
                    });

    // {"op":"screenshot","file":"x.png"}: saves the last drawn frame as a PNG (the path is relative to the
    // game's working folder); without "file", into the profile folder as F12 does. Headless runs draw
    // nothing and answer with an error.
    driver.Register("screenshot", {"file"},
                    [a = &app](AutomationRequest& request)
                    {
                        SceneRenderer* renderer = a->Renderer();
                        if (!renderer)
                            request.Fail("this run has no renderer");
                        std::string file;
                        if (request.Has("file"))
                        {
                            file = request.RequireString("file");
                            if (file.empty())
                                request.Fail("\"file\" must name a file");
                        }
                        else
                        {
                            std::error_code ec;
                            std::filesystem::create_directories(a->ProfileFolder(), ec);
                            file = a->NextScreenshotPath();
                        }
                        std::string error;
                        if (!renderer->SaveScreenshot(file, error))
                            request.Fail(error);
                        request.Answer()["file"] = file;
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
