#include "core/LevelRun.h"

#include "core/GameplayManager.h"
#include "core/HPBarController.h"
#include "core/Leaderboard.h"
#include "core/LevelManager.h"
#include "core/PointerPanel.h"
#include "core/RootManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "world/AudioManager.h"
#include "world/CameraManager.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"
#include "world/CharInteractor.h"
#include "world/Enemy.h"

namespace swirl
{

LevelRun::LevelRun(GameplayManager& session) : session(session) {}

void LevelRun::StartGame()
{
    if (gameState != GameState::MainMenu || !session.InterfaceAllowsStart())
        return;
    gameState = GameState::InGame;
    if (session.gameSettings->UsingLeaderboard)
    {
        session.ResetBotColorList();
        InitLeaderboard();
    }
    if (session.gameSettings->UsingPointerArrow)
        InitPointerArrows();
    if (LevelManager* levels = RootManager::levelManager.Get())
        levels->OnLevelStart();
    session.InterfaceSetInGame();
    if (CharInteractor* interactor = session.CurrentPlayer().interactor.Get())
    {
        interactor->canSuck = true;
        interactor->explosionMax = GameplayManager::ExplosionMaxFor(
            interactor->GetTransform().GetLocalScale().x, interactor->explosionScaleOffset);
    }
    session.InterfaceSetEnergyBar(1.0f);
}

void LevelRun::InitLeaderboard()
{
    Leaderboard* board = Leaderboard::control.Get();
    if (!board)
        return;
    // A run after an explosion registers its fresh player and the surviving bots again: the board is
    // emptied first, so no character gets a second plate and no plate of a replaced character stays.
    board->ResetLeaderboard();
    if (CharActor* actor = session.CurrentPlayer().actor.Get())
        board->RegisterPlayer(*actor, 0);
    for (const Ref<Enemy>& enemy : session.Enemies())
        if (Enemy* bot = enemy.Get())
            if (CharActor* actor = bot->actor.Get())
                board->RegisterPlayer(*actor, 0);
}

void LevelRun::InitPointerArrows()
{
    PointerPanel* panel = PointerPanel::control.Get();
    if (!panel)
        return;
    panel->ResetPointerArrows();
    for (const Ref<Enemy>& enemy : session.Enemies())
        if (Enemy* bot = enemy.Get())
            if (CharActor* actor = bot->actor.Get())
                panel->RegisterArrowFor(*actor);
}

void LevelRun::Win()
{
    if (gameState != GameState::InGame)
        return;
    gameState = GameState::WinStage;
    if (ParticleSystem* confetti = session.winCameraConfettiVfx.Get())
        confetti->Play();
    if (RigidBody* body = session.CurrentPlayer().rigidBody.Get())
    {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    if (Transform* t = session.CurrentPlayer().transform.Get())
    {
        if (GameObject* cam = session.GetScene().FindWithTag("MainCamera"))
        {
            t->LookAt(cam->GetTransform());
            Vector3 e = t->GetLocalEulerAngles();
            t->SetLocalEulerAngles({0, e.y, 0});
        }
    }
    if (CharAnimator* animator = session.CurrentPlayer().animator.Get())
        animator->SetAnimation(AnimationType::Dance);
    if (CameraManager* cameras = RootManager::cameraManager.Get())
        cameras->SwitchCameraTo(CameraState::Win);
    HideHealthBars();
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("LevelSuccess", 1, false, 0.5f);
    // The level's coins must survive a power loss; the syncs run on the store's own thread so that the
    // winning frame does not wait for the disk (the same at every end of a run below).
    session.GetScene().Engine().GetPreferences().FlushSoon();
    ShowResultLater(true);
}

void LevelRun::HideHealthBars()
{
    // The race is over: the close, low win camera would show every bar from below and behind the dancer's
    // head, a dark block in the middle of the celebration.
    auto hide = [](CharActor* actor)
    {
        if (HPBarController* bar = actor ? actor->hpBarController.Get() : nullptr)
            bar->GetGameObject().SetActive(false);
    };
    hide(session.CurrentPlayer().actor.Get());
    for (const Ref<Enemy>& enemy : session.Enemies())
        if (Enemy* bot = enemy.Get())
            hide(bot->actor.Get());
}

void LevelRun::ShowResultLater(bool won)
{
    // The character dances or falls for 2 s before the result screen covers it.
    Ref<GameplayManager> self = &session;
    GameplayManager::After(2.0f,
                           [self, won]
                           {
                               if (GameplayManager* live = self.Get())
                                   live->InterfaceShowResult(won);
                           });
}

void LevelRun::Lose()
{
    if (gameState != GameState::InGame)
        return;
    gameState = GameState::DeadStage;
    if (RigidBody* body = session.CurrentPlayer().rigidBody.Get())
    {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetConstraints(RigidBodyConstraints::FreezeAll);
    }
    if (CharAnimator* animator = session.CurrentPlayer().animator.Get())
        animator->SetAnimation(AnimationType::Death);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Death", 1, false, 0.5f);
    if (CameraManager* cameras = RootManager::cameraManager.Get())
    {
        cameras->Camera(CameraState::Default).SetFollow(nullptr);
        cameras->SwitchCameraTo(CameraState::Lose);
    }
    session.GetScene().Engine().GetPreferences().FlushSoon();
    ShowResultLater(false);
}

void LevelRun::FinishLevel()
{
    session.levelWorld.DestroyPlayer();
    session.InterfaceSetMainMenu();
    gameState = GameState::MainMenu;
    session.GetScene().Engine().GetPreferences().FlushSoon();
    session.levelWorld.CreatePlayer();
    // The new character wears the player's name tag and ring as the first one did.
    session.levelWorld.HandlePlayerNames();
    session.levelWorld.HandleRadialProgress();
    session.levelWorld.BindCamerasToPlayer();
}

void LevelRun::EndSession()
{
    gameState = GameState::MainMenu;
    isBonusStageActive = false;
    session.coins.PayWinBonus(session.gameSettings->winBonusCoinMultiplier);
    session.levelWorld.TearDown();
    if (ParticleSystem* confetti = session.winCameraConfettiVfx.Get())
        confetti->Stop();
    session.GetScene().Engine().GetPreferences().FlushSoon();
}

} // namespace swirl
