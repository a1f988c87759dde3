#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace swirl
{

class CharActor;
class LeaderboardNamePlateController;
class RectTransform;
class Transform;

// The live ranking of the level's characters: one name plate per character in a column, the leader's
// crowned, each as wide as its score, the dead greyed and shrunk. Re-ranked every leaderBoardUpdateFreq
// seconds from the scores taken at the previous refresh, so a plate moves one refresh after its label
// changes. Lives on the canvas for the whole run; the session empties it per level and fills it per run.
class Leaderboard : public Behaviour
{
public:
    // One ranked character: its plate and the score it was ranked by.
    struct LeaderboardPlayer
    {
        Ref<LeaderboardNamePlateController> namePlate;
        float score = 0;
    };

    const char* TypeName() const override { return "Leaderboard"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    /// One plate.
    TemplateBuilder namePlatePrefab;
    /// The module's rectangle; kept on the canvas's safe area, as every other section is.
    Ref<RectTransform> frame;
    /// Where plates are made; the order of its children is the order on screen, top first.
    Ref<Transform> namePlateContainer;
    /// Placed as the plates' column and drawn over it: the plates' names and scores.
    Ref<Transform> labelContainer;
    /// The same for the plates' flags, drawn between the two.
    Ref<Transform> flagContainer;
    float maxScoreWidth = 400;
    float minScoreWidth = 150;
    float scoreToWidthMultiplier = 10;
    /// Seconds between refreshes.
    float leaderBoardUpdateFreq = 0.25f;
    /// Distance between the tops of two plates, in canvas units.
    float plateSpacing = 52;
    /// A refresh ran and the next is not yet due.
    bool isUpdated = false;
    std::vector<LeaderboardPlayer> leaderboardList;

    /// The module alive, set when it is created.
    static Ref<Leaderboard> control;

    /// Destroys every plate and forgets every character.
    void ResetLeaderboard();
    /// A plate for the character, ranked by `score` until the next refresh.
    void RegisterPlayer(CharActor& actor, float score);
    /// The refresh, tried every frame: nothing while one is still recent.
    void UpdateLeaderboard();
    /// A plate's width for a score: minScoreWidth + scoreToWidthMultiplier x score, within the bounds.
    float WidthFor(float score) const;
};

} // namespace swirl
