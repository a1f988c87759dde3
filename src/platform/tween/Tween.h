#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenControls.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace swirl
{

class Sequence;
class TweenManager;

namespace tween_detail
{
/// Reads the animated value into the pointed-to storage (a float, int, Vector2, Vector3, Color or
/// Quaternion, by the tween's kind).
using ErasedGetter = SmallFunction<void(void*)>;
/// Writes the animated value from the pointed-to storage.
using ErasedSetter = SmallFunction<void(const void*)>;

enum class TweenKind : std::uint8_t
{
    Float,
    Int,
    Vector2,
    Vector3,
    Color,
    Quaternion, // blended along the shorter arc (slerp)
    Euler,      // Euler angles blended, written as a quaternion
    Path,
    Shake,
    Sequence,
};

/// Up to four floats or ints: an end, from, start or change value of any kind.
union TweenValue
{
    float f[4];
    std::int32_t i[4];
};
} // namespace tween_detail

// A handle to one tween: an animation of a value from its current state to an end value over a duration,
// through a getter (read once, when the tween starts) and a setter (called on every update). Made by the
// static functions below on a TweenManager (a scene's, Scene::Tweens()), which advances it every frame:
//
//     Tween::To(GetScene().Tweens(), [this] { return zoom; }, [this](float v) { zoom = v; }, 2.0f, 0.5f)
//         .SetEase(Ease::InOutSine)
//         .SetTarget(this)
//         .OnComplete([this] { zooming = false; });
//
// Getters and setters are any callables; captures of up to 48 bytes (a handful of pointers) are kept
// inside the tween, so starting one allocates nothing once the pools are warm.
class Tween : public TweenControls<Tween>
{
public:
    Tween() = default;

    // ---- Creation ---------------------------------------------------------------------------------
    template <class G, class S>
    static Tween To(TweenManager& tweens, G getter, S setter, float endValue, float duration)
    {
        return Make<float>(tweens, tween_detail::TweenKind::Float, std::move(getter), std::move(setter),
                           Pack(endValue), duration);
    }
    template <class G, class S>
    static Tween To(TweenManager& tweens, G getter, S setter, Vector2 endValue, float duration)
    {
        return Make<Vector2>(tweens, tween_detail::TweenKind::Vector2, std::move(getter), std::move(setter),
                             Pack(endValue), duration);
    }
    template <class G, class S>
    static Tween To(TweenManager& tweens, G getter, S setter, Vector3 endValue, float duration)
    {
        return Make<Vector3>(tweens, tween_detail::TweenKind::Vector3, std::move(getter), std::move(setter),
                             Pack(endValue), duration);
    }
    template <class G, class S>
    static Tween To(TweenManager& tweens, G getter, S setter, Color endValue, float duration)
    {
        return Make<Color>(tweens, tween_detail::TweenKind::Color, std::move(getter), std::move(setter),
                           Pack(endValue), duration);
    }
    /// A rotation blended along the shorter arc to the end rotation.
    template <class G, class S>
    static Tween To(TweenManager& tweens, G getter, S setter, Quaternion endValue, float duration)
    {
        return Make<Quaternion>(tweens, tween_detail::TweenKind::Quaternion, std::move(getter),
                                std::move(setter), Pack(endValue), duration);
    }
    /// A rotation to Euler angles (degrees). Fast takes each angle the shorter way round; FastBeyond360
    /// blends the angles as given, so (0, 0, -360) from zero makes one full turn.
    template <class G, class S>
    static Tween Rotate(TweenManager& tweens, G getter, S setter, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast)
    {
        Tween t = Make<Quaternion>(tweens, tween_detail::TweenKind::Euler, std::move(getter),
                                   std::move(setter), Pack(endEuler), duration);
        t.SetRotateMode(mode);
        return t;
    }
    /// A whole-number counter: the value is blended as a real number and the setter gets it rounded to
    /// the nearest integer (halves to even). FormatCounter turns it into text.
    template <class G, class S>
    static Tween Counter(TweenManager& tweens, G getter, S setter, int endValue, float duration)
    {
        return Make<int>(tweens, tween_detail::TweenKind::Int, std::move(getter), std::move(setter),
                         Pack(endValue), duration);
    }
    /// A counter from `from` to `to`, whatever the setter's target shows now.
    template <class S> static Tween Counter(TweenManager& tweens, int from, int to, float duration, S setter)
    {
        return Counter(
            tweens, [from] { return from; }, std::move(setter), to, duration);
    }
    /// The alpha of a colour only: each update reads the colour, replaces its alpha and writes it back,
    /// so the colour channels may change under the tween.
    template <class G, class S>
    static Tween Alpha(TweenManager& tweens, G getter, S setter, float endAlpha, float duration)
    {
        auto alphaGetter = [getter]() mutable { return static_cast<float>(getter().a); };
        auto alphaSetter = [getter, setter = std::move(setter)](float a) mutable
        {
            Color c = getter();
            c.a = a;
            setter(c);
        };
        return Make<float>(tweens, tween_detail::TweenKind::Float, std::move(alphaGetter),
                           std::move(alphaSetter), Pack(endAlpha), duration);
    }
    /// An image's fill amount; the end value is kept within [0, 1].
    template <class G, class S>
    static Tween FillAmount(TweenManager& tweens, G getter, S setter, float endValue, float duration)
    {
        float end = std::isnan(endValue) ? 0.0f : (endValue < 0 ? 0.0f : (endValue > 1 ? 1.0f : endValue));
        return To(tweens, std::move(getter), std::move(setter), end, duration);
    }
    /// A value that lives only in the tween: from `from` to `to`, handed to the setter on every update.
    template <class S>
    static Tween Value(TweenManager& tweens, float from, float to, float duration, S setter)
    {
        return To(
            tweens, [from] { return from; }, std::move(setter), to, duration);
    }
    template <class S>
    static Tween Value(TweenManager& tweens, Vector3 from, Vector3 to, float duration, S setter)
    {
        return To(
            tweens, [from] { return from; }, std::move(setter), to, duration);
    }
    /// Moves a Vector3 along a Catmull-Rom curve that starts at the value's current position (read when
    /// the tween starts) and passes through every waypoint, at constant speed.
    template <class G, class S>
    static Tween Path(TweenManager& tweens, G getter, S setter, std::span<const Vector3> waypoints,
                      float duration, PathOptions options = {})
    {
        Tween t = Make<Vector3>(tweens, tween_detail::TweenKind::Path, std::move(getter), std::move(setter),
                                {}, duration);
        t.SetPathPoints(waypoints, options);
        return t;
    }
    /// Shakes a Vector3 (a position, or Euler angles) around its value at the start and returns it there.
    /// `strength` bounds the offset on each axis; `vibrato` is roughly shakes per second; `randomness`
    /// (0..180 degrees) is how far each shake's direction strays from the reverse of the one before;
    /// with `fadeOut` the shakes die down to nothing; `snapping` rounds the value to whole numbers.
    /// The random directions are drawn from the manager's random source now, when the shake is made.
    template <class G, class S>
    static Tween Shake(TweenManager& tweens, G getter, S setter, float duration, Vector3 strength,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true, bool snapping = false)
    {
        Tween t = Make<Vector3>(tweens, tween_detail::TweenKind::Shake, std::move(getter), std::move(setter),
                                {}, duration);
        t.SetShakeOptions(duration, strength, vibrato, randomness, fadeOut);
        return t.SetSnapping(snapping);
    }
    template <class G, class S>
    static Tween Shake(TweenManager& tweens, G getter, S setter, float duration, float strength = 1.0f,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true, bool snapping = false)
    {
        return Shake(tweens, std::move(getter), std::move(setter), duration,
                     Vector3{strength, strength, strength}, vibrato, randomness, fadeOut, snapping);
    }

    /// A counter's text: "12,345" with group separators, "12345" without (a minus sign in front when
    /// negative).
    static std::string FormatCounter(long long value, bool groupSeparators);

    // ---- Settings only tweens have ------------------------------------------------------------------
    /// A "from" tween: the value jumps at once to the end value given at creation (or, relative, to the
    /// current value plus it) and animates back to the current value.
    Tween From() const;
    /// Jumps at once to `value` and animates from there to the end value given at creation.
    Tween From(float value) const;
    Tween From(int value) const;
    Tween From(Vector2 value) const;
    Tween From(Vector3 value) const;
    Tween From(Color value) const;
    Tween From(Quaternion value) const;
    /// Rounds every written value to whole numbers.
    Tween SetSnapping(bool snapping = true) const;

private:
    friend class TweenControls<Tween>;
    friend class Sequence;
    friend class TweenManager;
    Tween(TweenManager* m, std::uint32_t s, std::uint32_t g) : TweenControls<Tween>(m, s, g) {}

    template <class T> static tween_detail::TweenValue Pack(const T& value)
    {
        static_assert(sizeof(T) <= sizeof(tween_detail::TweenValue) && std::is_trivially_copyable_v<T>);
        tween_detail::TweenValue v{};
        if constexpr (std::is_same_v<T, int>)
            v.i[0] = value;
        else if constexpr (std::is_same_v<T, float>)
            v.f[0] = value;
        else
            std::memcpy(v.f, &value, sizeof(T));
        return v;
    }

    template <class T, class G, class S>
    static Tween Make(TweenManager& tweens, tween_detail::TweenKind kind, G getter, S setter,
                      tween_detail::TweenValue end, float duration)
    {
        static_assert(std::is_invocable_v<G&>, "a tween getter takes no arguments");
        static_assert(std::is_invocable_v<S&, T>, "a tween setter takes the animated value");
        tween_detail::ErasedGetter get([g = std::move(getter)](void* out) mutable
                                       { *static_cast<T*>(out) = static_cast<T>(g()); });
        tween_detail::ErasedSetter set([s = std::move(setter)](const void* in) mutable
                                       { s(*static_cast<const T*>(in)); });
        return Create(tweens, kind, std::move(get), std::move(set), end, duration);
    }

    static Tween Create(TweenManager& tweens, tween_detail::TweenKind kind,
                        tween_detail::ErasedGetter&& getter, tween_detail::ErasedSetter&& setter,
                        tween_detail::TweenValue end, float duration);
    Tween FromValue(tween_detail::TweenKind kind, tween_detail::TweenValue value) const;
    void SetRotateMode(RotateMode mode) const;
    void SetPathPoints(std::span<const Vector3> waypoints, PathOptions options) const;
    void SetShakeOptions(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) const;
};

extern template class TweenControls<Tween>;

} // namespace swirl
