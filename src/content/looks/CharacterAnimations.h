#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>

namespace swirl
{

// The characters' skeleton and their animator set-up, shared by the player and every bot.
//
// Bones (transforms of these names under the animator's object): "Root" on the ground under the feet
// (falls and spins pivot there), "Hips", "Spine", "Head", the shoulders "ArmL"/"ArmR" and the hips'
// "LegL"/"LegR" (left is the character's own left, -x when it faces +z).
//
// Parameters: triggers "Jump", "GetHit", "Death1".."Death4", "Dance1".."Dance4"; bools "Idle", "Running".
// States: "Idle" (the entry: breathing), "Running" (stride with bounce; foot contacts call "FeetTouch"
// with 1 for the left foot and 2 for the right), "Jump" (a tuck), "GetHit" (a flinch), four deaths that
// stay down ("Death1" falls back, "Death2" spins and flops, "Death3" crumples, "Death4" falls forward) and
// four looping dances ("Dance1" waves, "Dance2" hops, "Dance3" spins, "Dance4" twists). Each death and
// dance state is named like the trigger that leads to it, from any state.
namespace CharacterRig
{
enum Bone : int
{
    ROOT,
    HIPS,
    SPINE,
    HEAD,
    ARM_L,
    ARM_R,
    LEG_L,
    LEG_R,
    BONE_COUNT,
};

/// The bone names, by slot.
inline constexpr const char* BONE_NAMES[BONE_COUNT] = {"Root", "Hips", "Spine", "Head",
                                                       "ArmL", "ArmR", "LegL",  "LegR"};

/// Seconds of one running stride (two foot contacts).
inline constexpr float RUN_CYCLE = 0.5f;

/// The set-up every character plays; built on first use and shared.
std::shared_ptr<const AnimatorController> Controller();
} // namespace CharacterRig

} // namespace swirl
