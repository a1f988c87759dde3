#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <functional>
#include <vector>

namespace swirl
{

class DemoDirector;
class GameObject;
class Transform;

// The proof scene's breakable wall: it stands for a while, then its slabs break into fragments that burst
// outwards and fall onto the ground; a little later the rubble is cleared and the wall pops up again, so
// the demo goes round for as long as it runs. The slabs are built by `build` under this object; each
// carries a demolition component, a collider and a rigid body with every axis frozen.
class DemoWallBreaker : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoWallBreaker"; }
    void Inspect(nlohmann::json& out) const override;

    /// Makes the slabs under the given transform (the wall's object).
    std::function<void(Transform& wall)> build;
    Ref<DemoDirector> director;
    /// Seconds the wall stands, and the rubble lies, before the next change.
    float standSeconds = 3.0f;
    float rubbleSeconds = 4.5f;
    /// Speed of the burst, metres per second.
    float burst = 2.5f;

    /// Breaks the standing wall now; false when it is already rubble.
    bool Break();
    int Breaks() const { return breaks; }
    bool Standing() const { return standing; }
    /// Fragments of the last break that still exist.
    int FragmentCount() const;

    void Start() override;
    void Update() override;

private:
    void Rebuild();
    bool standing = false;
    float left = 0;
    int breaks = 0;
    std::vector<Ref<GameObject>> rubble;
};

} // namespace swirl
