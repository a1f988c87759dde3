/*
 * Finds the scene's ledger or adds one, so callers in a scene share the same counters.
 */
#include "world/SliceLedger.h"

#include "platform/scene/Scene.h"

#include <memory>

namespace swirl
{

SliceLedger& SliceLedger::For(Scene& scene)
{
    if (SliceLedger* ledger = scene.GetSystem<SliceLedger>())
        return *ledger;
    return scene.AddSystem(std::make_unique<SliceLedger>());
}

} // namespace swirl
