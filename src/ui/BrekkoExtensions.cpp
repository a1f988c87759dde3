/*
 * Gives interface and game code shared helpers: access to the managers held by RootManager, a
 * four-colour material scheme, searches below a transform, and number formatting and rounding. The
 * scheme's shades come from DimShade and OutlineShade, whether they are set at once or animated by
 * tweens aimed at the material. The searches share one depth-first order, and the number helpers
 * go through TruncateToInt32 so that out-of-range values have a defined result.
 */
#include "ui/BrekkoExtensions.h"

#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace swirl
{

// The behaviour argument is unused here and in the getters below; each answers with what
// RootManager holds at the time of the call.
Ref<LevelManager> BrekkoExtensions::levelManager(const Behaviour&)
{
    return RootManager::levelManager;
}
Ref<GUIManager> BrekkoExtensions::uiManager(const Behaviour&)
{
    return RootManager::uiManager;
}
Ref<AudioManager> BrekkoExtensions::audioManager(const Behaviour&)
{
    return RootManager::audioManager;
}
Ref<AnimationManager> BrekkoExtensions::animManager(const Behaviour&)
{
    return RootManager::animManager;
}
Ref<ShopManager> BrekkoExtensions::shopManager(const Behaviour&)
{
    return RootManager::shopManager;
}
Ref<BestAdManager> BrekkoExtensions::adManager(const Behaviour&)
{
    return RootManager::adManager;
}
Ref<CameraManager> BrekkoExtensions::cameraManager(const Behaviour&)
{
    return RootManager::cameraManager;
}
Ref<GameplayManager> BrekkoExtensions::gameplayManager(const Behaviour&)
{
    return RootManager::gameplayManager;
}
Ref<HapticManager> BrekkoExtensions::hapticManager(const Behaviour&)
{
    return RootManager::hapticManager;
}

// The strongest channel sets the grey: (0.2, 0.6, 0.4) at lightness 0.5 becomes 0.3 on each
// channel. The colour's own alpha is dropped for 1, and a lightness above 1 is not clamped.
Color BrekkoExtensions::DeSaturate(const Behaviour&, Color color, float lightness)
{
    // Hue and saturation drop out: with saturation 0 the colour is its HSV value on every channel.
    float value = std::max({color.r, color.g, color.b});
    float grey = value * lightness;
    return {grey, grey, grey, 1.0f};
}

// Goes 15% of the way to black: a channel of 0.8 becomes 0.68.
Color BrekkoExtensions::DimShade(Color c)
{
    return Color::LerpUnclamped(c, Color::Black(), 0.15f);
}

// Goes halfway to black: a channel of 0.8 becomes 0.4.
Color BrekkoExtensions::OutlineShade(Color c)
{
    return Color::LerpUnclamped(c, Color::Black(), 0.5f);
}

// Writes at once the same four properties that AnimateScheme moves over time, so a change to the
// scheme has to be made in both places.
void BrekkoExtensions::SetSkinColor(SkinnedMeshRenderer& renderer, Color desiredColor)
{
    Material& material = renderer.GetMaterial();
    Color dim = DimShade(desiredColor);
    material.SetColor("_BaseColor", desiredColor);
    material.SetColor("_ColorDimCurve", dim);
    material.SetColor("_ColorDim", dim);
    material.SetColor("_OutlineColor", OutlineShade(desiredColor));
}

namespace
{
// The four colour properties of the scheme, in the order they are always written.
constexpr const char* SKIN_PROPERTIES[] = {"_BaseColor", "_ColorDimCurve", "_ColorDim", "_OutlineColor"};

// The number is an index into SKIN_PROPERTIES: 0 is the base, 3 the outline, and 1 and 2 share the
// dim shade. Reordering that array means changing these cases.
Color ShadeFor(int property, Color c)
{
    switch (property)
    {
    case 0:
        return c;
    case 3:
        return BrekkoExtensions::OutlineShade(c);
    default:
        return BrekkoExtensions::DimShade(c);
    }
}

// The lambdas keep plain pointers to the material and the property name, so the name must outlive
// the tween, as a string literal does. The material is the target, which lets the tween be found
// and stopped through it.
Tween ColorTween(TweenManager& tweens, Material& material, const char* property, Color end, float duration)
{
    Material* m = &material;
    return Tween::To(
               tweens, [m, property] { return m->GetColor(property); },
               [m, property](Color c) { m->SetColor(property, c); }, end, duration)
        .SetTarget(material);
}

/// Four animations, one per property, to the shades of desiredColor; each from its current value, or from
/// `from` (the same start for all four) when given.
void AnimateScheme(TweenManager& tweens, Material& material, Color desiredColor, const Color* from,
                   float duration)
{
    // The count must match the length of SKIN_PROPERTIES.
    for (int i = 0; i < 4; ++i)
    {
        Tween t = ColorTween(tweens, material, SKIN_PROPERTIES[i], ShadeFor(i, desiredColor), duration);
        if (from)
            t.From(*from);
    }
}

// Blends the texture in from 0 to 1, whatever the property's value was before the call.
void AnimateImpact(TweenManager& tweens, Material& material, float duration)
{
    Material* m = &material;
    Tween::To(
        tweens, [m] { return m->GetFloat("_TextureImpact"); },
        [m](float v) { m->SetFloat("_TextureImpact", v); }, 1.0f, duration)
        .SetTarget(material)
        .From(0.0f);
}

enum class Match
{
    Tag,
    Name
};

bool Matches(const GameObject& go, Match by, const std::string& key)
{
    return by == Match::Tag ? go.Tag() == key : go.Name() == key;
}

// Walks depth first and lists a match before its descendants. The parent itself is not tested, and
// the search goes on below a match, so nested matches are all found.
void CollectAll(const Transform& parent, Match by, const std::string& key, std::vector<GameObject*>& out)
{
    for (Transform* child : parent.Children())
    {
        GameObject& go = child->GetGameObject();
        if (Matches(go, by, key))
            out.push_back(&go);
        if (child->ChildCount() > 0)
            CollectAll(*child, by, key, out);
    }
}

// Visits objects in the same order as CollectAll but stops at the first match, so it returns what
// would be that list's first entry, or null when nothing matches.
GameObject* FindFirst(const Transform& parent, Match by, const std::string& key)
{
    for (Transform* child : parent.Children())
    {
        GameObject& go = child->GetGameObject();
        if (Matches(go, by, key))
            return &go;
        if (GameObject* found = FindFirst(*child, by, key))
            return found;
    }
    return nullptr;
}
} // namespace

void BrekkoExtensions::AnimateSkinColor(SkinnedMeshRenderer& renderer, Color desiredColor, float duration)
{
    AnimateScheme(renderer.GetScene().Tweens(), renderer.GetMaterial(), desiredColor, nullptr, duration);
}

// The colour is ignored; only the texture's strength is animated.
void BrekkoExtensions::AnimateTextureImpact(SkinnedMeshRenderer& renderer, Color, float duration)
{
    AnimateImpact(renderer.GetScene().Tweens(), renderer.GetMaterial(), duration);
}

// Runs five tweens side by side for the same duration: four colours that all start at colorFrom,
// and the texture's strength from 0.
void BrekkoExtensions::AnimateSkinColorFrom(SkinnedMeshRenderer& renderer, Color desiredColor,
                                            Color colorFrom, float duration)
{
    Material& material = renderer.GetMaterial();
    // The address of the parameter is enough, because the start colour is read while the tweens
    // are being set up and not later.
    AnimateScheme(renderer.GetScene().Tweens(), material, desiredColor, &colorFrom, duration);
    AnimateImpact(renderer.GetScene().Tweens(), material, duration);
}

void BrekkoExtensions::AnimateColorFrom(Renderer& renderer, Color desiredColor, Color colorFrom,
                                        float duration)
{
    AnimateScheme(renderer.GetScene().Tweens(), renderer.GetMaterial(), desiredColor, &colorFrom, duration);
}

void BrekkoExtensions::AnimateColor(Renderer& renderer, Color desiredColor, float duration)
{
    AnimateScheme(renderer.GetScene().Tweens(), renderer.GetMaterial(), desiredColor, nullptr, duration);
}

// Returns an empty list when nothing matches. The pointers do not own the objects, so they must
// not be kept past the objects' lifetime.
std::vector<GameObject*> BrekkoExtensions::FindObjectsWithTag(const Transform& parent, const std::string& tag)
{
    std::vector<GameObject*> out;
    CollectAll(parent, Match::Tag, tag, out);
    return out;
}

std::vector<GameObject*> BrekkoExtensions::FindObjectsWithName(const Transform& parent,
                                                               const std::string& name)
{
    std::vector<GameObject*> out;
    CollectAll(parent, Match::Name, name, out);
    return out;
}

GameObject* BrekkoExtensions::FindObjectWithTag(const Transform& parent, const std::string& tag)
{
    return FindFirst(parent, Match::Tag, tag);
}

GameObject* BrekkoExtensions::FindObjectWithName(const Transform& parent, const std::string& name)
{
    return FindFirst(parent, Match::Name, name);
}

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. The range test is written as a
// negation so that NaN, which fails both comparisons, also takes the early return; a plain cast of
// such values would be undefined.
std::int32_t BrekkoExtensions::TruncateToInt32(double value)
{
    // What the game's number rules (and the x86 conversion they come from) give for values with no int
    // counterpart: the "integer indefinite" value.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

bool BrekkoExtensions::IsInt(float value)
{
    auto t = static_cast<float>(TruncateToInt32(value));
    return value - t <= 0.0f;
}

namespace
{
// The number with exactly `decimals` decimals and "," between groups of three integer digits, from the
// float's seven significant digits (its display precision), rounded half away from zero.
std::string FormatGrouped(float value, int decimals)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    bool negative = value < 0;
    // The sign is put back at the end, so rounding works on the magnitude and halves move away
    // from zero.
    double magnitude = std::fabs(static_cast<double>(value));

    // d.dddddde±xx: the seven significant digits and the position of the decimal point.
    char buffer[32];
    // 1234.5 is written as "1.234500e+03": one digit, the point, six digits, then the exponent
    // from index 9. That gives the digits "1234500" and the point after the fourth.
    std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 6);
    int exponent = std::atoi(buffer + 9);
    int pointAt = magnitude == 0 ? 1 : exponent + 1; // number of integer digits

    // Lay the digits out around the point: leading zeros for small numbers, trailing zeros to the length.
    int lead = pointAt < 1 ? 1 - pointAt : 0;
    // 0.05 has exponent -2, so two zeros go in front: "005000000", read as 0 before the point and
    // 05 after it.
    std::string all(static_cast<std::size_t>(lead), '0');
    all += digits;
    int intDigits = std::max(pointAt, 1);
    int keep = intDigits + decimals;
    // Makes sure that there is a digit just past the kept ones, since the rounding test reads it.
    if (static_cast<int>(all.size()) < keep + 1)
        all.append(static_cast<std::size_t>(keep + 1 - static_cast<int>(all.size())), '0');
    bool roundUp = all[static_cast<std::size_t>(keep)] >= '5';
    all.resize(static_cast<std::size_t>(keep));
    if (roundUp)
    {
        // Carries leftward through the nines: 9.996 with two decimals keeps "999", which turns
        // into "000".
        int i = keep - 1;
        for (; i >= 0; --i)
        {
            if (all[static_cast<std::size_t>(i)] == '9')
                all[static_cast<std::size_t>(i)] = '0';
            else
            {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
        {
            // The carry ran off the front, so the number gains an integer digit: "000" becomes
            // "1000" and reads 10.00.
            all.insert(all.begin(), '1');
            ++intDigits;
        }
    }
    std::string integer = all.substr(0, static_cast<std::size_t>(intDigits));
    std::string fraction = all.substr(static_cast<std::size_t>(intDigits));

    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i)
    {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += ',';
        out += integer[i];
    }
    if (decimals > 0)
        out += '.' + fraction;
    return out;
}
} // namespace

// With two decimals 1234.5 gives "1,234.50", while 1234 has no fraction and gives "1234", without
// decimals or commas. The count is held to 0 to 99, and 0 rounds: 1234.5 gives "1,235".
std::string BrekkoExtensions::FormattedText(float value, int decimalCount)
{
    std::int32_t whole = TruncateToInt32(value);
    if (value - static_cast<float>(whole) > 0.0f)
        return FormatGrouped(value, std::clamp(decimalCount, 0, 99));
    return std::to_string(whole);
}

float BrekkoExtensions::GetDirectionFrom(const Transform& transform, const Transform& target)
{
    return GetDirectionFrom(transform, target.GetPosition());
}

// Gives the heading in degrees from the target to the transform on the ground plane, ignoring
// height: 0 points along +z and 90 along +x. A transform straight to the -x side yields -90 from
// atan2; adding 360 and taking the remainder makes it 270 and keeps results from 0 up to, but not
// including, 360.
float BrekkoExtensions::GetDirectionFrom(const Transform& transform, Vector3 target)
{
    Vector3 p = transform.GetPosition();
    return std::fmod(std::atan2(p.x - target.x, p.z - target.z) * 57.29578f + 360.0f, 360.0f);
}

int BrekkoExtensions::RoundToNearest(float valueToRound, int nearestValue)
{
    float quotient = valueToRound / static_cast<float>(nearestValue);
    // The default rounding mode rounds ties to even.
    std::int32_t steps = TruncateToInt32(std::nearbyint(static_cast<double>(quotient)));
    // Wraps like 32-bit integer arithmetic instead of overflowing.
    auto product = static_cast<std::int64_t>(steps) * nearestValue;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product));
}

} // namespace swirl
