#pragma once

#include "app/Backends.h"
#include "app/LaunchOptions.h"
#include "platform/automation/AutomationHost.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class StatsOverlay;
class AutoPilot;

class AutomationDriver;
class EngineContext;
class InputSource;
class Scene;

// One run of the game: start-up (random seed, screen, saved data, data folder, the scene), the frame loop
// or the automation script, and shut-down. Every frame is: input, scene step, drawing (skipped headless).
class Application : public AutomationHost
{
public:
    static constexpr float HEADLESS_FRAME_DELTA = 1.0f / 60.0f;

    explicit Application(LaunchOptions options);
    /// With devices chosen by the caller instead of by the launch options (tests use a fake window).
    Application(LaunchOptions options, Backends devices);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The whole program: parses the flags and runs; returns the exit status (2 for a bad command line,
    /// 1 for a configuration fault).
    static int Main(int argc, char** argv);
    /// SIGINT and SIGTERM end the run cleanly at the end of the current frame (saved data flushed).
    static void InstallSignalHandlers();

    /// Runs the launch to its end; `scriptInput` is read when the script is "-". Returns the exit status.
    int Run(std::istream& scriptInput, std::ostream& out, std::ostream& err);
    /// The start of a launch (Run does it too), for a caller that runs the frame loop itself (a browser's
    /// main-loop callback): devices, saved data, the scene. The exit status when start-up failed.
    std::optional<int> Begin(std::ostream& err);
    /// One turn of the frame loop, the same for the native loop and the browser's: one frame unless the
    /// run is over. False once it is over.
    bool FrameLoopStep();
    /// The end of a launch that Begin started: saved data flushed, scene gone. Returns the exit status.
    int Finish();
    /// The automation commands for a launch without a script (the page reads the game through them);
    /// made on first use.
    AutomationDriver& CommandDriver();

    /// Tears the scene down and starts it again as a new launch would, on the same saved data.
    /// Throws when the scene can't be built (a configuration fault).
    void Restart();

    /// Where --autoplay writes its lines (standard output unless set before Begin).
    void SetPilotOutput(std::ostream& out) { pilotOut = &out; }

    const LaunchOptions& Options() const { return options; }
    std::uint64_t Seed() const { return seed; }
    bool HasScene() const { return scene != nullptr; }
    AutomationDriver* Driver() const { return driver.get(); }
    /// The scene renderer (also headless, over the null backend); for commands such as stats and screenshot.
    SceneRenderer* Renderer() const { return backends.renderer.get(); }
    /// The folder of the saved data, where F12 puts its screenshots.
    const std::filesystem::path& ProfileFolder() const { return profileFolder; }
    /// The first free "swirl-<n>.png" in the profile folder.
    std::string NextScreenshotPath() const;
    /// F12: saves the last drawn frame into the profile folder; logs the path, or why it could not.
    void SaveScreenshot();

    // AutomationHost
    Scene& GetScene() override { return *scene; }
    /// The engine's services every scene of this run is built on.
    EngineContext& Engine() const { return *engine; }
    void StepFrame() override { RunFrame(true); }
    void StepUndrawnFrame() override { RunFrame(false); }
    float FrameDelta() const override { return HEADLESS_FRAME_DELTA; }
    bool QuitRequested() const override;
    void RequestQuit(int exitStatus) override;

private:
    /// One frame: input, scene step, and (with `draw`) the picture drawn and presented.
    void RunFrame(bool draw);
    void StartUp();
    void MakeDriver();
    /// --autoplay: puts the pilot among the input sources.
    void MakePilot();
    void BuildScene();
    void ShutDown();
    int RunFrameLoop();
    int RunScript(std::istream& in, std::ostream& out);
    float NextFrameDelta();

    LaunchOptions options;
    std::uint64_t seed = 0;
    // The engine's services outlive the backends (the window keeps the screen up to date) and every
    // scene built on them, across restarts.
    std::unique_ptr<EngineContext> engine;
    Backends backends;
    bool backendsGiven = false;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AutomationDriver> driver;
    std::unique_ptr<StatsOverlay> statsOverlay;
    /// --autoplay: the pilot at the pointer, and where its lines go.
    std::unique_ptr<AutoPilot> pilot;
    std::ostream* pilotOut = nullptr;
    std::vector<InputSource*> inputSources;
    std::filesystem::path profileFolder;
    std::uint64_t framesRun = 0;
    double lastFrameTime = -1;
    bool savedDataOpen = false;
    /// What the window was last told about waiting for the display.
    bool windowVSync = true;
};

} // namespace swirl
