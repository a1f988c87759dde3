#pragma once

#include "platform/core/Object.h"

namespace swirl
{

class LevelManager;
class GUIManager;
class AudioManager;
class GameplayManager;
class AnimationManager;
class ShopManager;
class BestAdManager;
class CameraManager;
class HapticManager;

// The service registry: one entry per long-lived manager. Each manager writes itself into its entry in
// its creation step; everybody else reaches a manager only by reading here, from a start step or later,
// when every entry is set. Entries are weak: the scene owns the managers. A later registration
// overwrites an earlier one (a relaunched scene re-registers) and entries are never cleared, so a
// manager of a torn-down scene simply reads as empty.
class RootManager
{
public:
    RootManager() = delete;

    static inline Ref<LevelManager> levelManager;
    static inline Ref<GUIManager> uiManager;
    static inline Ref<AudioManager> audioManager;
    static inline Ref<GameplayManager> gameplayManager;
    static inline Ref<AnimationManager> animManager;
    static inline Ref<ShopManager> shopManager;
    static inline Ref<BestAdManager> adManager;
    static inline Ref<CameraManager> cameraManager;
    static inline Ref<HapticManager> hapticManager;
};

} // namespace swirl
