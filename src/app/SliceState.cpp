/*
 * Reports how much slicing has happened in a scene. The two figures have separate sources: pieces
 * are counted afresh from the scene's objects on each call, while cuts are read from the scene's
 * ledger, so neither can be worked out from the other.
 */
#include "app/SliceState.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "world/SliceLedger.h"
#include "world/Sliceable.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace swirl
{

void AddSliceState(nlohmann::json& out, Scene* scene)
{
    int pieces = 0, cuts = 0;
    if (scene)
    {
        std::vector<Sliceable*> found;
        for (Transform* root : scene->Roots())
            root->GetGameObject().GetComponentsInChildren<Sliceable>(found, true);
        // A piece is what a cut left: a whole prop has never been cut.
        for (const Sliceable* s : found)
            if (s->SliceCount() > 0 && !s->GetGameObject().IsPendingDestroy())
                ++pieces;
        // A scene without a ledger keeps the 0 set above.
        if (const SliceLedger* ledger = scene->GetSystem<SliceLedger>())
            cuts = ledger->CutsMade();
    }
    out["slices"] = {{"piecesAlive", pieces}, {"cutsMade", cuts}};
}

} // namespace swirl
