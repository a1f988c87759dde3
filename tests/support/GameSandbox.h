#pragma once

#include "EngineSandbox.h"
#include "core/PlayerPreferences.h"

namespace swirl::testing
{

// The engine sandbox for game code: the saved-data singleton reads and writes this sandbox's preference
// store (in memory unless the test opens it on a folder) and starts unread, and the resources come from
// the source tree's data folder. At the end the singleton lets go of the store, so the next test starts
// from nothing.
class GameSandbox : public EngineSandbox
{
public:
    GameSandbox()
    {
        GetResources().SetDataRoot(SWIRL_SOURCE_DIR "/data");
        PlayerPreferences::UseStore(&GetPreferences());
    }
    ~GameSandbox()
    {
        // The objects go first: their last steps may still save through the singleton.
        scene.Clear();
        PlayerPreferences::UseStore(nullptr);
    }
};

} // namespace swirl::testing
