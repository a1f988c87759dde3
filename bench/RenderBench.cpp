// Rendering figures. The draw-call counts need no display; the frame and start-up timings need an X
// display: run as
//   xvfb-run -s "-screen 0 450x800x24" build/release/bench/bench_render
#include "demo/RenderShowcase.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/window/SdlWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace swirl;

namespace
{

// A wall of fragment-sized boxes sharing one material, as a broken wall leaves them.
void BuildWall(Scene& scene, int count, bool distinctMeshes)
{
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 6, -12});
    cam.GetTransform().LookAt(Vector3{0, 2, 6});
    // The single material is given to every part in both variants, so the mesh is the only thing
    // that differs between the shared and the distinct run.
    auto material = std::make_shared<Material>("Wall");
    material->SetMainColor({0.98f, 0.70f, 0.78f});
    auto box = Mesh::Box({0.18f, 0.18f, 0.18f});
    for (int i = 0; i < count; ++i)
    {
        GameObject& go = scene.CreateGameObject("Part");
        // Parts fill a block 25 wide and 10 deep before a new layer starts at every 250th. Part
        // 260, for example, has column 10, depth 0 and layer 1, which puts it at (-0.5, 0.3, 5.0).
        // The 5,000-part run therefore stacks 20 layers.
        go.GetTransform().SetPosition(
            {-2.5f + 0.2f * (i % 25), 0.1f + 0.2f * (i / 250), 5.0f + 0.2f * (i / 25 % 10)});
        go.GetTransform().SetEulerAngles({float(i % 7) * 10, float(i % 11) * 8, 0});
        auto& r = go.AddComponent<MeshRenderer>();
        if (distinctMeshes)
        {
            // Sizes cycle through 60 steps from 0.16 to 0.1895, staying below the 0.2 spacing of
            // the grid. The hull is still built once per part, so parts of equal size do not reuse
            // one mesh variable as the boxes do.
            float s = 0.16f + 0.0005f * float(i % 60);
            // Seven corners of a cube plus an eighth pulled down to 0.6 of the height. That point
            // still lies outside the plane through its three neighbours, so it remains a corner of
            // the hull.
            std::vector<Vector3> pts = {{0, 0, 0}, {s, 0, 0}, {0, s, 0}, {0, 0, s},
                                        {s, s, 0}, {s, 0, s}, {0, s, s}, {s, s, s * 0.6f}};
            r.SetMesh(Mesh::FromConvexHull(pts));
        }
        else
            r.SetMesh(box);
        r.SetSharedMaterial(material);
    }
}

void DrawCalls(benchmark::State& state, bool distinct)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    // The wall is built once, outside the timed loop, and is not stepped afterwards, so the timing
    // covers rendering an unchanging scene.
    BuildWall(scene, count, distinct);
    SceneRenderer renderer; // counting backend
    for (auto _ : state)
        renderer.Render(scene, 450, 800);
    state.counters["objects"] = count;
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["drawn"] = renderer.Stats().objectsDrawn;
}

void BM_DrawCallsSharedMesh(benchmark::State& state)
{
    DrawCalls(state, false);
}
void BM_DrawCallsDistinctFragments(benchmark::State& state)
{
    DrawCalls(state, true);
}
BENCHMARK(BM_DrawCallsSharedMesh)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCallsDistinctFragments)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A crowd's name tags and health-bar numbers: building the world text's vertices each frame.
void BM_WorldTextLabels(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    // A count of zero adds no parts and leaves just the main camera, which keeps boxes out of the
    // label figures.
    BuildWall(scene, 0, false);
    for (int i = 0; i < count; ++i)
    {
        GameObject& go = scene.CreateGameObject("Tag");
        go.GetTransform().SetPosition({-3.0f + 0.3f * float(i % 20), 0.5f + 0.4f * float(i / 20), 6});
        auto& label = go.AddComponent<TextRenderer>();
        // Odd labels are plain names and even ones carry a colour tag, so both kinds of text are
        // in the mix. The number falls below zero past label 100: label 198 reads -98.
        label.SetText(i % 2 ? "Player " + std::to_string(i)
                            : "<color=#FF5050>" + std::to_string(100 - i) + "</color>");
        label.fontSize = 1.2f;
        label.outlineColor = {0, 0, 0, 0.85f};
    }
    SceneRenderer renderer; // counting backend
    for (auto _ : state)
        renderer.Render(scene, 450, 800);
    state.counters["labels"] = count;
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["letters"] = [&]
    {
        std::size_t n = 0;
        // Each letter is a quad of four vertices, so a batch of 40 vertices counts as 10 letters.
        for (const TextBatch& b : renderer.LastFrame().text)
            n += b.vertices.size() / 4;
        return static_cast<double>(n);
    }();
}
BENCHMARK(BM_WorldTextLabels)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// One window for all the on-screen benchmarks.
SdlWindow* Window(std::string& error)
{
    static SdlWindow* window = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        // Set before the attempt, so a failure is final: later callers get the same null pointer
        // and message instead of another try at opening.
        tried = true;
        if (!std::getenv("DISPLAY"))
            failure = "no DISPLAY: run under xvfb-run -s \"-screen 0 450x800x24\"";
        else
        {
            window = new SdlWindow();
            WindowOptions options;
            // With vsync on, presenting could wait for the display's refresh and the timings would
            // show that wait instead of the work.
            options.vsync = false;
            // Without the variable the default sample count stands; text that is not a number
            // becomes 0 through atoi.
            if (const char* m = std::getenv("SWIRL_MSAA"))
                options.msaaSamples = std::atoi(m);
            if (!window->Open(options, failure))
            {
                delete window;
                window = nullptr;
            }
        }
    }
    error = failure;
    // The window is shared and stays open between benchmarks, so callers must not delete it. They
    // should test the pointer, not the message, to learn whether opening succeeded.
    return window;
}

void BM_EmptyClearAndSwap(benchmark::State& state)
{
    std::string error;
    SdlWindow* w = Window(error);
    if (!w)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    // The backend is made after the window because it needs the window's GL context, and as a
    // local it is gone before the next benchmark makes its own.
    GlRenderBackend gl(w->IsGles());
    if (!gl.Initialize(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        gl.Clear(0.9f, 0.9f, 1.0f);
        w->Present();
        // GL may merely queue commands, so this waits for them to complete and keeps their cost
        // inside the iteration that issued them.
        glFinish();
    }
    state.counters["width"] = w->DrawableWidth();
    state.counters["height"] = w->DrawableHeight();
}
BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ShowcaseFrame(benchmark::State& state)
{
    std::string error;
    SdlWindow* w = Window(error);
    if (!w)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    auto gl = std::make_unique<GlRenderBackend>(w->IsGles());
    if (!gl->Initialize(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    // Ownership moves to the renderer here and gl is null from now on, which is why initialization
    // and its error check come first.
    SceneRenderer renderer(std::move(gl));
    Scene scene;
    BuildRenderShowcase(scene);
    for (int i = 0; i < 10; ++i) // warm up: shaders compiled, buffers sized
    {
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, w->DrawableWidth(), w->DrawableHeight());
        w->Present();
    }
    double stepMs = 0, renderMs = 0, presentMs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        // Neighbouring laps share a clock reading, so the three sums together cover the whole
        // iteration from t0 to t3 without gaps.
        auto t0 = Clock::now();
        scene.Step(1.0f / 60.0f);
        auto t1 = Clock::now();
        renderer.Render(scene, w->DrawableWidth(), w->DrawableHeight());
        auto t2 = Clock::now();
        w->Present();
        // Waiting before t3 charges unfinished drawing to the last lap; otherwise it would leak
        // into the next iteration's step or render time.
        glFinish();
        auto t3 = Clock::now();
        stepMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        presentMs += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    // Where the frame goes: the simulation, recording the GL commands, and finishing plus presenting.
    state.counters["stepMs"] = stepMs / static_cast<double>(state.iterations());
    state.counters["submitMs"] = renderMs / static_cast<double>(state.iterations());
    state.counters["finishMs"] = presentMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Start-up: this program runs itself as a child that opens a window and presents its first frame,
// then writes one byte; the time is from fork to that byte (exec, libraries, window, context, shaders).
double TimeToFirstFrame(const char* self, const char* mode)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        // The descriptor stays open across exec but the child's memory does not, so its number
        // travels as text in the third argument.
        std::string fd = std::to_string(fds[1]);
        execl(self, self, mode, fd.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and buffered output copied
        // from the parent, which a normal exit would run a second time.
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would block forever when a child
    // dies without writing. With it closed, such a child gives end of file, n is 0 and the result
    // is -1.
    close(fds[1]);
    char c = 0;
    ssize_t n = read(fds[0], &c, 1);
    // Taken before waitpid, so the child's shutdown is not part of the figure.
    auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    // Reaps the child so that repeated launches leave no zombies; the byte, not the exit status,
    // decides success.
    waitpid(child, &status, 0);
    if (n != 1 || c != 'Y')
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string selfPath;

void Startup(benchmark::State& state, const char* mode)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    for (auto _ : state)
    {
        double ms = TimeToFirstFrame(selfPath.c_str(), mode);
        if (ms < 0)
        {
            state.SkipWithError("the child did not present a frame");
            return;
        }
        // Manual time is in seconds: a launch of 250 ms is recorded as 0.25.
        state.SetIterationTime(ms / 1000.0);
    }
}
void BM_StartupBareWindow(benchmark::State& state)
{
    Startup(state, "--child-bare");
}
void BM_StartupShowcase(benchmark::State& state)
{
    Startup(state, "--child-showcase");
}
BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupShowcase)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The bare program: an SDL window with a GL context and one clear.
int ChildBare(int fd)
{
    SDL_Init(SDL_INIT_VIDEO);
    // SDL applies these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, SDL_WINDOW_OPENGL);
    // A failed window also leaves the context null, so the one check below covers both failures.
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx)
        return 1;
    glClearColor(0.5f, 0.7f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    // The byte may be sent only once the frame has been carried out, since the parent stops its
    // clock on it.
    glFinish();
    if (write(fd, "Y", 1) != 1)
        return 1;
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// The engine's way: window with fallbacks, renderer set up, the showcase built and its first frame shown.
int ChildShowcase(int fd)
{
    auto t0 = std::chrono::steady_clock::now();
    // Prints the time since t0, not since the previous lap: "window" at 80 ms and "shaders" at 120
    // ms mean the shaders took 40. Process launch is not included, because t0 is read inside the
    // child.
    auto lap = [&](const char* what)
    {
        if (std::getenv("SWIRL_PROBE"))
            std::fprintf(
                stderr, "%s %.1f ms\n", what,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    SdlWindow window;
    std::string error;
    WindowOptions options;
    options.vsync = false;
    if (!window.Open(options, error))
        return 1;
    lap("window");
    auto gl = std::make_unique<GlRenderBackend>(window.IsGles());
    if (!gl->Initialize(error))
        return 1;
    lap("shaders");
    // Declared after the window, so it is destroyed before it, while the GL context its backend
    // uses still exists.
    SceneRenderer renderer(std::move(gl));
    Scene scene;
    BuildRenderShowcase(scene);
    scene.Step(1.0f / 60.0f);
    lap("scene");
    renderer.Render(scene, window.DrawableWidth(), window.DrawableHeight());
    lap("render");
    window.Present();
    glFinish();
    lap("present");
    return write(fd, "Y", 1) == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The child modes are handled before the benchmark library starts, which keeps its setup out
    // of the start-up time. The count of 3 matches the arguments passed to execl: program, mode
    // and descriptor.
    if (argc == 3 && std::strcmp(argv[1], "--child-bare") == 0)
        return ChildBare(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--child-showcase") == 0)
        return ChildShowcase(std::atoi(argv[2]));
    // Must be set before the benchmarks run. The link is resolved in the forked child, which is
    // still running this same executable, so it works from any directory.
    selfPath = "/proc/self/exe";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
