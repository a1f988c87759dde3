#include "content/looks/CharacterAnimations.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swirl
{

namespace CharacterRig
{

namespace
{

constexpr float TAU = 2.0f * Mathf::PI;

// Turns, in degrees, named for what they do to the character's parts.
/// Leans an upright part (torso, head, the whole body) forward; negative leans back.
Quaternion Lean(float degrees)
{
    return Quaternion::AngleAxis(degrees, Vector3::Right());
}
/// Swings a hanging limb forward; negative swings it back.
Quaternion Swing(float degrees)
{
    return Quaternion::AngleAxis(-degrees, Vector3::Right());
}
/// Lifts a hanging limb out to its side (side -1 for the left, +1 for the right).
Quaternion Raise(float side, float degrees)
{
    return Quaternion::AngleAxis(side * degrees, Vector3::Forward());
}
/// Tips an upright part over to the character's left (negative: to its right).
Quaternion Tilt(float degrees)
{
    return Quaternion::AngleAxis(degrees, Vector3::Forward());
}
/// Turns about the vertical, to the character's right for positive degrees.
Quaternion Turn(float degrees)
{
    return Quaternion::AngleAxis(degrees, Vector3::Up());
}

float Smooth(float t)
{
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
float EaseIn(float t)
{
    t = Mathf::Clamp01(t);
    return t * t;
}
float EaseOut(float t)
{
    t = Mathf::Clamp01(t);
    return 1.0f - (1.0f - t) * (1.0f - t);
}
/// 0 before `start`, then a fall that speeds up until `land`, a small rebound and rest at 1.
float Fall(float u, float start, float land)
{
    if (u <= start)
        return 0.0f;
    if (u < land)
        return EaseIn((u - start) / (land - start));
    float r = (u - land) / std::max(1.0f - land, 1e-3f);
    return r < 0.5f ? 1.0f - 0.1f * std::sin(TAU * r) : 1.0f;
}

// Hip joint to sole, and how far the legs swing either way when running (degrees).
constexpr float LEG_LENGTH = 0.5f;
constexpr float STRIDE = 38.0f;

// How far the body must rise, lying down, so that its back or belly rests on the ground.
constexpr float LYING_LIFT = 0.24f;

using Clip = std::shared_ptr<const AnimationClip>;

Clip Make(const char* name, float length, bool loop, AnimationClip::Sampler sampler)
{
    return std::make_shared<AnimationClip>(name, length, loop, std::move(sampler));
}

Clip IdleClip()
{
    return Make("Idle", 2.4f, true,
                [](float t, Pose& p)
                {
                    float s = std::sin(TAU * t / 2.4f);
                    p[SPINE].scale = {1.0f + 0.015f * s, 1.0f + 0.03f * s, 1.0f + 0.015f * s};
                    p[HEAD].rotation = Lean(2.5f * std::sin(TAU * t / 2.4f + 0.8f));
                    p[ARM_L].rotation = Raise(-1, 7.0f + 3.0f * s);
                    p[ARM_R].rotation = Raise(1, 7.0f + 3.0f * s);
                    p[HIPS].position = {0, 0.006f * s, 0};
                });
}

Clip RunningClip()
{
    auto clip = std::make_shared<AnimationClip>(
        "Running", RUN_CYCLE, true,
        [](float t, Pose& p)
        {
            // Phase 0: the left foot lands ahead; phase half: the right one does.
            float phase = TAU * t / RUN_CYCLE;
            float c = std::cos(phase), s = std::sin(phase);
            float stride = STRIDE * c;
            p[LEG_L].rotation = Swing(stride);
            p[LEG_R].rotation = Swing(-stride);
            p[ARM_L].rotation = Raise(-1, 22.0f) * Swing(-60.0f * c);
            p[ARM_R].rotation = Raise(1, 22.0f) * Swing(60.0f * c);
            // The legs are straight: the hips sink as far as a swung leg rises, so the landing foot is on
            // the ground, and spring up a little more mid-stride.
            float sink = LEG_LENGTH * (1.0f - std::cos(stride * Mathf::DEG2RAD));
            p[HIPS].position = {0, 0.05f * std::fabs(s) - sink, 0};
            p[HIPS].rotation = Turn(-8.0f * c);
            // Leaning into the run, shoulders against the hips, rocking onto the landing foot.
            p[SPINE].rotation = Lean(15.0f) * Turn(14.0f * c) * Tilt(5.0f * c);
            p[SPINE].scale = {1.0f, 1.0f - 0.04f * (1.0f - std::fabs(s)), 1.0f};
            p[HEAD].rotation = Lean(-8.0f) * Turn(-6.0f * c);
        });
    clip->AddEvent(0.0f, "FeetTouch", 1).AddEvent(0.5f, "FeetTouch", 2);
    return clip;
}

Clip JumpClip()
{
    return Make("Jump", 0.6f, false,
                [](float t, Pose& p)
                {
                    float k = std::sin(Mathf::PI * Mathf::Clamp01(t / 0.6f));
                    p[LEG_L].rotation = Swing(50.0f * k);
                    p[LEG_R].rotation = Swing(28.0f * k);
                    p[HIPS].position = {0, 0.1f * k, 0};
                    p[ARM_L].rotation = Raise(-1, 8.0f + 135.0f * k);
                    p[ARM_R].rotation = Raise(1, 8.0f + 135.0f * k);
                    p[SPINE].rotation = Lean(14.0f * k);
                    p[HEAD].rotation = Lean(-12.0f * k);
                });
}

Clip GetHitClip()
{
    return Make("GetHit", 0.45f, false,
                [](float t, Pose& p)
                {
                    float u = t / 0.45f;
                    float f = u < 0.18f ? Smooth(u / 0.18f) : 1.0f - Smooth((u - 0.18f) / 0.82f);
                    p[SPINE].rotation = Lean(-24.0f * f);
                    p[HEAD].rotation = Lean(-18.0f * f);
                    p[ARM_L].rotation = Raise(-1, 7.0f + 55.0f * f) * Swing(25.0f * f);
                    p[ARM_R].rotation = Raise(1, 7.0f + 55.0f * f) * Swing(25.0f * f);
                    p[HIPS].position = {0, -0.04f * f, 0};
                    p[ROOT].position = {0, 0, -0.1f * f};
                });
}

// Falls back: a stagger, then flat on the back with arms and legs spread.
Clip DeathFallBack()
{
    return Make("Death1", 1.1f, false,
                [](float t, Pose& p)
                {
                    float u = t / 1.1f;
                    float stagger = std::sin(Mathf::PI * Mathf::Clamp01(u / 0.25f));
                    float f = Fall(u, 0.1f, 0.55f);
                    p[ROOT].rotation = Lean(-90.0f * f);
                    p[ROOT].position = {0, LYING_LIFT * f, 0};
                    p[SPINE].rotation = Lean(-10.0f * stagger);
                    p[HEAD].rotation = Lean(-15.0f * f);
                    p[ARM_L].rotation = Raise(-1, 7.0f + 80.0f * f) * Swing(30.0f * f);
                    p[ARM_R].rotation = Raise(1, 7.0f + 80.0f * f) * Swing(30.0f * f);
                    p[LEG_L].rotation = Raise(-1, 16.0f * f);
                    p[LEG_R].rotation = Raise(1, 16.0f * f);
                });
}

// Spins one and a half turns, then flops over onto its side.
Clip DeathSpinAndFlop()
{
    return Make("Death2", 1.4f, false,
                [](float t, Pose& p)
                {
                    float u = t / 1.4f;
                    float spin = EaseOut(u / 0.5f);
                    float wobble = std::sin(Mathf::PI * Mathf::Clamp01(u / 0.5f));
                    float f = Fall(u, 0.42f, 0.75f);
                    p[ROOT].rotation = Turn(540.0f * spin) * Tilt(90.0f * f);
                    p[ROOT].position = {0, LYING_LIFT * f, 0};
                    p[ARM_L].rotation = Raise(-1, 7.0f + 75.0f * wobble + 25.0f * f);
                    p[ARM_R].rotation = Raise(1, 7.0f + 75.0f * wobble + 25.0f * f);
                    p[HEAD].rotation = Tilt(-20.0f * wobble + 10.0f * f);
                    p[LEG_L].rotation = Swing(20.0f * f);
                    p[LEG_R].rotation = Swing(-10.0f * f);
                });
}

// The legs give way into a sit, the body slumps, then it tips over onto its side.
Clip DeathCrumple()
{
    return Make("Death3", 1.3f, false,
                [](float t, Pose& p)
                {
                    float u = t / 1.3f;
                    float sit = EaseIn(u / 0.4f);
                    float f = Fall(u, 0.45f, 0.8f);
                    p[HIPS].position = {0, -0.3f * sit, 0};
                    p[LEG_L].rotation = Swing(80.0f * sit) * Raise(-1, 8.0f * sit);
                    p[LEG_R].rotation = Swing(72.0f * sit) * Raise(1, 8.0f * sit);
                    p[SPINE].rotation = Lean(35.0f * sit);
                    p[HEAD].rotation = Lean(25.0f * sit);
                    p[ARM_L].rotation = Raise(-1, 7.0f - 4.0f * sit) * Swing(12.0f * sit);
                    p[ARM_R].rotation = Raise(1, 7.0f - 4.0f * sit) * Swing(12.0f * sit);
                    p[ROOT].rotation = Tilt(-75.0f * f);
                    p[ROOT].position = {0, 0.2f * f, 0};
                });
}

// Leans back for a moment, then falls flat on its face with the arms stretched ahead.
Clip DeathFallForward()
{
    return Make("Death4", 1.0f, false,
                [](float t, Pose& p)
                {
                    float u = t / 1.0f;
                    float windUp = std::sin(Mathf::PI * Mathf::Clamp01(u / 0.25f));
                    float f = Fall(u, 0.12f, 0.55f);
                    p[ROOT].rotation = Lean(90.0f * f);
                    p[ROOT].position = {0, LYING_LIFT * f, 0};
                    p[SPINE].rotation = Lean(-12.0f * windUp);
                    p[ARM_L].rotation = Swing(150.0f * f) * Raise(-1, 7.0f + 10.0f * f);
                    p[ARM_R].rotation = Swing(150.0f * f) * Raise(1, 7.0f + 10.0f * f);
                    p[HEAD].rotation = Lean(-25.0f * f);
                    p[LEG_L].rotation = Swing(-12.0f * f) * Raise(-1, 6.0f * f);
                    p[LEG_R].rotation = Swing(4.0f * f) * Raise(1, 10.0f * f);
                });
}

// Both arms up, waving from side to side while the knees bob.
Clip DanceArmWave()
{
    return Make("Dance1", 1.0f, true,
                [](float t, Pose& p)
                {
                    float phase = TAU * t;
                    float s = std::sin(phase);
                    p[ARM_L].rotation = Raise(-1, 140.0f + 18.0f * s);
                    p[ARM_R].rotation = Raise(1, 140.0f - 18.0f * s);
                    p[SPINE].rotation = Tilt(-9.0f * s);
                    p[HEAD].rotation = Tilt(8.0f * s);
                    p[HIPS].position = {0, -0.05f * (0.5f + 0.5f * std::cos(2.0f * phase)), 0};
                    p[HIPS].rotation = Tilt(4.0f * s);
                });
}

// Hops from foot to foot, arms pumping, squashing on each landing.
Clip DanceHop()
{
    return Make("Dance2", 1.2f, true,
                [](float t, Pose& p)
                {
                    float u2 = std::fmod(t / 0.6f, 1.0f);
                    bool leftUp = t < 0.6f;
                    float h = std::sin(Mathf::PI * u2);
                    float squash = std::pow(1.0f - h, 6.0f) * 0.1f;
                    p[ROOT].position = {0, 0.32f * h, 0};
                    p[LEG_L].rotation = Swing(leftUp ? 40.0f * h : -8.0f * h);
                    p[LEG_R].rotation = Swing(leftUp ? -8.0f * h : 40.0f * h);
                    p[ARM_L].rotation = Raise(-1, 30.0f + 110.0f * h);
                    p[ARM_R].rotation = Raise(1, 30.0f + 110.0f * h);
                    p[SPINE].scale = {1.0f + 0.5f * squash, 1.0f - squash, 1.0f + 0.5f * squash};
                    p[HIPS].position = {0, -0.6f * squash, 0};
                    p[HEAD].rotation = Lean(-10.0f * h);
                });
}

// Spins on the spot, arms out like a top.
Clip DanceSpin()
{
    return Make("Dance3", 1.0f, true,
                [](float t, Pose& p)
                {
                    float phase = TAU * t;
                    p[ROOT].rotation = Turn(360.0f * t);
                    p[ROOT].position = {0, 0.05f * std::fabs(std::sin(phase)), 0};
                    p[ARM_L].rotation = Raise(-1, 88.0f + 10.0f * std::sin(2.0f * phase));
                    p[ARM_R].rotation = Raise(1, 88.0f - 10.0f * std::sin(2.0f * phase));
                    p[SPINE].rotation = Lean(-8.0f);
                    p[HEAD].rotation = Tilt(12.0f) * Lean(-6.0f);
                    p[LEG_L].rotation = Raise(-1, 8.0f);
                    p[LEG_R].rotation = Raise(1, 8.0f);
                });
}

// The twist: hips and shoulders turning against each other, knees bobbing, arms bent forward.
Clip DanceTwist()
{
    return Make("Dance4", 0.8f, true,
                [](float t, Pose& p)
                {
                    float phase = TAU * t / 0.8f;
                    float s = std::sin(phase);
                    p[HIPS].rotation = Turn(32.0f * s);
                    p[HIPS].position = {0, -0.08f * (0.5f + 0.5f * std::cos(2.0f * phase)), 0};
                    p[SPINE].rotation = Turn(-58.0f * s) * Lean(6.0f);
                    p[HEAD].rotation = Turn(22.0f * s);
                    p[ARM_L].rotation = Raise(-1, 28.0f) * Swing(65.0f + 22.0f * s);
                    p[ARM_R].rotation = Raise(1, 28.0f) * Swing(65.0f - 22.0f * s);
                    p[LEG_L].rotation = Raise(-1, 10.0f) * Swing(8.0f * s);
                    p[LEG_R].rotation = Raise(1, 10.0f) * Swing(-8.0f * s);
                });
}

// Cross-fade times: snappy into actions, softer into held poses.
constexpr float FADE_RUN = 0.15f;
constexpr float FADE_IDLE = 0.2f;
constexpr float FADE_ACTION = 0.15f;
constexpr float FADE_RECOVER = 0.2f;
constexpr float FADE_DEATH = 0.2f;
constexpr float FADE_DANCE = 0.25f;

std::shared_ptr<const AnimatorController> Build()
{
    auto c = std::make_shared<AnimatorController>();
    for (const char* bone : BONE_NAMES)
        c->AddBone(bone);
    c->AddTrigger("Jump");
    c->AddTrigger("GetHit");
    for (int i = 1; i <= 4; ++i)
        c->AddTrigger("Death" + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        c->AddTrigger("Dance" + std::to_string(i));
    c->AddBool("Idle");
    c->AddBool("Running");

    c->AddState("Idle", IdleClip());
    c->AddState("Running", RunningClip());
    c->AddState("Jump", JumpClip());
    c->AddState("GetHit", GetHitClip());
    c->AddState("Death1", DeathFallBack());
    c->AddState("Death2", DeathSpinAndFlop());
    c->AddState("Death3", DeathCrumple());
    c->AddState("Death4", DeathFallForward());
    c->AddState("Dance1", DanceArmWave());
    c->AddState("Dance2", DanceHop());
    c->AddState("Dance3", DanceSpin());
    c->AddState("Dance4", DanceTwist());
    c->SetEntryState("Idle");

    // Deaths and dances take over from anything; each stays until another takes over.
    for (int i = 1; i <= 4; ++i)
    {
        std::string death = "Death" + std::to_string(i);
        c->AddCondition(c->AddAnyStateTransition(death, FADE_DEATH), death, ConditionMode::If);
    }
    for (int i = 1; i <= 4; ++i)
    {
        std::string dance = "Dance" + std::to_string(i);
        c->AddCondition(c->AddAnyStateTransition(dance, FADE_DANCE), dance, ConditionMode::If);
    }

    c->AddCondition(c->AddTransition("Idle", "Running", FADE_RUN), "Running", ConditionMode::If);
    c->AddCondition(c->AddTransition("Running", "Idle", FADE_IDLE), "Idle", ConditionMode::If);

    // A jump or a hit interrupts standing, running and each other, and restarts itself; when it is
    // over the character goes back to running or standing, as its bools say.
    for (const char* action : {"Jump", "GetHit"})
        for (const char* from : {"Idle", "Running", "Jump", "GetHit"})
            c->AddCondition(c->AddTransition(from, action, FADE_ACTION), action, ConditionMode::If);
    for (const char* action : {"Jump", "GetHit"})
    {
        auto& toRun = c->AddTransition(action, "Running", FADE_RECOVER);
        toRun.hasExitTime = true;
        c->AddCondition(toRun, "Running", ConditionMode::If);
        c->AddTransition(action, "Idle", FADE_RECOVER).hasExitTime = true;
    }
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> Controller()
{
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

} // namespace CharacterRig

} // namespace swirl
