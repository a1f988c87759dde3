// The proof scene's costs against the cheapest possible window, under an X display at 450 x 800:
//   xvfb-run -a -s "-screen 0 450x800x24" build/release/bench/bench_demo
// Frame: one frame of the demo (scene step, drawing, present, finish) against a clear and a swap.
// Start-up: from process start to the first presented frame of the real game binary in demo mode
// (`swirl --demo --script -` answering its first step, which it sends after presenting the frame) against
// a bare program that opens an SDL window with a GL context and presents one clear.
// SWIRL_BINARY names the game binary; by default it is ../swirl next to this program's folder.
// SWIRL_HIDE=Name,Name,... switches top-level objects of the demo off, to see what each part of the
// picture costs (LP_NUM_THREADS=1 makes the software rasteriser's work show in the frame time).
#include "demo/DemoScene.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace swirl;

namespace
{

SdlWindow* Window(std::string& error)
{
    static SdlWindow* window = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        window = new SdlWindow();
        WindowOptions options;
        options.vsync = false;
        if (!window->Open(options, failure))
        {
            delete window;
            window = nullptr;
        }
    }
    error = failure;
    return window;
}

void BM_EmptyClearAndSwap(benchmark::State& state)
{
    std::string error;
    SdlWindow* w = Window(error);
    if (!w)
        return state.SkipWithError(error.c_str());
    GlRenderBackend gl(w->IsGles());
    if (!gl.Initialize(error))
        return state.SkipWithError(error.c_str());
    for (auto _ : state)
    {
        gl.Clear(0.9f, 0.9f, 1.0f);
        w->Present();
        glFinish();
    }
    state.counters["width"] = w->DrawableWidth();
    state.counters["height"] = w->DrawableHeight();
}
BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One demo frame and one empty frame in turn, so that both see the same load on a shared machine; the
// medians of each and their ratio are the figures.
void BM_DemoFrame(benchmark::State& state)
{
    std::string error;
    SdlWindow* w = Window(error);
    if (!w)
        return state.SkipWithError(error.c_str());
    auto gl = std::make_unique<GlRenderBackend>(w->IsGles());
    if (!gl->Initialize(error))
        return state.SkipWithError(error.c_str());
    GlRenderBackend& backend = *gl;
    SceneRenderer renderer(std::move(gl));
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b)
    { return std::chrono::duration<double, std::milli>(b - a).count(); };
    // Process CPU time counts the rasteriser's threads too: the work a frame takes, whatever else the
    // machine is doing (wall time on a shared machine also counts waiting for a core).
    auto cpu = []
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    std::vector<double> demo, empty, step, submit, finish, demoCpu, emptyCpu;
    {
        Scene scene;
        BuildDemoScene(scene);
        if (const char* hide = std::getenv("SWIRL_HIDE"))
        {
            std::string names = hide;
            for (std::size_t at = 0; at <= names.size();)
            {
                std::size_t comma = std::min(names.find(',', at), names.size());
                std::string name = names.substr(at, comma - at);
                while (GameObject* go = scene.Find(name))
                    go->SetActive(false), go->SetName(go->Name() + "~");
                at = comma + 1;
            }
        }
        auto frame = [&](bool keep)
        {
            double c0 = cpu();
            auto t0 = Clock::now();
            scene.Step(1.0f / 60.0f);
            auto t1 = Clock::now();
            renderer.Render(scene, w->DrawableWidth(), w->DrawableHeight());
            auto t2 = Clock::now();
            w->Present();
            glFinish();
            auto t3 = Clock::now();
            if (keep)
            {
                demoCpu.push_back(cpu() - c0);
                demo.push_back(ms(t0, t3));
                step.push_back(ms(t0, t1));
                submit.push_back(ms(t1, t2));
                finish.push_back(ms(t2, t3));
            }
        };
        for (int i = 0; i < 30; ++i) // warm up: shaders compiled, buffers sized, glyphs in the atlas
            frame(false);
        for (auto _ : state)
        {
            frame(true);
            double c0 = cpu();
            auto t0 = Clock::now();
            backend.Clear(0.9f, 0.9f, 1.0f);
            w->Present();
            glFinish();
            empty.push_back(ms(t0, Clock::now()));
            emptyCpu.push_back(cpu() - c0);
        }
        FragmentCounts fragments;
        if (renderer.CountLastFrame(fragments, error))
        {
            state.counters["fragmentsPerPixel"] = fragments.PerPixel();
            const auto pixels = static_cast<double>(fragments.pixels);
            for (auto [name, count] : {std::pair{"skyPerPixel", fragments.shaded.sky},
                                       {"fillsPerPixel", fragments.shaded.fills},
                                       {"transparentPerPixel", fragments.shaded.transparent},
                                       {"canvasPerPixel", fragments.shaded.canvas}})
                state.counters[name] = static_cast<double>(count) / pixels;
        }
        scene.Tweens().KillAll();
    }
    auto median = [](std::vector<double> v)
    {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double demoMs = median(demo), emptyMs = median(empty);
    state.counters["demoMs"] = demoMs;
    state.counters["emptyMs"] = emptyMs;
    state.counters["ratio"] = emptyMs > 0 ? demoMs / emptyMs : 0;
    double demoCpuMs = median(demoCpu), emptyCpuMs = median(emptyCpu);
    state.counters["demoCpuMs"] = demoCpuMs;
    state.counters["emptyCpuMs"] = emptyCpuMs;
    state.counters["cpuRatio"] = emptyCpuMs > 0 ? demoCpuMs / emptyCpuMs : 0;
    state.counters["stepMs"] = median(step);
    state.counters["submitMs"] = median(submit);
    state.counters["finishMs"] = median(finish);
    // What the frame hands the rasteriser besides pixels: a software one pays for every vertex too.
    std::size_t meshVertices = 0, triangles = 0;
    for (const auto& b : renderer.LastFrame().instanced)
    {
        meshVertices += b.instances.size() * b.mesh->VertexCount() * (b.outline ? 2 : 1);
        triangles += b.instances.size() * b.mesh->indices.size() / 3 * (b.outline ? 2 : 1);
    }
    for (const auto& b : renderer.LastFrame().merged)
    {
        meshVertices += b.vertices.size() * (b.outline ? 2 : 1);
        triangles += b.indices.size() / 3 * (b.outline ? 2 : 1);
    }
    state.counters["meshVertices"] = static_cast<double>(meshVertices);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["objects"] = renderer.Stats().objectsDrawn;
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

std::string selfPath;

std::string GameBinary()
{
    if (const char* b = std::getenv("SWIRL_BINARY"); b && *b)
        return b;
    return (std::filesystem::path(selfPath).parent_path().parent_path() / "swirl").string();
}

// Milliseconds from spawning `args` to the first byte on its standard output; -1 when none came.
double TimeToFirstOutput(const std::vector<std::string>& args, const std::string& input)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The script is in the pipe before the child starts, so reading it costs the child nothing.
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        return -1;
    close(in[1]);
    auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0)
    {
        close(out[0]);
        return -1;
    }
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    ssize_t n = poll(&p, 1, 30000) > 0 ? read(out[0], &c, 1) : -1;
    auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (n != 1)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void Startup(benchmark::State& state, const std::vector<std::string>& args, const std::string& input)
{
    if (!std::getenv("DISPLAY"))
        return state.SkipWithError("no DISPLAY: run under xvfb-run");
    for (auto _ : state)
    {
        double ms = TimeToFirstOutput(args, input);
        if (ms < 0)
            return state.SkipWithError(("no first frame from " + args[0]).c_str());
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartupBareWindow(benchmark::State& state)
{
    Startup(state, {selfPath, "--child-bare"}, "");
}
BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupDemo(benchmark::State& state)
{
    static std::string profile = []
    {
        char pattern[] = "/tmp/swirl-bench-demo-XXXXXX";
        return std::string(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    Startup(state, {GameBinary(), "--demo", "--script", "-", "--profile", profile},
            "{\"op\":\"step\",\"frames\":1}\n");
}
BENCHMARK(BM_StartupDemo)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The bare program: an SDL window with a GL ES context, one clear presented, then one byte out.
int ChildBare()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, SDL_WINDOW_OPENGL);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx)
        return 1;
    glClearColor(0.5f, 0.7f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    glFinish();
    if (write(1, "Y", 1) != 1)
        return 1;
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--child-bare") == 0)
        return ChildBare();
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
