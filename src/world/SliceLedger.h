#pragma once

#include "platform/scene/SceneSystem.h"

namespace swirl
{

class Scene;

// The scene's book of blade cuts: hands out the ids that keep one swing of a blade from cutting the same
// prop twice, and counts the cuts that were made (what the automation's state reports).
class SliceLedger : public SceneSystem
{
public:
    /// The scene's ledger, added on first use.
    static SliceLedger& For(Scene& scene);

    /// A slice id no cut of this scene has had yet (ids start at 1; 0 means "none").
    int NextSliceId() { return ++lastSliceId; }
    /// Notes one prop cut into two halves.
    void CountCut() { ++cutsMade; }
    /// How many cuts were made in this scene.
    int CutsMade() const { return cutsMade; }

private:
    int lastSliceId = 0;
    int cutsMade = 0;
};

} // namespace swirl
