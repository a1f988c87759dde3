#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "world/WorldEnums.h"

namespace swirl
{

// The design-time settings of one kind of bot (data/enemies/<Kind>.json), handed to every bot of that
// kind. Read, never written.
struct EnemySO
{
    /// The kind described; the session looks settings up by the kind's name, so nothing reads this.
    EnemyType type = EnemyType::DefaultEnemy;
    /// Hit points, and the size of the bot's health bar.
    int maxHp = 100;
    float defaultMoveSpeed = 5.0f;
    /// Playback speed of the bot's animations.
    float animatorSpeed = 1.0f;
    /// The size the bot grows into when it is spawned.
    Vector3 scale{1, 1, 1};
    /// The skin colour when the leaderboard (and its colour pool) is off.
    Color skinColor{1.0f, 0.098f, 0.098f, 1.0f};
    /// Height of the health bar above the bot.
    float hpBarYoffset = 2.0f;
};

} // namespace swirl
