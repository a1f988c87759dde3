#pragma once

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{

class Behaviour;
class GameObject;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
class LevelManager;
class GUIManager;
class AudioManager;
class GameplayManager;
class AnimationManager;
class ShopManager;
class BestAdManager;
class CameraManager;
class HapticManager;

// Helpers every part of the game may use: registry shortcuts, the characters' colour scheme, searches of
// a subtree by tag or name, number formatting and small vector operations. Stateless: apart from the
// colour operations (which change a renderer's own material) and the shuffle (which draws from the shared
// random source) every operation is a pure function of its arguments.
//
// The colour scheme: a character's material carries a base colour and three shades derived from it, and
// this is the only place where the shades are derived:
//   "_BaseColor"                    the colour C itself
//   "_ColorDimCurve", "_ColorDim"  C moved 15 % of the way to opaque black
//   "_OutlineColor"                 C moved 50 % of the way to opaque black
class BrekkoExtensions
{
public:
    BrekkoExtensions() = delete;

    // Registry shortcuts: the RootManager entry of the same name (the behaviour is only the anchor).
    static Ref<LevelManager> levelManager(const Behaviour& monoBehaviour);
    static Ref<GUIManager> uiManager(const Behaviour& monoBehaviour);
    static Ref<AudioManager> audioManager(const Behaviour& monoBehaviour);
    static Ref<AnimationManager> animManager(const Behaviour& monoBehaviour);
    static Ref<ShopManager> shopManager(const Behaviour& monoBehaviour);
    static Ref<BestAdManager> adManager(const Behaviour& monoBehaviour);
    static Ref<CameraManager> cameraManager(const Behaviour& monoBehaviour);
    static Ref<GameplayManager> gameplayManager(const Behaviour& monoBehaviour);
    static Ref<HapticManager> hapticManager(const Behaviour& monoBehaviour);

    /// An opaque grey as bright as the colour's HSV value times `lightness` (no clamp to 1: bright HDR
    /// colours stay bright). The name plates of dead characters use it.
    static Color DeSaturate(const Behaviour& monoBehaviour, Color color, float lightness);

    /// The dim shade of a skin colour: 15 % of the way to opaque black.
    static Color DimShade(Color c);
    /// The outline shade of a skin colour: 50 % of the way to opaque black.
    static Color OutlineShade(Color c);

    /// Sets the base colour and its shades at once on the renderer's own material.
    static void SetSkinColor(SkinnedMeshRenderer& renderer, Color desiredColor);
    /// Animates the base colour and its shades, each from its current value to its value for desiredColor.
    static void AnimateSkinColor(SkinnedMeshRenderer& renderer, Color desiredColor, float duration);
    /// Sets "_TextureImpact" to 0 at once and animates it to 1 (the hit flash's white-out).
    static void AnimateTextureImpact(SkinnedMeshRenderer& renderer, Color desiredColor, float duration);
    /// The flash: the base colour and its shades jump to colorFrom and animate to their values for
    /// desiredColor, with the "_TextureImpact" animation alongside.
    static void AnimateSkinColorFrom(SkinnedMeshRenderer& renderer, Color desiredColor, Color colorFrom,
                                     float duration);
    /// As AnimateSkinColorFrom on any renderer, without "_TextureImpact".
    static void AnimateColorFrom(Renderer& renderer, Color desiredColor, Color colorFrom, float duration);
    /// As AnimateSkinColor on any renderer.
    static void AnimateColor(Renderer& renderer, Color desiredColor, float duration);
    // The animations belong to the tween library, targeted at the renderer's own material: they die with
    // it, and stopping them early means killing every tween of that material.

    /// Every descendant of parent (never parent itself) with this exact tag, in pre-order.
    static std::vector<GameObject*> FindObjectsWithTag(const Transform& parent, const std::string& tag);
    /// Every descendant of parent (never parent itself) with this exact name, in pre-order.
    static std::vector<GameObject*> FindObjectsWithName(const Transform& parent, const std::string& name);
    /// The first descendant in pre-order with this tag (a child before its subtree, a whole subtree before
    /// the next sibling), or null.
    static GameObject* FindObjectWithTag(const Transform& parent, const std::string& tag);
    static GameObject* FindObjectWithName(const Transform& parent, const std::string& name);

    /// Whether value minus its truncation to a 32-bit integer is at most 0: true for whole numbers and for
    /// negative numbers with a fraction, false for NaN and for positive values beyond the int range.
    static bool IsInt(float value);
    /// A number with a fraction as "#,##0.0" with exactly decimalCount decimals (1,234.5); otherwise the
    /// truncated integer in plain digits (2, and -1 for -1.5). The end screen shows "x" + this.
    static std::string FormattedText(float value, int decimalCount);

    /// The bearing in degrees [0, 360) of transform as seen from target on the ground plane: 0 along +z,
    /// 90 along +x; height is ignored.
    static float GetDirectionFrom(const Transform& transform, const Transform& target);
    static float GetDirectionFrom(const Transform& transform, Vector3 target);

    static Vector3 OffsetBy(Vector3 vector3, Vector3 offset) { return vector3 + offset; }
    static Vector3 OffsetByX(Vector3 vector3, float x) { return {vector3.x + x, vector3.y, vector3.z}; }
    static Vector3 OffsetByY(Vector3 vector3, float y) { return {vector3.x, vector3.y + y, vector3.z}; }
    static Vector3 OffsetByZ(Vector3 vector3, float z) { return {vector3.x, vector3.y, vector3.z + z}; }
    static Vector3 Vector3From(float value) { return {value, value, value}; }

    /// valueToRound rounded to a multiple of nearestValue, ties to the even multiple (2.5 to 1 gives 2);
    /// 0 when nearestValue is 0.
    static int RoundToNearest(float valueToRound, int nearestValue);

    /// Shuffles in place with the game's random source, one draw per element (Count draws), and returns
    /// the same list for chaining.
    template <class List> static List& Shuffle(List& _list, Random& random)
    {
        auto count = static_cast<int>(_list.size());
        for (int index = 0; index < count; ++index)
        {
            int j = random.Range(index, count);
            using std::swap;
            swap(_list[static_cast<std::size_t>(index)], _list[static_cast<std::size_t>(j)]);
        }
        return _list;
    }

    /// A float converted to a 32-bit integer as the game's number rules have it: truncation toward zero,
    /// and -2147483648 for NaN, infinities and anything out of range.
    static std::int32_t TruncateToInt32(double value);
};

} // namespace swirl
