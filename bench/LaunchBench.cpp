// Launch to the interactive main menu, headless: from fork until the game's `state` answer reports
// uiState "MainMenu" with isTransition false. The child is the real binary:
//   swirl --headless --script - --profile <fresh folder> --seed 0
// and is asked for its state, stepping one frame between questions, until the menu takes a press.
//   build/release/bench/bench_launch
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Writes a line to the child and reads its one-line answer.
class Child
{
public:
    // Sets up one pipe each way: `in` becomes the game's standard input and `out` its standard
    // output, so the class talks to the real binary as a script on a terminal would.
    explicit Child(const std::string& profile)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        pid = fork();
        if (pid == 0)
        {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The game must not keep the writing end of its own input, or it would never see end
            // of file when the parent closes it.
            close(in[1]);
            close(out[0]);
            execl(SWIRL_BINARY, SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile.c_str(),
                  "--seed", "0", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied
            // from the parent; the closed pipe then makes the first Ask throw.
            _exit(127);
        }
        close(in[0]);
        // While the parent held this end open, reading from a game that had ended would block
        // instead of meeting end of file.
        close(out[1]);
        toChild = fdopen(in[1], "w");
        fromChild = fdopen(out[0], "r");
    }
    ~Child()
    {
        // Quit is written without reading an answer. Closing the stream flushes it, and waitpid
        // then blocks until the game has exited, so no process is left behind.
        std::fputs("{\"op\":\"quit\"}\n", toChild);
        std::fclose(toChild);
        std::fclose(fromChild);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    nlohmann::json Ask(const char* line)
    {
        std::fputs(line, toChild);
        std::fputc('\n', toChild);
        // A pipe stream is fully buffered: unflushed, the question would stay here while the loop
        // below waited for its answer.
        std::fflush(toChild);
        std::string answer;
        for (int c = std::fgetc(fromChild); c != EOF && c != '\n'; c = std::fgetc(fromChild))
            answer.push_back(static_cast<char>(c));
        if (answer.empty())
            throw std::runtime_error("the game ended without answering");
        return nlohmann::json::parse(answer);
    }

private:
    pid_t pid = -1;
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
};

bool MenuReady(const nlohmann::json& state)
{
    // A missing key yields null, which equals neither value, so an answer without these fields
    // counts as not ready instead of throwing.
    return state.value("uiState", nlohmann::json()) == "MainMenu" &&
           state.value("isTransition", nlohmann::json()) == false;
}

void BM_LaunchToMainMenu(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state)
    {
        // mkdtemp overwrites the X's in place, so each iteration needs a new copy of the pattern.
        char pattern[] = "/tmp/swirl-launch-XXXXXX";
        if (!mkdtemp(pattern))
        {
            state.SkipWithError("can't make a profile folder");
            return;
        }
        std::string profile = pattern;
        try
        {
            auto start = std::chrono::steady_clock::now();
            double seconds = -1;
            {
                // This scope ends the game before its profile is removed. The clock is read inside
                // it, so shutting down isn't timed.
                Child child(profile);
                // The state is asked for before each step, so a menu that is ready at once gives 0
                // frames.
                for (frames = 0; frames < 600; ++frames)
                {
                    if (MenuReady(child.Ask("{\"op\":\"state\"}")))
                    {
                        seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                        break;
                    }
                    child.Ask("{\"op\":\"step\",\"frames\":1}");
                }
            }
            std::filesystem::remove_all(profile);
            if (seconds < 0)
            {
                state.SkipWithError("the main menu never became interactive");
                return;
            }
            state.SetIterationTime(seconds);
        }
        catch (const std::exception& ex)
        {
            std::filesystem::remove_all(profile);
            state.SkipWithError(ex.what());
            return;
        }
    }
    state.counters["framesStepped"] = frames;
}
BENCHMARK(BM_LaunchToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
