/*
 * Runs one tile through its cycle of touch, decay, fall and, on a regenerating field, return.
 * SetHexagon must come first, since it stores the colours, the scale and the two materials that
 * the later steps animate. HexagonTouched starts the colour fade, whose end calls Fall, and Fall
 * queues the sinking and the delayed rise together. Two flags track the cycle: isTouched blocks
 * further touches, and gone marks the tile as out of its place.
 */
#include "world/HexagonController.h"

#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
constexpr Color FALLEN_GREY{0.5f, 0.5f, 0.5f, 1.0f};

Tween ColourTo(Scene& scene, const std::shared_ptr<Material>& material, Color end, float duration)
{
    // The tween holds a bare pointer, so the material must outlive it; the tile's shared pointers
    // keep it alive meanwhile.
    Material* m = material.get();
    return Tween::To(
        scene.Tweens(), [m] { return m->GetMainColor(); }, [m](Color c) { m->SetMainColor(c); }, end,
        duration);
}

void SetSolid(GameObject& tile, bool solid)
{
    if (Collider* collider = tile.GetComponent<Collider>())
        collider->SetColliderEnabled(solid);
}
} // namespace

void HexagonController::Inspect(nlohmann::json& out) const
{
    out["isTouched"] = isTouched;
    out["gone"] = gone;
    out["touches"] = touches;
    if (baseRenderer)
    {
        Color c = baseRenderer->GetMainColor();
        out["color"] = {c.r, c.g, c.b, c.a};
    }
}

void HexagonController::SetHexagon(Color setBaseColor, Color setOutlineColor, Color setTouchedColor,
                                   float setHexagonDecayTime, bool setIsRegenerating, float setRegenTime,
                                   Vector3 setBaseScale)
{
    baseColor = setBaseColor;
    outlineColor = setOutlineColor;
    touchedColor = setTouchedColor;
    hexagonDecayTime = setHexagonDecayTime;
    isRegenerating = setIsRegenerating;
    regenTime = setRegenTime;
    GetTransform().SetLocalScale(setBaseScale);
    baseScale = GetTransform().GetLocalScale();
    // Each tile fades on its own, so it colours its own copies; they still draw in one batch per field.
    if (auto* renderer = GetGameObject().GetComponent<Renderer>())
    {
        renderer->GetMaterial().SetMainColor(baseColor);
        renderer->GetOutlineMaterial().SetMainColor(outlineColor);
        // Read after the two calls above, so these are the tile's own copies that were just
        // coloured.
        baseRenderer = renderer->GetSharedMaterial();
        outlineRenderer = renderer->GetSharedOutlineMaterial();
    }
}

void HexagonController::HexagonTouched()
{
    if (isTouched)
        return;
    // Set at once, because the field may report the same foot again on the next physics step.
    isTouched = true;
    ++touches;
    // Without both materials there is no fade to wait for, so the tile falls immediately.
    if (!baseRenderer || !outlineRenderer)
    {
        Fall();
        return;
    }
    Scene& scene = GetScene();
    ColourTo(scene, outlineRenderer, baseColor, hexagonDecayTime).SetTarget(this);
    // The end of the body's fade triggers the fall, so the decay time is also the time left to
    // step off.
    ColourTo(scene, baseRenderer, touchedColor, hexagonDecayTime)
        .SetTarget(this)
        .OnComplete([this] { Fall(); });
}

void HexagonController::Fall()
{
    Scene& scene = GetScene();
    Transform& t = GetTransform();
    // A tile touched again while still down keeps its first height: one resting at 0 sinks to
    // -2.5, and a second fall aims for -2.5 again, not -5.
    if (!gone)
        restHeight = t.GetPosition().y;
    float restY = restHeight;
    gone = true;
    // The tile takes its collider with it at once: whoever stood on it drops with it.
    SetSolid(GetGameObject(), false);
    TransformTweens::MoveY(t, restY - SINK_DEPTH, FALL_TIME).SetTarget(this);
    TransformTweens::Scale(t, Vector3::Zero(), FALL_TIME).SetTarget(this);
    if (baseRenderer)
        ColourTo(scene, baseRenderer, FALLEN_GREY, FALL_TIME).SetTarget(this);
    // Otherwise isTouched and gone both stay set, and the tile remains down.
    if (!isRegenerating)
        return;
    if (outlineRenderer)
        ColourTo(scene, outlineRenderer, outlineColor, FALL_TIME).SetTarget(this);
    if (baseRenderer)
        ColourTo(scene, baseRenderer, baseColor, FALL_TIME)
            .SetTarget(this)
            .OnComplete([this] { isTouched = false; });
    else
        isTouched = false;
    // With regenTime at 3, the rise starts 3 seconds after the fall began and ends at 4; only then
    // is the tile solid again.
    TransformTweens::MoveY(t, restY, FALL_TIME)
        .SetDelay(regenTime)
        .SetTarget(this)
        .OnComplete(
            [this]
            {
                gone = false;
                SetSolid(GetGameObject(), true);
            });
    TransformTweens::Scale(t, baseScale, FALL_TIME).SetDelay(regenTime).SetTarget(this);
}

} // namespace swirl
