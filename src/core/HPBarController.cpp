#include "core/HPBarController.h"

#include "platform/engine/EngineContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{

namespace
{
Tween FillTo(SpriteRenderer& image, float fill, float duration)
{
    Transform* t = &image.GetTransform();
    return Tween::To(
               image.GetScene().Tweens(), [t] { return t->GetLocalScale().x; },
               [t](float x)
               {
                   Vector3 s = t->GetLocalScale();
                   t->SetLocalScale({x, s.y, s.z});
               },
               fill, duration)
        .SetTarget(image.GetGameObject());
}
} // namespace

Color HPBarController::TowardBlack(Color c, float p)
{
    return Color{c.r * (1 - p), c.g * (1 - p), c.b * (1 - p), c.a + p * (1 - c.a)};
}

float HPBarController::FillOf(const SpriteRenderer& image)
{
    return image.GetTransform().GetLocalScale().x;
}

void HPBarController::LateUpdate()
{
    if (Transform* target = snapToTransform.Get())
        GetTransform().SetPosition(target->GetPosition() + Vector3{0, HeightAbove(*target), 0});
    else if (!snapToTransform.Id().IsNone() && !IsPendingDestroy())
        // The character it followed is gone (a bot removed, the player's hole exploded): a bar over
        // nothing would float on the course, so it goes too.
        GetScene().Destroy(&GetGameObject());
}

float HPBarController::HeightAbove(const Transform& target) const
{
    // The offset is the height over a character of size 1: a hole grown large, or a giant, carries its
    // head higher, and the bar rides over it rather than sinking into it.
    return posOffset * std::fabs(target.GetLossyScale().y);
}

HPBarController& HPBarController::SetUpHpBar(int hp, Color hpBarColor, float offset, Transform* snapTarget)
{
    snapToTransform = snapTarget;
    if (SpriteRenderer* hit = hpBarHitEffect.Get())
        hit->color = Color{1, 1, 1, 1};
    if (TextRenderer* text = hpText.Get())
        text->outlineColor = TowardBlack(hpBarColor, 0.98f).Quantized8();
    if (SpriteRenderer* stroke = hpBarBehindStroke.Get())
        stroke->color = TowardBlack(hpBarColor, 0.86f);
    if (SpriteRenderer* shadow = hpBarBehindShadow.Get())
        shadow->color = TowardBlack(hpBarColor, 0.72f);
    if (SpriteRenderer* actual = hpBarActual.Get())
        actual->color = hpBarColor;
    posOffset = offset;
    currentHp = maxHp = hp;
    if (TextRenderer* text = hpText.Get())
        text->SetText(std::to_string(hp));
    // A bar made during a frame gets its first late step only a frame later; until then it would be drawn
    // where it was spawned, at the character's feet inside the dark hole. It takes its place at once.
    LateUpdate();
    return *this;
}

bool HPBarController::GetHit(int damage)
{
    currentHp -= damage;
    float fill = currentHp <= 0 ? 0.0f : static_cast<float>(currentHp) / static_cast<float>(maxHp);
    if (SpriteRenderer* actual = hpBarActual.Get())
        FillTo(*actual, fill, 0.1f);
    if (SpriteRenderer* hit = hpBarHitEffect.Get())
        FillTo(*hit, fill, 0.5f).SetDelay(0.25f);
    if (TextRenderer* text = hpText.Get())
        text->SetText(currentHp <= 0 ? "0" : std::to_string(currentHp));
    if (fill <= 0)
    {
        GetScene().Destroy(&GetGameObject());
        return true;
    }
    return false;
}

void HPBarController::Inspect(nlohmann::json& out) const
{
    out["currentHp"] = currentHp;
    out["maxHp"] = maxHp;
    if (SpriteRenderer* actual = hpBarActual.Get())
        out["fill"] = FillOf(*actual);
}

} // namespace swirl
