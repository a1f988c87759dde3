/*
 * Each late step finds the main camera, reusing the kept reference while it still qualifies, and
 * turns the object towards it; with no active camera the object keeps its last rotation.
 */
#include "world/FaceCamera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <string>

namespace swirl
{

GameObject* FaceCamera::MainCamera()
{
    // One string for the whole run: comparing tags every frame makes no copies.
    static const std::string MAIN_CAMERA_TAG = "MainCamera";
    if (GameObject* seen = camera.Get();
        seen && seen->ActiveInHierarchy() && seen->CompareTag(MAIN_CAMERA_TAG))
        return seen;
    // Dropped before the search, so a search that finds nothing leaves no outdated camera behind.
    camera = Ref<GameObject>{};
    for (GameObject* go : GetScene().FindGameObjectsWithTag(MAIN_CAMERA_TAG))
        if (go->ActiveInHierarchy())
        {
            camera = go;
            return go;
        }
    return nullptr;
}

void FaceCamera::LateUpdate()
{
    GameObject* cam = MainCamera();
    if (!cam)
        return;
    Transform& t = GetTransform();
    t.LookAt(cam->GetTransform().GetPosition());
    t.Rotate({0, 180, 0});
}

} // namespace swirl
