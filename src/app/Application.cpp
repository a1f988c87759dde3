#include "app/Application.h"

#include "app/AppCommands.h"
#include "app/AutoPilot.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/InterfaceCommands.h"
#include "app/StatsOverlay.h"
#include "app/WebRunner.h"
#include "demo/DemoScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/automation/SceneCommands.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/input/Input.h"
#include "platform/render/DisplayRequest.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

namespace swirl
{

namespace
{
// The data folder: SWIRL_DATA_DIR from the environment when set; else the installed copy beside the
// program (<prefix>/games/swirl reads <prefix>/share/games/swirl, wherever the package was unpacked); else
// the source tree's, for a game run from its build folder.
std::filesystem::path DataFolder()
{
    if (const char* env = std::getenv("SWIRL_DATA_DIR"); env && *env)
        return env;
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        std::filesystem::path installed = program.parent_path().parent_path() / "share" / "games" / "swirl";
        if (std::filesystem::is_directory(installed, ec))
            return installed;
    }
    return SWIRL_DATA_DIR;
}

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

extern "C" void OnStopSignal(int)
{
    AppLifecycle::RequestQuitFromSignal();
}
} // namespace

Application::Application(LaunchOptions launchOptions)
    : options(std::move(launchOptions)), engine(std::make_unique<EngineContext>())
{
    // Headless and scripted runs repeat by default; a player's launches differ.
    seed = options.seed ? *options.seed : (options.headless || options.script) ? 0 : ClockSeed();
    if (options.statsOverlay)
        statsOverlay = std::make_unique<StatsOverlay>();
}

Application::Application(LaunchOptions launchOptions, Backends devices)
    : Application(std::move(launchOptions))
{
    backends = std::move(devices);
    backendsGiven = true;
}

Application::~Application()
{
    ShutDown();
}

int Application::Main(int argc, char** argv)
{
    ParsedCommandLine parsed;
    try
    {
        parsed = CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    }
    catch (const CommandLineError& ex)
    {
        std::cerr << "swirl: " << ex.what() << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (parsed.action == LaunchAction::Help)
    {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (parsed.action == LaunchAction::Version)
    {
        std::cout << CommandLine::VersionText() << '\n';
        return 0;
    }
    InstallSignalHandlers();
    try
    {
        if (parsed.options.demo)
            return Backends::RunDemo(parsed.options, std::cin, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
        // The fonts shipped in the download stand in for the system fonts a browser lacks.
        setenv("SWIRL_FONT_FILE", "/fonts/swirl-regular.otf", 0);
        setenv("SWIRL_BOLD_FONT_FILE", "/fonts/swirl-bold.otf", 0);
        // In a page the browser runs the frame loop; a script (under Node) runs as it does natively.
        if (!parsed.options.script)
            return WebRunner::Start(std::move(parsed.options));
#endif
        Application app(std::move(parsed.options));
        return app.Run(std::cin, std::cout, std::cerr);
    }
    catch (const std::exception& ex)
    {
        // Only something like running out of memory gets here; it still ends with a message, not a crash.
        std::cerr << "swirl: " << ex.what() << '\n';
        return 1;
    }
}

void Application::InstallSignalHandlers()
{
    // Without SA_RESTART a blocking read of the script returns, so the driver notices at once.
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT) end the run the same way: at the end of the frame,
    // with the saved data written out, instead of dying mid-save.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
    // A script's reader going away shows up as a failed write, which ends the run cleanly.
    std::signal(SIGPIPE, SIG_IGN);
}

int Application::Run(std::istream& scriptInput, std::ostream& out, std::ostream& err)
{
    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (options.script)
    {
        if (*options.script == "-")
        {
            script = &scriptInput;
        }
        else
        {
            // A folder opens like a file and only fails on the first read, so it is told apart first.
            std::error_code ec;
            const bool isFolder = std::filesystem::is_directory(*options.script, ec);
            if (!isFolder)
                scriptFile.open(*options.script);
            if (isFolder || !scriptFile)
            {
                err << "swirl: --script: cannot open '" << *options.script
                    << "': " << (isFolder ? "it is a folder" : std::strerror(errno)) << '\n';
                return 2;
            }
            script = &scriptFile;
        }
    }
    pilotOut = &out;
    if (auto failed = Begin(err))
        return *failed;
    int status = script ? RunScript(*script, out) : RunFrameLoop();
    ShutDown();
    return status;
}

std::optional<int> Application::Begin(std::ostream& err)
{
    AppLifecycle::Reset();
    try
    {
        if (!backendsGiven)
            backends = Backends::Create(options, Engine().GetScreen());
    }
    catch (const std::exception& ex)
    {
        err << "swirl: " << ex.what() << '\n';
        return 1;
    }
    try
    {
        StartUp();
    }
    catch (const std::exception& ex)
    {
        err << "swirl: start-up failed: " << ex.what() << '\n';
        ShutDown();
        return 1;
    }
    return std::nullopt;
}

int Application::Finish()
{
    ShutDown();
    return AppLifecycle::ExitStatus();
}

AutomationDriver& Application::CommandDriver()
{
    if (!driver)
        MakeDriver();
    return *driver;
}

void Application::StartUp()
{
    Engine().GetRandom().Seed(seed);
    Log::Debug(Str("random seed ", seed));

    Screen& screen = Engine().GetScreen();
    screen.Reset();
    screen.SetSize(options.width.value_or(Screen::HEADLESS_WIDTH),
                   options.height.value_or(Screen::HEADLESS_HEIGHT));
    if (options.safeArea)
        screen.SetSafeAreaInsets(*options.safeArea);
    Engine().GetInput().Reset();
    // A player's window waits for the display unless told otherwise; a script paces its own frames (a
    // screen test or a benchmark wants them as fast as they come). The player's word outranks the phone
    // game's own wish to switch vertical sync off, which a phone never obeys anyway.
    Engine().GetDisplay().Reset();
    Engine().GetDisplay().SetPlayerVSync(options.vsync.value_or(!options.script));

    std::filesystem::path data = DataFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec))
        throw std::runtime_error(Str("the data folder '", data.string(),
                                     "' does not exist (SWIRL_DATA_DIR names the game's data folder)"));
    Engine().GetResources().SetDataRoot(data);

    profileFolder = options.profile.empty() ? GameServices::DefaultProfileFolder() : options.profile;
    GameServices::OpenSavedData(Engine().GetPreferences(), profileFolder);
    savedDataOpen = true;

    if (backends.window)
    {
        // The window makes the screen its drawable (pixels, not window points, on a high-DPI display);
        // the safe area stays as given.
        WindowSettings settings;
        settings.title = options.demo ? "Swirl - platform demo" : "Swirl";
        settings.width = screen.Width();
        settings.height = screen.Height();
        settings.fullscreen = options.fullscreen;
        settings.vsync = Engine().GetDisplay().VSync();
        backends.OpenWindow(settings);
        windowVSync = settings.vsync;
        inputSources.push_back(backends.window.get());
    }
    if (options.script)
        MakeDriver();
    if (options.autoplay)
        MakePilot();

    BuildScene();
}

void Application::MakePilot()
{
    pilot = std::make_unique<AutoPilot>([this] { return scene.get(); }, pilotOut ? *pilotOut : std::cout,
                                        options.autoplayLevels.value_or(LaunchOptions::AUTOPLAY_LEVELS),
                                        [this] { RequestQuit(0); });
    inputSources.push_back(pilot.get());
}

void Application::MakeDriver()
{
    driver = std::make_unique<AutomationDriver>(*this);
    RegisterSceneCommands(*driver);
    RegisterAppCommands(*driver, *this);
    RegisterInterfaceCommands(*driver);
    inputSources.push_back(&driver->Pointer());
}

void Application::BuildScene()
{
    // Every scene of the run is built on the run's engine context, and the game's saved data is the
    // context's store.
    GameServices::UseSavedData(Engine().GetPreferences());
    scene = std::make_unique<Scene>(Engine());
    // A headless run is silent and still, even on a machine with speakers or a rumble pad. A muted launch
    // opens no sound device and starts no sound, whatever the saved switches say; vibration still follows
    // them.
    if (options.headless || options.mute)
        AudioSystem::Install(*scene, std::make_unique<NullAudioBackend>()).SetMuted(options.mute);
    if (options.headless)
        HapticSystem::Install(*scene, std::make_unique<NullHapticBackend>());
    if (options.demo)
        BuildDemoScene(*scene);
    else
        BuildGameScene(*scene, options.language);
}

void Application::Restart()
{
    // The scene kills its tweens before anything else goes; the saved-data singleton goes after the scene,
    // whose last steps may still save through it.
    scene.reset();
    // The old interface's veto goes with it; the new one sets its own as it starts.
    AppLifecycle::SetQuitVeto(nullptr);
    GameServices::ResetGameSingletons();
    Engine().GetInput().Reset();
    if (driver)
        driver->Pointer().Clear();
    Engine().GetRandom().Seed(seed);
    lastFrameTime = -1;
    BuildScene();
}

void Application::ShutDown()
{
    scene.reset();
    AppLifecycle::SetQuitVeto(nullptr);
    GameServices::ResetGameSingletons();
    if (savedDataOpen)
    {
        savedDataOpen = false;
        try
        {
            GameServices::CloseSavedData(Engine().GetPreferences());
        }
        catch (const std::exception& ex)
        {
            Log::Error(Str("saving at shut-down failed: ", ex.what()));
        }
    }
    inputSources.clear();
    driver.reset();
    pilot.reset();
}

float Application::NextFrameDelta()
{
    // Headless and scripted runs use the fixed step so that they repeat; a window measures real time.
    if (!backends.window || options.script)
        return HEADLESS_FRAME_DELTA;
    double now = backends.window->Now();
    float delta = lastFrameTime < 0 ? HEADLESS_FRAME_DELTA : static_cast<float>(now - lastFrameTime);
    lastFrameTime = now;
    return std::clamp(delta, 0.0f, GameTime::MAX_FRAME_DELTA);
}

void Application::RunFrame(bool draw)
{
    if (!scene)
        return;
    try
    {
        Input& input = Engine().GetInput();
        for (InputSource* source : inputSources)
            source->Poll(input);
        input.BeginFrame();
        // Asked before the scene's step, so the interface answers for what the player saw when pressing.
        if (input.KeyPressed(Key::Escape))
            AppLifecycle::RequestQuitByPlayer();
        auto stepStart = std::chrono::steady_clock::now();
        scene->Step(NextFrameDelta());
        if (backends.renderer)
        {
            backends.renderer->SetSimulationTime(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart)
                    .count());
            if (statsOverlay)
                statsOverlay->Show(*scene, *backends.renderer);
            backends.renderer->Render(*scene, Engine().GetScreen().Width(), Engine().GetScreen().Height(),
                                      draw);
        }
        if (input.KeyPressed(Key::F12))
            SaveScreenshot();
        if (backends.window && draw)
        {
            if (bool vsync = Engine().GetDisplay().VSync(); vsync != windowVSync)
            {
                backends.window->SetVSync(vsync);
                windowVSync = vsync;
            }
            backends.window->Present();
        }
    }
    catch (const std::exception& ex)
    {
        Log::Error(Str("frame ", framesRun + 1, " failed: ", ex.what()));
    }
    catch (...)
    {
        Log::Error(Str("frame ", framesRun + 1, " failed"));
    }
    ++framesRun;
    if (options.frames && framesRun >= *options.frames)
        RequestQuit(0);
    if (backends.window && backends.window->CloseRequested())
        RequestQuit(0);
}

std::string Application::NextScreenshotPath() const
{
    return SceneRenderer::NextScreenshotPath(profileFolder.string());
}

void Application::SaveScreenshot()
{
    std::string error;
    if (!backends.renderer)
    {
        Log::Warning("F12: no screenshot: nothing is drawn in this run");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(profileFolder, ec);
    // The renderer logs the one line with the path.
    if (!backends.renderer->SaveScreenshot(NextScreenshotPath(), error))
        Log::Warning(Str("F12: no screenshot: ", error));
}

bool Application::QuitRequested() const
{
    return AppLifecycle::QuitRequested();
}

void Application::RequestQuit(int exitStatus)
{
    AppLifecycle::RequestQuit(exitStatus);
}

int Application::RunFrameLoop()
{
    if (options.frames && *options.frames == 0)
        return 0;
    // The game asks for a frame cap (60 a second); a window run waits for each frame's slot on a steady
    // schedule, so the time lost waking from each wait does not pile up into fewer frames a second. A frame
    // that ran long moves the schedule on rather than being followed by a burst of catch-up frames.
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    while (FrameLoopStep())
    {
        int cap = Engine().GetDisplay().TargetFrameRate();
        if (!backends.window || cap <= 0)
            continue;
        const auto period = std::chrono::microseconds(1000000 / cap);
        nextFrame += period;
        Clock::time_point now = Clock::now();
        if (now > nextFrame + period)
            nextFrame = now;
        else
            std::this_thread::sleep_until(nextFrame);
    }
    return AppLifecycle::ExitStatus();
}

bool Application::FrameLoopStep()
{
    if (QuitRequested())
        return false;
    StepFrame();
    return true;
}

int Application::RunScript(std::istream& in, std::ostream& out)
{
    if (options.frames && *options.frames == 0)
        RequestQuit(0);
    try
    {
        driver->Run(in, out);
    }
    catch (const std::exception& ex)
    {
        // A script that stops being readable (an I/O error) ends the run like a bad --script value.
        Log::Error(Str("--script '", options.script.value_or("-"), "': reading failed: ", ex.what()));
        return 2;
    }
    return AppLifecycle::ExitStatus();
}

} // namespace swirl
