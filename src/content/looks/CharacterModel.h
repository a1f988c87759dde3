#pragma once

#include "platform/math/Color.h"

namespace swirl
{

class GameObject;
class ResourceStore;

// How one character looks.
struct CharacterLook
{
    /// The skin: body, head and limbs (a soft pastel coral by default).
    Color skinColor{1.0f, 0.62f, 0.58f, 1.0f};
    /// Only the player's model leaves footprints.
    bool isPlayer = false;
};

/// Builds the toon model of a character under `root` (which stays where it is, facing +z) and returns
/// the model object, "Model". Under it: the bones of CharacterRig ("Root", "Hips", "Spine", "Head",
/// "ArmL", "ArmR", "LegL", "LegR"), the body drawn by the character's one SkinnedMeshRenderer ("Body",
/// the skin-colour target) with head and limbs following its material, the eyes, the hat anchor
/// "HatPlace" on top of the head and the foot markers "FootL" and "FootR" under the feet. The model
/// object carries the Animator (playing CharacterRig::Controller()), the AnimationEventController (feet
/// and isPlayer set) and the SkinnedParts that keep the parts in the body's material. About 1.8 tall.
GameObject& BuildCharacterModel(GameObject& root, const CharacterLook& look);

/// The model plus the character behaviours on `root`: CharActor (with the look's skin colour) and
/// CharAnimator. Movement, physics, the hole and the equipment are the session's to add.
GameObject& BuildCharacter(GameObject& root, const CharacterLook& look);

/// Registers the characters' templates: the footprint "Prefabs/Player/PlayerAssets/fPrefab", a flat
/// dark soft-edged print whose first renderer the footprint fade recolours.
void RegisterCharacterTemplates(ResourceStore& store);

} // namespace swirl
