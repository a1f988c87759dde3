/*
 * Shows arrows at the screen's edge that point towards characters outside the view, with each
 * character's colour and score. RegisterArrowFor builds an arrow from the prefab and leaves it
 * hidden; LateUpdate then has Place project the owner's position and show, move or hide the arrow.
 * Score labels may live under a separate container, so Place and ResetPointerArrows handle them
 * apart from the arrow object. Arrows stay registered after their owner dies, merely hidden, until
 * ResetPointerArrows clears them.
 */
#include "core/PointerPanel.h"

#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "world/CharActor.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{

namespace
{
// The layout's reference width: margins are given for a 450-pixel-wide phone.
constexpr float REFERENCE_WIDTH = 450.0f;

RectTransform* ChildRect(GameObject& root, const char* name)
{
    Transform* t = root.GetTransform().Find(name);
    return t ? RectTransform::Of(t) : nullptr;
}
} // namespace

Ref<PointerPanel> PointerPanel::control;

void PointerPanel::Awake()
{
    control = this;
}

void PointerPanel::OnDestroy()
{
    // If another panel has since taken over control, its reference must survive the destruction of
    // this one.
    if (control.Id() == Id())
        control.Reset();
}

void PointerPanel::ResetPointerArrows()
{
    for (const PointerArrow& arrow : arrows)
    {
        if (GameObject* go = arrow.object.Get())
            GetScene().Destroy(go);
        // The label may have been moved out of the arrow's hierarchy on registration, in which
        // case destroying the arrow would leave it behind.
        if (Label* score = arrow.score.Get())
            GetScene().Destroy(&score->GetGameObject());
    }
    arrows.clear();
}

void PointerPanel::RegisterArrowFor(CharActor& actor)
{
    Transform* container = arrowContainer.Get();
    if (!container)
        container = &GetTransform();
    GameObject& go = GetScene().Instantiate(arrowPrefab, "PointerArrow", container->GetPosition(),
                                            std::nullopt, container);
    PointerArrow arrow;
    arrow.owner = &actor;
    // The parts are found by their path under the new object, so this must happen before the score
    // label gets another parent.
    arrow.root = ChildRect(go, "Arrow");
    arrow.head = ChildRect(go, "Arrow/Head");
    if (RectTransform* badge = ChildRect(go, "Arrow/Badge"))
        arrow.badge = badge->GetGameObject().GetComponent<UiImage>();
    if (RectTransform* tip = ChildRect(go, "Arrow/Head/Tip"))
        arrow.tip = tip->GetGameObject().GetComponent<UiImage>();
    if (RectTransform* score = ChildRect(go, "Arrow/Score"))
        arrow.score = score->GetGameObject().GetComponent<Label>();
    arrow.object = &go;
    if (Label* score = arrow.score.Get())
        if (Transform* layer = scoreContainer.Get())
            score->GetTransform().SetParent(layer, true);
    go.SetActive(false);
    arrows.push_back(arrow);
}

Vector2 PointerPanel::ToScreen(Vector3 world, bool& inFront) const
{
    const Screen& screen = GetScene().Engine().GetScreen();
    Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    GameObject* cameraObject = GetScene().FindWithTag("MainCamera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    // Set before the early return, so without a camera or a screen size the caller gets the centre
    // and a point that counts as not in front.
    inFront = false;
    if (!camera || size.x <= 0 || size.y <= 0)
        return size * 0.5f;
    Vector3 local = cameraObject->GetTransform().InverseTransformPoint(world);
    // Scale that puts the top edge of the view at 1; a field of view of 90 degrees gives 1. With
    // an aspect of 0.5, a point at x 1 and depth 4 then has nx = 1 / (0.5 * 4) = 0.5, which lands
    // at three quarters of the width.
    float f = 1.0f / std::tan(camera->fieldOfView * 0.5f * Mathf::DEG2RAD);
    float aspect = size.x / size.y;
    inFront = local.z > camera->nearClip;
    // Behind the camera the perspective divide would turn the point round; dividing by the distance
    // instead keeps the side it lies on.
    float depth = std::max(std::abs(local.z), 1e-3f);
    float nx = local.x * f / (aspect * depth);
    float ny = local.y * f / depth;
    if (!inFront && std::abs(nx) < 1 && std::abs(ny) < 1)
        ny = -1.5f; // straight behind: below the screen
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y};
}

void PointerPanel::Place(PointerArrow& arrow)
{
    RectTransform* root = arrow.root.Get();
    GameObject* go = arrow.object.Get();
    if (!root || !go)
        return;
    CharActor* actor = arrow.owner.Get();
    bool show = false;
    Rect safe = GetScene().Engine().GetScreen().SafeArea();
    // An owner that is gone or dead leaves show false, which hides its arrow below.
    if (actor && !actor->isDead() && safe.width > 0 && safe.height > 0)
    {
        bool inFront = false;
        Vector2 p = ToScreen(actor->GetTransform().GetPosition() + Vector3{0, aimHeight, 0}, inFront);
        bool onScreen = inFront && p.x >= safe.x && p.x <= safe.x + safe.width && p.y >= safe.y &&
                        p.y <= safe.y + safe.height;
        if (!onScreen)
        {
            float margin =
                edgeMargin * static_cast<float>(GetScene().Engine().GetScreen().Width()) / REFERENCE_WIDTH;
            // The margin grows with the screen, so a width of 900 doubles edgeMargin. The floor of
            // 1 keeps the frame from collapsing or turning inside out on a small safe area.
            float halfW = std::max(1.0f, safe.width / 2 - margin);
            float halfH = std::max(1.0f, safe.height / 2 - margin);
            Vector2 centre{safe.x + safe.width / 2, safe.y + safe.height / 2};
            Vector2 d = p - centre;
            // At the very centre there is no direction to follow, so the arrow points down.
            if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f)
                d = {0, -1};
            // Out along the line from the centre until the inset frame is met.
            float t = std::min(std::abs(d.x) > 1e-6f ? halfW / std::abs(d.x) : 1e9f,
                               std::abs(d.y) > 1e-6f ? halfH / std::abs(d.y) : 1e9f);
            // The nearer side limits the length: with halfW 200, halfH 400 and d = (400, 200), t
            // is min(0.5, 2) = 0.5 and the arrow sits at (200, 100) from the centre.
            Vector2 at = centre + d * t;
            // atan2 gives -180 to 180 degrees, and the shift brings that to 0 up to 360. Straight
            // down is -90, stored as 270, which turns the head by 180.
            arrow.angle = std::fmod(std::atan2(d.y, d.x) * Mathf::RAD2DEG + 360.0f, 360.0f);
            root->SetPosition({at.x, at.y, 0});
            // The tip sits above the badge when unturned.
            if (RectTransform* head = arrow.head.Get())
                head->SetLocalRotation(Quaternion::Euler(0, 0, arrow.angle - 90.0f));
            for (const Ref<UiImage>& part : {arrow.badge, arrow.tip})
                if (UiImage* image = part.Get())
                    image->SetColor(actor->skinColor.WithAlpha(1));
            if (Label* score = arrow.score.Get())
            {
                std::string text = std::to_string(actor->charScore);
                // Place runs for every arrow on each LateUpdate, so the text is set only when the
                // score has changed.
                if (score->GetText() != text)
                    score->SetText(text);
            }
            show = true;
        }
    }
    arrow.visible = show;
    if (go->ActiveSelf() != show)
        go->SetActive(show);
    if (Label* score = arrow.score.Get())
    {
        // Under its own container the label does not follow the arrow, so it copies the position
        // after root has been placed, and its active state just below.
        if (show)
            score->GetTransform().SetPosition(root->GetPosition());
        if (score->GetGameObject().ActiveSelf() != show)
            score->GetGameObject().SetActive(show);
    }
}

void PointerPanel::LateUpdate()
{
    for (PointerArrow& arrow : arrows)
        Place(arrow);
}

void PointerPanel::Inspect(nlohmann::json& out) const
{
    int shown = 0;
    // This counts the outcome of the last Place, so a newly registered arrow is not included until
    // LateUpdate has run.
    for (const PointerArrow& arrow : arrows)
        shown += arrow.visible ? 1 : 0;
    out["arrows"] = arrows.size();
    out["visible"] = shown;
}

} // namespace swirl
