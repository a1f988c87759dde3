#pragma once

#include "platform/scene/Behaviour.h"

namespace swirl
{

// The bot behaviour. Bots arrive with their own work; until then this is only the type the session's
// bot list and the characters refer to.
class Enemy : public Behaviour
{
public:
    const char* TypeName() const override { return "Enemy"; }
};

} // namespace swirl
