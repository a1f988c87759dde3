#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class SpriteRenderer;
class TextRenderer;
class Transform;

// The health bar in the world above a character: a fill in the bar's colour, a white "hit" fill that
// lags behind it, two darker frame layers and the hit points as text. A fill image is a sprite pivoted
// on its left edge; its fill amount is its object's local x scale.
class HPBarController : public Behaviour
{
public:
    const char* TypeName() const override { return "HPBarController"; }
    void Inspect(nlohmann::json& out) const override;
    void LateUpdate() override;

    Ref<SpriteRenderer> hpBarHitEffect;
    Ref<SpriteRenderer> hpBarActual;
    Ref<SpriteRenderer> hpBarBehindShadow;
    Ref<SpriteRenderer> hpBarBehindStroke;
    Ref<TextRenderer> hpText;
    /// Height above the followed transform at its size 1; the bar rises with the transform's scale.
    float posOffset = 0;
    int currentHp = 0;
    int maxHp = 0;
    /// The transform followed; none leaves the bar where it is. Once what it followed is gone, the bar
    /// removes itself.
    Ref<Transform> snapToTransform;

    HPBarController& SetUpHpBar(int hp, Color hpBarColor, float offset, Transform* snapTarget);
    /// Returns true when the hit emptied the bar (the bar is then destroyed).
    bool GetHit(int damage);

    /// How far above `target` the bar rides: posOffset times the target's height scale in the world.
    float HeightAbove(const Transform& target) const;

    /// A colour moved the share p of the way toward opaque black.
    static Color TowardBlack(Color c, float p);
    /// The fill amount of a bar image (its local x scale).
    static float FillOf(const SpriteRenderer& image);
};

} // namespace swirl
