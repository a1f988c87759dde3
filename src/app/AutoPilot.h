#pragma once

#include "app/CoursePlanner.h"
#include "app/CourseReader.h"
#include "app/PointerSteerer.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace swirl
{

class Scene;

/// How one attempt at a level ended.
enum class AttemptResult
{
    Won,
    Lost,
    Exploded,
};

/// One attempt at a level, as the pilot reports it.
struct AttemptReport
{
    int level = 0;
    AttemptResult result = AttemptResult::Lost;
    /// Game time from the start of the run to its end.
    double seconds = 0;
    /// Coins the attempt added to the balance, the result screen's collect included.
    int coins = 0;
    /// Wall parts the player's hole swallowed.
    int parts = 0;
};

// Plays the game by itself with nothing but the primary pointer, as a sensible player would: on the main
// menu it buys upgrades (Size first while a wall of the level needs more, else the cheapest) and taps to
// start; in play it runs the route the planner picks, waiting for moving traps; on the result screen it
// collects when the arrow is on the best zone, or retries. It is one more input source of the frame loop,
// so its presses travel the same path as the mouse's and the fingers'. Each finished attempt is written
// as one JSON line.
class AutoPilot : public InputSource
{
public:
    /// `scene` yields the scene in play (it changes on a relaunch); `attempts` attempts are played, then
    /// `finished` is called once.
    AutoPilot(std::function<Scene*()> scene, std::ostream& out, int attempts, std::function<void()> finished);

    void Poll(Input& input) override;

    /// {"level":3,"result":"won","seconds":31.25,"coins":120,"parts":211}
    static std::string ReportLine(const AttemptReport& report);
    static const char* ResultName(AttemptResult result);
    int AttemptsReported() const { return reported; }

private:
    enum class Phase
    {
        Menu,    // main menu: shop, then start
        Running, // a run is on
        Ended,   // the run ended; the result screen is on its way or open
    };
    void OnMenu(Scene& scene, Input& input, double now, float elapsed);
    void OnRun(Scene& scene, Input& input, double now, float elapsed);
    void OnResult(Scene& scene, Input& input, double now);
    /// Taps the upgrade worth buying now, if any; true when it tapped.
    bool BuyUpgrade(Scene& scene, Input& input);
    /// Taps the centre of the button on `object` when it is on screen; true when it tapped.
    bool TapButtonOf(class GameObject& object, Input& input);
    void EndAttempt(AttemptResult result, double now);
    void Report();

    std::function<Scene*()> sceneOf;
    std::ostream& out;
    int attempts;
    std::function<void()> finished;

    PointerSteerer thumb;
    CourseReader reader;
    CoursePlanner planner;
    Phase phase = Phase::Menu;
    int reported = 0;
    bool done = false;
    std::optional<AttemptReport> pending;
    double lastTime = -1;
    // The main menu.
    double menuSince = -1;
    double lastMenuTap = -1;
    int startTries = 0;
    int purchases = 0;
    // The run.
    double runStart = 0;
    int coinsAtStart = 0;
    int level = 0;
    float subscale = 1;
    float bestZ = -1e9f;
    double bestZTime = 0;
    std::optional<float> heading;
    int framesSincePlan = 0;
    // The result screen.
    double screenSince = -1;
    double lastResultTap = -1;
};

} // namespace swirl
