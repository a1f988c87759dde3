#include "content/GameScene.h"

#include "platform/scene/Scene.h"

namespace swirl
{

void BuildGameScene(Scene& scene)
{
    // Filled in as the managers land.
    scene.CreateGameObject("Managers");
}

} // namespace swirl
