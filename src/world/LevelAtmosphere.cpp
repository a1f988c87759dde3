/*
 * Copies a level's sky, fog and light settings onto the main camera when the level wakes.
 */
#include "world/LevelAtmosphere.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void LevelAtmosphere::Inspect(nlohmann::json& out) const
{
    out["theme"] = theme;
}

void LevelAtmosphere::Awake()
{
    Apply();
}

// The values are copied once, so a field changed later shows only after another call.
bool LevelAtmosphere::Apply() const
{
    static const std::string MAIN_CAMERA_TAG = "MainCamera";
    // A tagged object without a Camera component counts as no camera.
    GameObject* holder = GetScene().FindWithTag(MAIN_CAMERA_TAG);
    Camera* camera = holder ? holder->GetComponent<Camera>() : nullptr;
    if (!camera)
        return false;
    camera->backgroundTop = skyTop;
    camera->backgroundBottom = skyHorizon;
    camera->fogStart = fogStart;
    camera->fogEnd = fogEnd;
    camera->lightDirection = lightDirection;
    camera->lightColor = lightColor;
    camera->ambientColor = ambientColor;
    return true;
}

} // namespace swirl
