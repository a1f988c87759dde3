#include "app/AppCommands.h"

#include "app/Application.h"
#include "app/GameServices.h"
#include "app/HexagonState.h"
#include "app/InterfaceCommands.h"
#include "app/RivalState.h"
#include "app/SliceState.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/BestAdManager.h"
#include "economy/CharEquipment.h"
#include "economy/EndLevelUIController.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/automation/SceneInspector.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"
#include "world/CharInteractor.h"

#include <filesystem>
#include <limits>

namespace swirl
{

namespace
{

// The "fragments" of a stats answer: the last frame counted pass by pass, null where nothing is drawn.
void AddFragmentStats(AutomationRequest& request, SceneRenderer& renderer)
{
    bool wanted = request.OptionalBool("fragments", true);
    nlohmann::json& answer = request.Answer();
    answer["fragments"] = nullptr;
    if (!wanted || renderer.Backend().IsHeadless())
        return;
    FragmentCounts counts;
    std::string error;
    if (renderer.CountLastFrame(counts, error))
        counts.ToJson(answer["fragments"]);
    else
        answer["fragmentsError"] = error;
}

} // namespace

void RegisterAppCommands(AutomationDriver& driver, Application& app)
{
    PreferenceStore& store = app.Engine().GetPreferences();
    driver.AddStateSource("prefs", [&store] { return GameServices::SavedData(store); });

    // {"op":"prefs"}: every saved key with its value.
    driver.Register("prefs", {},
                    [&store](AutomationRequest& request)
                    { request.Answer()["prefs"] = GameServices::SavedData(store); });

    // {"op":"setpref","key":K,"int":N} or {"op":"setpref","key":K,"string":S}: answered once the value is
    // on disk, so an acknowledged value survives the process being killed right after.
    driver.Register("setpref", {"key", "int", "string"},
                    [&store](AutomationRequest& request)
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
                            GameServices::SaveInt(store, key, value);
                        }
                        else
                        {
                            GameServices::SaveString(store, key, request.RequireString("string"));
                        }
                        // The value is always set; whether it would survive the process is the store's call.
                        request.Answer()["persisted"] = GameServices::SavedDataPersistent(store);
                    });

    // {"op":"state"}: the game's state in one answer, keys named after the fields they report; what has no
    // owner at the moment (no player between levels) reads null.
    Application* owner = &app;
    driver.Register(
        "state", {},
        [owner, &store](AutomationRequest& request)
        {
            nlohmann::json& out = request.Answer();
            GameplayManager* session = RootManager::gameplayManager.Get();
            LevelManager* levels = RootManager::levelManager.Get();
            out["gameState"] =
                session ? GameplayManager::GameStateName(session->CurrentGameState()) : nullptr;
            AddInterfaceState(out);
            out["currentLevel"] = levels ? levels->currentLevel : 0;
            out["prefabLevel"] = levels ? levels->prefabLevel : 0;
            out["collectedCoins"] = session ? session->CollectedCoins() : 0;
            out["coins"] = PlayerPreferences::Instance().coins;
            // Why progress is not reaching the disk (the notice on screen says the same), or null.
            const std::string& savingProblem = store.SavingProblem();
            out["savingStopped"] = savingProblem.empty() ? nlohmann::json() : nlohmann::json(savingProblem);
            // The shop screen: whether one is open and the tab it shows ("Hat", "Skin").
            {
                ShopManager* shop = RootManager::shopManager.Get();
                ShopUIController* screen = shop ? shop->activeUiController.Get() : nullptr;
                out["shopOpen"] = screen != nullptr;
                out["shopTab"] = screen && screen->activeTab
                                     ? nlohmann::json(*screen->activeTab == ItemType::Hat ? "Hat" : "Skin")
                                     : nlohmann::json();
            }
            if (Transform* t = session ? session->CurrentPlayer().transform.Get() : nullptr)
            {
                Vector3 p = t->GetPosition();
                out["playerPosition"] = {p.x, p.y, p.z};
            }
            else
                out["playerPosition"] = nullptr;
            // The player's hole: its growth, limit, energy and what it is swallowing.
            CharInteractor* hole = session ? session->CurrentPlayer().interactor.Get() : nullptr;
            out["subscale"] = hole ? nlohmann::json(hole->subscale) : nlohmann::json();
            out["explosionMax"] = hole ? nlohmann::json(hole->explosionMax) : nlohmann::json();
            out["energyLevel"] = hole ? nlohmann::json(hole->GetCurEnergyLevel()) : nlohmann::json();
            out["canSuck"] = hole ? nlohmann::json(hole->canSuck) : nlohmann::json();
            out["wallsColliding"] = hole ? nlohmann::json(hole->wallsColliding.size()) : nlohmann::json();
            out["activeSwirlingParts"] =
                hole ? nlohmann::json(hole->activeSwirlingParts.size()) : nlohmann::json();
            // Cosmetics: what the player wears (null with nothing worn or no player) and what the shop
            // counts as owned, as "uid-type" entries (type 0 hat, 1 skin) in catalogue order.
            {
                CharEquipment* equipment = session ? session->CurrentPlayer().equipment.Get() : nullptr;
                auto worn = [equipment](ItemType type)
                {
                    auto item = equipment ? equipment->GetEquippedItemFor(type) : std::nullopt;
                    return item ? nlohmann::json(item->uid) : nlohmann::json();
                };
                out["wornHat"] = worn(ItemType::Hat);
                out["wornSkin"] = worn(ItemType::Skin);
                nlohmann::json owned = nlohmann::json::array();
                if (ShopManager* shop = RootManager::shopManager.Get())
                    for (ItemType type : {ItemType::Hat, ItemType::Skin})
                        for (const ShopManager::GameAvailableItem& record : shop->GetAvailableItemsFor(type))
                            if (record.itemUnlocked)
                                owned.push_back(PlayerPreferences::FormatItem({record.itemUID, type}));
                out["ownedItems"] = owned;
            }
            int intact = 0, parts = 0;
            if (owner->HasScene())
                for (GameObject* wall : owner->GetScene().FindGameObjectsWithTag("Wall"))
                {
                    // A standing wall still carries its demolition component; its fragments
                    // don't.
                    auto* demolition = wall->GetComponent<DemolitionComponent>();
                    if (demolition && !demolition->IsDemolished())
                        ++intact;
                    else
                        ++parts;
                }
            out["intactWalls"] = intact;
            out["wallParts"] = parts;
            SceneRenderer* renderer = owner->Renderer();
            out["drawCalls"] = renderer ? renderer->Stats().drawCalls : 0;
            // Upgrades: the session's levels and what they make of the hole.
            if (session && session->Upgrades().Levels().size() >= 3)
                out["upgradeLevels"] = {{"Size", session->Upgrades().Levels()[0]},
                                        {"Income", session->Upgrades().Levels()[1]},
                                        {"Speed", session->Upgrades().Levels()[2]}};
            else
                out["upgradeLevels"] = nullptr;
            out["str"] = hole ? nlohmann::json(hole->str) : nlohmann::json();
            out["scale"] = hole ? nlohmann::json(hole->scale) : nlohmann::json();
            out["income"] = hole ? nlohmann::json(hole->income) : nlohmann::json();
            out["swirlSpeed"] = hole ? nlohmann::json(hole->swirlSpeed) : nlohmann::json();
            // The end-of-level screen and the unlock target.
            GUIManager* ui = RootManager::uiManager.Get();
            EndLevelUIController* endScreen = ui ? ui->Results().EndLevelScreen() : nullptr;
            out["activeScreen"] =
                endScreen ? nlohmann::json(endScreen->activeScreen == EndScreen::Success ? "Success" : "Fail")
                          : nlohmann::json();
            out["sliderValue"] = endScreen ? nlohmann::json(endScreen->sliderValue) : nlohmann::json();
            out["extraMultiplierAmount"] =
                endScreen ? nlohmann::json(endScreen->extraMultiplierAmount) : nlohmann::json();
            out["fillItemUnlocked"] =
                endScreen ? nlohmann::json(endScreen->fillItemUnlocked) : nlohmann::json();
            BestAdManager* ads = RootManager::adManager.Get();
            std::optional<ShopItem> unlockItem = ads ? ads->currentUnlockItem : std::nullopt;
            out["unlockItem"] =
                unlockItem ? nlohmann::json{{"uid", unlockItem->uid},
                                            {"type", unlockItem->type == ItemType::Hat ? "Hat" : "Skin"}}
                           : nlohmann::json();
            out["unlockProgress"] = ads ? nlohmann::json(ads->currentUnlockProgress) : nlohmann::json();
            AddRivalState(out);
            if (owner->HasScene())
                AddHexagonState(out, owner->GetScene());
            AddSliceState(out, owner->HasScene() ? &owner->GetScene() : nullptr);
        });

    // {"op":"stats"}: frames drawn, the last frame's draw calls and objects, and how long its simulation
    // step and its drawing took. A headless run draws nothing, so its draw calls are 0; what a window would
    // have needed for the same frame is in "plannedDrawCalls". In a window the last frame is drawn once
    // more off screen to count the fragments each pass shades ("fragments", null headless); with
    // "fragments":false it is not.
    driver.Register("stats", {"fragments"},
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
                        AddFragmentStats(request, *renderer);
                        answer["simulationMs"] = SceneInspector::Round(renderer->Stats().simulationMs);
                        answer["renderMs"] = SceneInspector::Round(renderer->Stats().renderMs);
                        // What the audio output did: a muted launch starts nothing.
                        if (const AudioSystem* audio =
                                a->HasScene() ? a->GetScene().GetSystem<AudioSystem>() : nullptr)
                            answer["audio"] = {{"output", audio->Backend().Name()},
                                               {"muted", audio->Muted()},
                                               {"soundsStarted", audio->StartedCount()}};
                        else
                            answer["audio"] = nullptr;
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

    // {"op":"settext","path":P,"text":T}: replaces the text of the label at P (tests compare a label
    // drawn with and without its text); answers with the text it had.
    driver.Register("settext", {"path", "text"},
                    [](AutomationRequest& request)
                    {
                        std::string path = request.RequireString("path");
                        std::string text = request.RequireString("text");
                        GameObject* target = request.GetScene().Find(path);
                        if (!target)
                            request.Fail(Str("no object at \"", path, "\""));
                        Label* label = target->GetComponent<Label>();
                        if (!label)
                            request.Fail(Str("\"", path, "\" has no label"));
                        request.Answer()["previous"] = label->GetText();
                        label->SetText(std::move(text));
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
