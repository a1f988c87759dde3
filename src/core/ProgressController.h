#pragma once

#include "platform/scene/Behaviour.h"

#include <functional>
#include <memory>

namespace swirl
{

class Material;
class SpriteRenderer;

// The ring above the player that shows a timed progress: its arc is the ring material's "_Arc2" in
// degrees (360 full, at rest). Hidden at rest, shown while a progress runs.
class ProgressController : public Behaviour
{
public:
    using Action = std::function<void()>;

    const char* TypeName() const override { return "ProgressController"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    Ref<SpriteRenderer> spriteRenderer;
    /// The renderer's own material instance, taken when the ring starts.
    Material* fillMaterial = nullptr;

    void StartProgress(float duration, float from, float to, Action doWhenAllFinish,
                       Action doWhenEveryRepeatFinish, int repeatTimes);
    void EndProgress();

    float Arc() const;

private:
    void SetArc(float degrees);
    // The ring is its own object; the arc tween is told apart from the scale tweens by its id.
    int arcTweenId = 0;
};

} // namespace swirl
