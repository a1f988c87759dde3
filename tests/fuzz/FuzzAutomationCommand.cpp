// Feeds arbitrary script text to the automation driver over a tiny headless scene. Every line must get
// exactly one well-formed answer (or none when blank), and nothing may crash, hang or leak.

#include "platform/automation/AutomationDriver.h"
#include "platform/automation/HeadlessHost.h"
#include "platform/automation/SceneCommands.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace
{
using namespace swirl;

// Title and Coins each carry one, so the scene has component fields to write out through Inspect.
class Label : public Component
{
public:
    explicit Label(std::string text) : text(std::move(text)) {}
    const char* TypeName() const override { return "Label"; }
    void Inspect(nlohmann::json& out) const override
    {
        out["text"] = text;
        // 0.75 is exact in binary, so widening the float to JSON's double adds no stray digits.
        out["alpha"] = 0.75f;
    }
    std::string text;
};

// Moves with the pointer so that pointer commands change what query and hash see.
class Follower : public Behaviour
{
public:
    const char* TypeName() const override { return "Follower"; }
    void Update() override
    {
        const Input& input = GetScene().Engine().GetInput();
        Vector2 p = input.PointerPosition();
        if (input.PointerHeld())
            GetTransform().SetPosition({p.x, p.y, 0});
        // Needs a first child on the object: BuildScene hangs Coins under Panel for this, and each
        // press flips Coins between active and inactive.
        if (input.PointerPressed())
            GetGameObject().GetTransform().GetChild(0)->GetGameObject().SetActive(
                !GetGameObject().GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    }
};

// Adds to whatever the scene already holds, so restart must reset the scene before calling this
// again.
void BuildScene(Scene& scene)
{
    GameObject& canvas = scene.CreateGameObject("Canvas");
    scene.CreateGameObject("Title", &canvas.GetTransform()).AddComponent<Label>("Swirl");
    GameObject& panel = scene.CreateGameObject("Panel", &canvas.GetTransform());
    panel.AddComponent<Follower>();
    scene.CreateGameObject("Coins", &panel.GetTransform()).AddComponent<Label>("0");
}

bool IsAnswer(const std::string& line)
{
    // The false turns exceptions off: text that is not JSON gives a discarded value, which the
    // is_object test then rejects.
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
        return false;
    // A failure must say why: {"ok":true} passes alone, while {"ok":false} needs a string "error"
    // beside it.
    return answer["ok"].get<bool>() || (answer.contains("error") && answer["error"].is_string());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HeadlessHost host;
    AutomationDriver driver(host);
    driver.SetFrameLimit(40);
    RegisterSceneCommands(driver);
    host.AddInputSource(driver.Pointer());
    BuildScene(host.GetScene());

    // Stand-ins for the application's commands that keep everything in memory.
    std::map<std::string, nlohmann::json> prefs;
    // The map keeps its keys sorted, so the order in which preferences were set does not show.
    driver.AddStateSource("prefs", [&] { return nlohmann::json(prefs); });
    driver.Register("prefs", {}, [&](AutomationRequest& r) { r.Answer()["prefs"] = prefs; });
    driver.Register("setpref", {"key", "int", "string"},
                    [&](AutomationRequest& r)
                    {
                        std::string key = r.RequireString("key");
                        // "int" wins when both are given, and its bounds are those of a signed
                        // 32-bit number. With neither, RequireString is left to deal with the
                        // missing value.
                        if (r.Has("int"))
                            prefs[key] = r.RequireInt("int", -2147483648LL, 2147483647LL);
                        else
                            prefs[key] = r.RequireString("string");
                    });
    driver.Register("restart", {},
                    [&](AutomationRequest&)
                    {
                        // Pointer and input are cleared before rebuilding, so a press made before
                        // the restart cannot reach the new Follower.
                        host.ResetScene();
                        driver.Pointer().Clear();
                        host.GetScene().Engine().GetInput().Reset();
                        BuildScene(host.GetScene());
                    });

    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each pass drops at least one character, so the loop ends even without a quit.
    while (!text.empty() && !host.QuitRequested())
    {
        std::size_t nl = text.find('\n');
        // With no newline left, npos makes substr take the whole rest. "a\n\nb" gives "a", "" and
        // "b"; a final newline adds no extra blank line.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // A newline inside an answer would make it read as two, so it traps even if the JSON is
        // well formed.
        if (auto answer = driver.ExecuteLine(line))
            if (answer->find('\n') != std::string::npos || !IsAnswer(*answer))
                __builtin_trap();
    }
    return 0;
}
