#pragma once

#include "platform/core/Object.h"

namespace swirl
{

class CharMovement;
class CharAnimator;
class CharInteractor;
class CharEquipment;
class CharActor;
class RigidBody;
class GameObject;
class Transform;
class ParticleSystem;

// The components of the player's character, gathered once when the session creates it so that other code
// need not look them up. All weak: the character's scene object owns them, and they read empty once the
// character is destroyed (it is replaced after every explosion).
struct Player
{
    Ref<CharMovement> movement;
    Ref<CharAnimator> animator;
    Ref<CharInteractor> interactor;
    Ref<CharEquipment> equipment;
    Ref<CharActor> actor;
    Ref<RigidBody> rigidBody;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    /// Kept for the content; nothing fills or reads it.
    Ref<ParticleSystem> coinVfx;
};

} // namespace swirl
