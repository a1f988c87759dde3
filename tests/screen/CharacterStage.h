#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screen/ScreenWindow.h"

#include <memory>

namespace swirl::test
{

// A small stage for looking at characters: the game's sky and a pale green floor, and a camera that
// takes the game's view from behind and above the course.
class CharacterStageTest : public WindowRenderTest
{
protected:
    void SetUp() override
    {
        WindowRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GameObject& camObject = scene.CreateGameObject("Main Camera");
        camObject.SetTag("MainCamera");
        camera = &camObject.AddComponent<Camera>();
        camera->fieldOfView = 40;
        camera->backgroundTop = {0.55f, 0.78f, 0.99f, 1};
        camera->backgroundBottom = {0.99f, 0.93f, 0.88f, 1};
        auto ground = std::make_shared<Material>("Ground");
        ground->SetMainColor({0.78f, 0.92f, 0.80f, 1});
        ground->SetColor("_ColorDim", {0.66f, 0.84f, 0.74f, 1});
        GameObject& floor = scene.CreateGameObject("Floor");
        auto& r = floor.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Plane({30, 30}));
        r.SetSharedMaterial(ground);
        r.castsOutline = false;
    }

    // The game's view: from behind and above, looking down the course (+z).
    void ViewFromBehind()
    {
        camera->GetTransform().SetPosition({0, 3.2f, -4.6f});
        camera->GetTransform().LookAt(Vector3{0, 0.8f, 0.4f});
    }

    Scene scene;
    Camera* camera = nullptr;
};

} // namespace swirl::test
