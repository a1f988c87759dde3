#include "app/AutoPilot.h"

#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/EndLevelUIController.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradesController.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"
#include "world/CharInteractor.h"
#include "world/Wall.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace swirl
{

namespace
{
/// The menu is left to settle this long before the first tap, as a player looks before pressing.
constexpr double MENU_SETTLE = 1.0;
/// Between two taps on the menu.
constexpr double MENU_TAP_GAP = 0.5;
/// Purchases at most per visit of the main menu.
constexpr int MAX_PURCHASES = 8;
/// No step forward for this long and the pilot stops waiting for a gap (twice as long: it gives up).
constexpr double STUCK_SECONDS = 15;
/// What counts as a step forward: creeping up to a trap while waiting for it does not.
constexpr float PROGRESS_STEP = 2.0f;
/// The result screen's choices grow in; the loss's retry is taken after this long.
constexpr double RETRY_DELAY = 1.5;
/// The win's collect waits for the arrow to reach the best zone, at most this long.
constexpr double COLLECT_PATIENCE = 6;
/// A tap on the result screen that changed nothing is tried again after this long.
constexpr double RESULT_TAP_GAP = 1.5;
/// Seconds a jumper's throw keeps the runner in the air: times the running speed, the gap it clears.
constexpr float JUMP_SECONDS = 1.4f;

int StrongestWall(Scene& scene)
{
    int strongest = 0;
    for (GameObject* go : scene.FindGameObjectsWithTag("Wall"))
    {
        const Wall* wall = go->GetComponent<Wall>();
        const DemolitionComponent* demolition = go->GetComponent<DemolitionComponent>();
        if (wall && !wall->IsPart() && demolition && !demolition->IsDemolished())
            strongest = std::max(strongest, wall->str);
    }
    return strongest;
}
} // namespace

AutoPilot::AutoPilot(std::function<Scene*()> scene, std::ostream& out, int attempts,
                     std::function<void()> finished)
    : sceneOf(std::move(scene)), out(out), attempts(attempts), finished(std::move(finished))
{
}

const char* AutoPilot::ResultName(AttemptResult result)
{
    switch (result)
    {
    case AttemptResult::Won:
        return "won";
    case AttemptResult::Lost:
        return "lost";
    case AttemptResult::Exploded:
        return "exploded";
    }
    return "lost";
}

std::string AutoPilot::ReportLine(const AttemptReport& report)
{
    nlohmann::ordered_json line;
    line["level"] = report.level;
    line["result"] = ResultName(report.result);
    line["seconds"] = std::round(report.seconds * 100) / 100;
    line["coins"] = report.coins;
    line["parts"] = report.parts;
    return line.dump();
}

void AutoPilot::Poll(Input& input)
{
    thumb.Update(input);
    Scene* scene = sceneOf();
    if (done || !scene)
    {
        thumb.Lift(input);
        return;
    }
    double now = scene->Time().Time();
    // A relaunch starts the clock again: whatever was under way is gone with the old scene.
    if (now < lastTime)
    {
        phase = Phase::Menu;
        pending.reset();
        reader.Forget();
        menuSince = -1;
        lastTime = now;
    }
    float elapsed = lastTime < 0 ? 0.0f : static_cast<float>(now - lastTime);
    lastTime = now;
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || !RootManager::uiManager.Get())
        return;
    GameState state = session->CurrentGameState();
    switch (phase)
    {
    case Phase::Menu:
        if (state == GameState::InGame)
        {
            phase = Phase::Running;
            runStart = now;
            coinsAtStart = PlayerPreferences::Instance().coins;
            LevelManager* levels = RootManager::levelManager.Get();
            level = levels ? levels->currentLevel : 0;
            subscale = 1;
            bestZ = -1e9f;
            bestZTime = now;
            OnRun(*scene, input, now, elapsed);
        }
        else
            OnMenu(*scene, input, now, elapsed);
        break;
    case Phase::Running:
        if (state == GameState::InGame)
            OnRun(*scene, input, now, elapsed);
        else
            EndAttempt(state == GameState::WinStage    ? AttemptResult::Won
                       : state == GameState::DeadStage ? AttemptResult::Lost
                                                       : AttemptResult::Exploded,
                       now);
        break;
    case Phase::Ended:
    {
        GUIManager* ui = RootManager::uiManager.Get();
        bool menu =
            state == GameState::MainMenu && ui->ActiveState() == UIState::MainMenu && !ui->IsTransition();
        if (menu || state == GameState::InGame)
        {
            Report();
            phase = Phase::Menu;
            menuSince = -1;
            purchases = 0;
            startTries = 0;
            thumb.Lift(input);
        }
        else
            OnResult(*scene, input, now);
        break;
    }
    }
}

void AutoPilot::OnMenu(Scene& scene, Input& input, double now, float elapsed)
{
    // Watching the course from the menu already teaches how its traps move.
    reader.Read(scene, elapsed);
    if (thumb.Down())
    {
        thumb.Lift(input);
        return;
    }
    GUIManager* ui = RootManager::uiManager.Get();
    if (ui->ActiveState() != UIState::MainMenu || ui->IsTransition())
    {
        menuSince = -1;
        return;
    }
    if (menuSince < 0)
        menuSince = now;
    if (now - menuSince < MENU_SETTLE || now - lastMenuTap < MENU_TAP_GAP)
        return;
    if (purchases < MAX_PURCHASES && BuyUpgrade(scene, input))
    {
        ++purchases;
        lastMenuTap = now;
        return;
    }
    // A tap on the free middle of the screen starts the run; a second spot in case something sits there.
    const Screen& screen = scene.Engine().GetScreen();
    float y = startTries % 2 == 0 ? 0.5f : 0.62f;
    if (thumb.Tap(input,
                  {0.5f * static_cast<float>(screen.Width()), y * static_cast<float>(screen.Height())}))
    {
        ++startTries;
        lastMenuTap = now;
    }
}

bool AutoPilot::BuyUpgrade(Scene& scene, Input& input)
{
    UpgradesController* panel = scene.FindObjectOfType<UpgradesController>();
    if (!panel)
        return false;
    const int coins = PlayerPreferences::Instance().coins;
    const Upgradable* pick = nullptr;
    const Upgradable* size = nullptr;
    for (const Upgradable& upgrade : panel->upgrades)
        if (upgrade.type == UpgradeType::Size)
            size = &upgrade;
    // A wall on this course that the hole can't break yet: Size comes first, saved up for if need be.
    if (size && StrongestWall(scene) > UpgradesController::LevelOf(UpgradeType::Size))
    {
        int price = panel->GetUpgradePrice(*size);
        if (price < 0 || price > coins)
            return false;
        pick = size;
    }
    else
    {
        int cheapest = -1;
        for (const Upgradable& upgrade : panel->upgrades)
        {
            int price = panel->GetUpgradePrice(upgrade);
            if (price >= 0 && price <= coins && (cheapest < 0 || price < cheapest))
            {
                cheapest = price;
                pick = &upgrade;
            }
        }
    }
    UpgradeButton* card = pick ? pick->button.Get() : nullptr;
    Button* button = card ? card->GetGameObject().GetComponentInChildren<Button>() : nullptr;
    return button && TapButtonOf(button->GetGameObject(), input);
}

bool AutoPilot::TapButtonOf(GameObject& object, Input& input)
{
    RectTransform* rect = RectTransform::Of(object);
    if (!rect || !object.ActiveInHierarchy())
        return false;
    Rect r = rect->GetScreenRect();
    if (r.width < 1 || r.height < 1)
        return false;
    return thumb.Tap(input, {r.x + r.width / 2, r.y + r.height / 2});
}

void AutoPilot::OnRun(Scene& scene, Input& input, double now, float elapsed)
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (CharInteractor* hole = session ? session->CurrentPlayer().interactor.Get() : nullptr)
        subscale = std::max(subscale, hole->subscale);
    CourseMap map = reader.Read(scene, elapsed);
    std::optional<RunnerState> runner = CourseReader::Runner(scene);
    const Screen& screen = scene.Engine().GetScreen();
    if (!runner)
    {
        thumb.Steer(input, std::nullopt, screen.Width(), screen.Height());
        return;
    }
    if (runner->position.y > bestZ + PROGRESS_STEP)
    {
        bestZ = runner->position.y;
        bestZTime = now;
    }
    CoursePlanner::Settings settings = planner.GetSettings();
    settings.jumpLength = runner->speed * JUMP_SECONDS;
    planner = CoursePlanner(settings);
    // Waited too long for a gap: make a dash along the route, as an impatient player would; with no
    // route, or still no step forward long after, the run is ended off the side.
    std::optional<float> wanted;
    double stuck = now - bestZTime;
    if (stuck > 2 * STUCK_SECONDS)
        wanted = 90.0f;
    else if (stuck > STUCK_SECONDS)
        wanted = planner.RouteHeading(map, *runner).value_or(90.0f);
    else
        wanted = planner.Plan(map, *runner);
    thumb.Steer(input, wanted, screen.Width(), screen.Height());
}

void AutoPilot::EndAttempt(AttemptResult result, double now)
{
    AttemptReport report;
    report.level = level;
    report.result = result;
    report.seconds = now - runStart;
    report.parts = static_cast<int>(std::lround((subscale - 1) / CharInteractor::GROWTH_PER_PART));
    pending = report;
    phase = Phase::Ended;
    screenSince = -1;
    lastResultTap = -1;
}

void AutoPilot::OnResult(Scene&, Input& input, double now)
{
    if (thumb.Down())
    {
        thumb.Lift(input);
        return;
    }
    GUIManager* ui = RootManager::uiManager.Get();
    EndLevelUIController* screen = ui->Results().EndLevelScreen();
    Button* choice = screen ? screen->rewardedButton.Get() : nullptr;
    if (!choice || !choice->GetGameObject().ActiveInHierarchy())
    {
        screenSince = -1;
        return;
    }
    if (screenSince < 0)
        screenSince = now;
    if (lastResultTap >= 0 && now - lastResultTap < RESULT_TAP_GAP)
        return;
    if (screen->activeScreen == EndScreen::Success)
    {
        // The arrow swings over the zones: collect while it points at the best one.
        bool best = screen->extraMultiplierAmount >= screen->greenMultiplier - 1e-3f;
        if (!best && now - screenSince < COLLECT_PATIENCE)
            return;
    }
    else if (now - screenSince < RETRY_DELAY)
        return;
    if (TapButtonOf(choice->GetGameObject(), input))
        lastResultTap = now;
}

void AutoPilot::Report()
{
    if (!pending)
        return;
    pending->coins = PlayerPreferences::Instance().coins - coinsAtStart;
    out << ReportLine(*pending) << '\n' << std::flush;
    pending.reset();
    reader.Forget();
    if (++reported >= attempts && !done)
    {
        done = true;
        if (finished)
            finished();
    }
}

} // namespace swirl
