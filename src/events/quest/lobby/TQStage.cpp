/*
 * Draws the player's avatar and the crowd around the current spot, then plays how a level ended:
 * those who go on leap to the next spot, the others drop into the sea. The stage decides who falls
 * and when, and the avatars run the motions from their own position and scale at that moment.
 * InitPlayers has to come before PlayLevelEndAnimation, which relies on the display level and
 * avatars it stored. Each fall picks its landing point when it starts, then announces a splash
 * through OnShowBubbleAction. Sequences and timers alike run on real time, so leaps, sounds and
 * splashes keep step with one another.
 */
#include "events/quest/lobby/TQStage.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/quest/lobby/QuestLobby.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {

namespace {

// Indexed by stage in the stage's local coordinates: 0 is the start cliff, 1 to 6 are the pillars
// and 7 is the island.
constexpr glm::vec2 kStagePos[8] = {{-829, -123}, {-464, -68}, {-347, -203}, {-221, -21},
                                    {-43, -144},  {178, -234}, {198, -51},   {499, -109}};
constexpr float kAvatarScale = 0.6f;

Handle<Object> Self(Component& c) {
    return Handle<Object>(&c.GetObject());
}

// Cubic Bezier point: t = 0 gives a and t = 1 gives b. c1 and c2 only pull the path towards them,
// so a leap peaks lower than its control points.
glm::vec2 Bezier(glm::vec2 a, glm::vec2 c1, glm::vec2 c2, glm::vec2 b, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * b;
}

// A control point of a leap: `share` of the way across from a to b, at the height `y` (above the start or the
// end, as each leap has it), so the arc rises by the same amount whichever way it goes.
glm::vec2 Control(glm::vec2 a, glm::vec2 b, float share, float y) {
    return {a.x + (b.x - a.x) * share, y};
}

// A move along the cubic curve from a through c1 and c2 to b, owned by `owner`.
TweenBuilder CurveTo(const Tracked* owner, Handle<Object> target, glm::vec2 a, glm::vec2 c1, glm::vec2 c2, glm::vec2 b,
                     float seconds) {
    // Tweens a plain number from 0 to 1 and turns it into a position on each step, so an ease set
    // by the caller changes the speed along the arc and not its shape. The target is checked each
    // time because it may be gone before the tween ends.
    return To<float>(
        owner, [] { return 0.0f; },
        [target, a, c1, c2, b](const float& t) {
            if (target) {
                target->SetLocalPosition2D(Bezier(a, c1, c2, b, t));
            }
        },
        1.0f, seconds);
}

// Where the i-th avatar of a crowd stands around a spot: alternately left and right, a little further and higher
// each pair.
glm::vec2 CrowdOffset(int index, float step) {
    // Index 0 stands exactly on the spot; InitPlayers keeps it for the player and numbers the
    // crowd from 1.
    if (index == 0) {
        return {0.0f, 0.0f};
    }
    // Side follows the parity of the index, while the distance repeats every five. With step 25,
    // index 1 gives (-25, 5), 2 gives (25, 5), 3 gives (-50, 10) and 4 gives (50, 10). Index 5 is
    // back in the middle at (0, 15), and 6 gives (25, 15), so the crowd grows upwards and never
    // wider than two steps.
    const float side = index % 2 == 1 ? -1.0f : 1.0f;
    const float x = side * step * std::ceil(static_cast<float>(index % 5) * 0.5f);
    const float y = std::ceil(static_cast<float>(index) * 0.5f) * 5.0f;
    return {x, y};
}

}  // namespace

// ---- TreasureQuestAvatar ----

void TreasureQuestAvatar::FindChildren() {
    if (_found) {
        return;
    }
    // Set before the lookups, so they run once even if a child is missing. Users of these handles
    // therefore test each one.
    _found = true;
    Object* self = &GetObject();
    _youText = quest_lobby::Child<VTLocalizedText>(self, "YouText");
    _avatarImage = quest_lobby::Child<VTImage>(self, "Avatar");
    _frameImage = quest_lobby::Child<VTImage>(self, "Frame");
}

// Keeps its own copy of the data, so Reload can be called again later without the caller's record.
void TreasureQuestAvatar::Init(const events::TreasureQuestAvatarData& data) {
    _data = data;
    Reload();
}

void TreasureQuestAvatar::RandomInit() {
    events::TreasureQuestAvatarData data;
    data.AvatarID = static_cast<int>(ProfileData::GetRandomAvatarID());
    data.FrameID = static_cast<int>(ProfileData::GetRandomFrameID());
    Init(data);
}

void TreasureQuestAvatar::Reload() {
    FindChildren();
    if (_avatarImage) {
        SetSpriteInPlace(*_avatarImage, ProfileButton::GetAvatarAtlatsName(static_cast<AvatarID>(_data.AvatarID)));
    }
    if (_frameImage) {
        SetSpriteInPlace(*_frameImage, ProfileButton::GetFrameAtlatsName(static_cast<FrameID>(_data.FrameID)));
    }
    if (_youText) {
        _youText->GetObject().SetActive(_data.IsYou);
    }
}

// Switches off the picture, frame and label but leaves the avatar object active, so its running
// sequence can finish. A later Reload turns the label back on for the player, but not the picture
// or frame.
void TreasureQuestAvatar::HideFace() {
    for (Object* part :
         {_avatarImage ? &_avatarImage->GetObject() : nullptr, _frameImage ? &_frameImage->GetObject() : nullptr,
          _youText ? &_youText->GetObject() : nullptr}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

// The picture stands for the whole face: false after HideFace, and also before the first Reload,
// when no child has been looked up.
bool TreasureQuestAvatar::IsFaceShown() const {
    return _avatarImage && _avatarImage->GetObject().ActiveSelf();
}

void TreasureQuestAvatar::PlayMatchAnimation(float delay) {
    Handle<Object> self = Self(*this);
    // Position and scale are read before the scale is set to zero; read afterwards, the avatar
    // would grow to nothing.
    const glm::vec2 rest = GetObject().LocalPosition2D();
    const glm::vec2 scale = glm::vec2(GetObject().LocalScale());
    GetObject().SetLocalScale2D(glm::vec2(0.0f));
    auto grow = ScaleTo(self, scale, 0.32f);
    if (ScaleMatchCurve) {
        grow.Ease(ScaleMatchCurve);
    } else {
        grow.Ease(Ease::OutBack);
    }
    // The hop takes 0.16 + 0.08 + 0.08 = 0.32 seconds, the same as the growth inserted at the same
    // delay, so both end together. Until the delay is over the avatar stays at scale zero.
    Sequence(this)
        .AppendInterval(delay)
        .Append(MoveTo(self, rest + glm::vec2(0.0f, 40.0f), 0.16f).Ease(Ease::OutSine))
        .Append(MoveTo(self, rest + glm::vec2(0.0f, -5.0f), 0.08f).Ease(Ease::InSine))
        .Append(MoveTo(self, rest, 0.08f).Ease(Ease::InOutSine))
        .Insert(delay, grow)
        .RealTime();
}

void TreasureQuestAvatar::PlayFirstLevelFailAnimation(glm::vec2 end) {
    Handle<Object> self = Self(*this);
    const glm::vec2 start = GetObject().LocalPosition2D();
    const glm::vec2 s = glm::vec2(GetObject().LocalScale());
    // Both control points sit 300 above the start, not the end, so the leap off the high cliff
    // first rises and then drops steeply to the sea.
    const glm::vec2 c1 = Control(start, end, 0.3f, start.y + 300.0f);
    const glm::vec2 c2 = Control(start, end, 0.7f, start.y + 300.0f);
    // The curve lasts 0.8 seconds and the squashes and tilts are laid over it. The face goes at
    // 0.78, just before the end, and after the splash that Fall sets for 0.72.
    Sequence(this)
        .Append(CurveTo(this, self, start, c1, c2, end, 0.8f).Ease(Ease::InOutSine))
        .Insert(0.0f, ScaleTo(self, s * glm::vec2(1.2f, 0.8f), 0.1f).Ease(Ease::OutSine))
        .Insert(0.1f, ScaleTo(self, s * glm::vec2(0.9f, 1.1f), 0.03f).Ease(Ease::InSine))
        .Insert(0.13f, ScaleTo(self, s, 0.1f).Ease(Ease::OutSine))
        .Insert(0.56f, ScaleTo(self, s * glm::vec2(0.9f, 1.1f), 0.1f).Ease(Ease::OutSine))
        .Insert(0.66f, ScaleTo(self, s, 0.1f).Ease(Ease::OutSine))
        .Insert(0.1f, RotateTo(self, -3.0f, 0.06f).Ease(Ease::Linear))
        .Insert(0.16f, RotateTo(self, 9.0f, 0.14f).Ease(Ease::Linear))
        .Insert(0.5f, RotateTo(self, -9.0f, 0.26f).Ease(Ease::Linear))
        .InsertCallback(0.78f, [this] { HideFace(); })
        .RealTime();
}

// Two parts: a hop of 140 straight up, then a spinning arc from that raised point to the sea.
void TreasureQuestAvatar::PlayLevelFailAnimation(glm::vec2 end) {
    Handle<Object> self = Self(*this);
    const glm::vec2 start = GetObject().LocalPosition2D();
    const glm::vec2 raised = start + glm::vec2(0.0f, 140.0f);
    const glm::vec2 s = glm::vec2(GetObject().LocalScale());
    const glm::vec2 c1 = Control(raised, end, 0.3f, raised.y + 450.0f);
    // This height is measured from the end, unlike c1. For an end at y = -400 it lies at 50, which
    // bends the second half down towards the water.
    const glm::vec2 c2 = Control(raised, end, 0.7f, end.y + 450.0f);
    // Varies between 0.55 and 0.65 seconds so that fallers who start together do not move as one.
    // The arc thus ends between 0.717 and 0.817 after the start, while the face is hidden at a
    // fixed 0.747.
    const float flight = 0.6f + VTRandom::RandomFloatBetween(-0.05f, 0.05f);
    const float side = end.x > start.x ? 1.0f : -1.0f;
    // The sign follows the direction of the fall, so avatars falling left and right spin opposite
    // ways.
    const float turn = side * static_cast<float>(VTRandom::RandomIntBetween(200, 260));
    auto up = MoveTo(self, raised, 0.167f);
    if (PreJumpMoveCurve) {
        up.Ease(PreJumpMoveCurve);
    } else {
        up.Ease(Ease::OutSine);
    }
    Sequence(this)
        .Append(up)
        .Append(CurveTo(this, self, raised, c1, c2, end, flight).Ease(Ease::OutSine))
        .Insert(0.134f, ScaleTo(self, s * glm::vec2(1.2f, 0.8f), 0.066f).Ease(Ease::OutSine))
        .Insert(0.2f, ScaleTo(self, s, 0.067f).Ease(Ease::InSine))
        .Insert(0.134f, RotateTo(self, turn, 0.433f, RotateMode::Beyond360).Ease(Ease::InSine))
        .InsertCallback(0.747f, [this] { HideFace(); })
        .RealTime();
}

void TreasureQuestAvatar::PlayLevelCompleteAnimation(glm::vec2 endPos, int levelPassed, int avatarIndex) {
    Handle<Object> self = Self(*this);
    const glm::vec2 start = GetObject().LocalPosition2D();
    // The index spreads the arrivals around the new spot; two avatars given the same index would
    // land on top of each other.
    const glm::vec2 end = endPos + CrowdOffset(avatarIndex, 25.0f);
    // Leaps from stages 0 and 6 cross the two widest gaps, 365 and 301 units, and get a higher
    // arc. The next widest, from 4 to 5, is 221.
    const float h = levelPassed == 0 || levelPassed == 6 ? 275.0f : 175.0f;
    const glm::vec2 c1 = Control(start, end, 0.35f, start.y + h);
    const glm::vec2 c2 = Control(start, end, 0.65f, end.y + h);
    const glm::vec2 s = glm::vec2(GetObject().LocalScale());
    // The flight ends at 0.56, and the caller times its jump sounds by that figure. The squash
    // runs on to 0.646 and the wobble to 1.036, so the avatar is still moving after it has landed.
    Sequence(this)
        .Append(CurveTo(this, self, start, c1, c2, end, 0.56f).Ease(Ease::InSine))
        .Insert(0.03f, ScaleTo(self, s * glm::vec2(1.1f, 0.8f), 0.035f).Ease(Ease::OutSine))
        .Insert(0.065f, ScaleTo(self, s * glm::vec2(0.8f, 1.2f), 0.224f).Ease(Ease::InSine))
        .Insert(0.289f, ScaleTo(self, s, 0.07f).Ease(Ease::OutSine))
        .Insert(0.359f, ScaleTo(self, s * glm::vec2(0.8f, 1.2f), 0.189f).Ease(Ease::InSine))
        .Insert(0.548f, ScaleTo(self, s * glm::vec2(1.1f, 0.9f), 0.049f).Ease(Ease::OutSine))
        .Insert(0.597f, ScaleTo(self, s, 0.049f).Ease(Ease::InSine))
        .Insert(0.0f, RotateTo(self, -6.0f, 0.07f).Ease(Ease::Linear))
        .Insert(0.07f, RotateTo(self, 9.0f, 0.14f).Ease(Ease::Linear))
        .Insert(0.56f, RotateTo(self, -9.0f, 0.14f).Ease(Ease::Linear))
        .Insert(0.70f, RotateTo(self, 0.0f, 0.07f).Ease(Ease::Linear))
        .Insert(0.77f, RotateTo(self, 9.0f, 0.07f).Ease(Ease::Linear))
        .Insert(0.84f, RotateTo(self, -6.0f, 0.14f).Ease(Ease::Linear))
        .Insert(0.98f, RotateTo(self, 0.0f, 0.056f).Ease(Ease::Linear))
        .RealTime();
}

// ---- TreasureQuestStage ----

glm::vec2 TreasureQuestStage::GetStagePos(int stage) {
    // A stage outside 0 to 7 gives the origin instead of reading past the table.
    return stage >= 0 && stage <= 7 ? kStagePos[stage] : glm::vec2(0.0f);
}

// Fills the avatar while it is being built, then places it by the stored display level, which must
// be set first. Returns null if the template could not be built.
TreasureQuestAvatar* TreasureQuestStage::CreateAvatar(const events::TreasureQuestAvatarData& data, int index) {
    TreasureQuestAvatar* avatar =
        BuildFromTemplate<TreasureQuestAvatar>(GetWorld(), &GetObject(), TreasureQuestAvatar::kAddress, {},
                                               [&](TreasureQuestAvatar& made) { made.Init(data); });
    if (!avatar) {
        return nullptr;
    }
    Object& object = avatar->GetObject();
    const glm::vec2 spot = GetStagePos(_displayLevel);
    // The player stands in the middle whatever the index. The crowd is spread a little wider on
    // the start cliff, 30 a step against 25 elsewhere.
    const glm::vec2 offset = data.IsYou ? glm::vec2(0.0f) : CrowdOffset(index, _displayLevel == 0 ? 30.0f : 25.0f);
    object.SetLocalPosition2D(spot + offset);
    object.SetLocalScale2D(glm::vec2(kAvatarScale));
    return avatar;
}

// Run it once per stage: it adds to the crowd list without emptying it. With no quest the crowd
// stays empty, but the player's avatar is still made.
void TreasureQuestStage::InitPlayers(int displayLevel) {
    _displayLevel = displayLevel;
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (quest) {
        // A copy: the record refits its list as the round goes on.
        const std::vector<events::TreasureQuestAvatarData>* shown = quest->GetCurrentOtherPlayerAvatars();
        const std::vector<events::TreasureQuestAvatarData> others =
            shown ? *shown : std::vector<events::TreasureQuestAvatarData>{};
        int index = 1;
        for (const events::TreasureQuestAvatarData& data : others) {
            if (TreasureQuestAvatar* avatar = CreateAvatar(data, index++)) {
                // Moves each newcomer to the bottom layer, so those with a higher index, who also
                // stand higher up, end up behind those in front.
                avatar->GetObject().SetSiblingIndex(0);
                _otherTreasureQuestAvatars.emplace_back(avatar);
            }
        }
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::TreasureQuestAvatarData you;
    // Without a user or profile the avatar keeps the default picture and frame numbers.
    if (user && user->ProfileData()) {
        you.AvatarID = static_cast<int>(user->ProfileData()->AvatarID);
        you.FrameID = static_cast<int>(user->ProfileData()->FrameID);
    }
    you.IsYou = true;
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    you.IsChallengeFail = round && round->IsLevelFailed();
    _youAvatar = Handle<TreasureQuestAvatar>(CreateAvatar(you, 0));
}

// Splits the crowd into fallers and leapers and schedules both, together with the player. All the
// delays are counted from this call.
void TreasureQuestStage::PlayLevelEndAnimation(bool isFailed) {
    const int s = _displayLevel;
    const glm::vec2 goal = GetStagePos(s + 1);
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    const events::QuestRoundProgress* progress = round ? round->GetQuestRoundProgress() : nullptr;
    // Levels are counted from 1 here, so the one played from stage s is s + 1. Without round
    // progress there are no fallers to show and the full number of other players counts as
    // remaining.
    const int fallers = progress ? progress->GetFailOtherPlayerNumForLevel(s + 1) : 0;
    // Shows at least two fallers on a loss or three on a win, but no more than really failed: with
    // one failure, least is 1.
    const int least = std::min(isFailed ? 2 : 3, fallers);
    const int remaining = progress && round ? progress->GetRemainOtherPlayerNum(round->LevelPassed())
                                            : events::TreasureQuestCfg::kOtherPlayers;
    // Drops avatars that no longer exist, so the count is of living ones and the picks below can
    // be dereferenced.
    std::erase_if(_otherTreasureQuestAvatars, [](const Handle<TreasureQuestAvatar>& a) { return !a; });
    const int shown = static_cast<int>(_otherTreasureQuestAvatars.size());
    // Enough must fall that no more avatars stay than there are players left. With 12 shown, 9
    // remaining and 5 failed on a win, both terms give 3. With 40 remaining the difference is
    // negative and least decides.
    const int count = std::max(least, shown - remaining);
    // On a win the player leaps first and the crowd follows 0.8 seconds later; on a loss the crowd
    // leaps at once. Falls start 1.2 after the crowd's leap, so at 1.2 or 2.0, the values of
    // kLostDelay and kWonDelay in TQMainAlert.
    const float d = isFailed ? 0.0f : 0.8f;
    float f = d + 1.2f;
    if (s == 0) {
        f += VTRandom::RandomFloatBetween(-0.1f, 0.1f);
    }
    // With fewer avatars than fallers wanted nothing is played, not even the player's own leap or
    // fall.
    if (shown < count) {
        return;
    }
    if (TreasureQuestAvatar* you = _youAvatar.Get()) {
        if (isFailed) {
            Fall(*you, f);
        } else {
            // The player takes an index before the crowd does, and so gets the place nearest the
            // middle among this round of arrivals.
            you->PlayLevelCompleteAnimation(goal, s, _completedAvatarIndex++);
            Timers().After(
                this, 0.56f, [] { SoundManager::PlayEffect(SoundEffect::TQAvatarSingleJump); }, Clock::Real);
        }
    }
    // The fallers, taken at random out of the crowd, in the order of their layers.
    _fallingAvatars.clear();
    std::vector<Handle<TreasureQuestAvatar>> picked;
    for (int i = 0; i < count && !_otherTreasureQuestAvatars.empty(); ++i) {
        const int at = VTRandom::RandomIntBetween(0, static_cast<int>(_otherTreasureQuestAvatars.size()) - 1);
        Handle<TreasureQuestAvatar> avatar = _otherTreasureQuestAvatars[static_cast<std::size_t>(at)];
        // Taken out of the crowd list, so nobody is picked twice and what is left afterwards is
        // exactly those who leap on.
        _otherTreasureQuestAvatars.erase(_otherTreasureQuestAvatars.begin() + at);
        if (!picked.empty() && avatar->GetObject().SiblingIndex() > picked.back()->GetObject().SiblingIndex()) {
            picked.push_back(avatar);
        } else {
            picked.insert(picked.begin(), avatar);
        }
    }
    Handle<TreasureQuestStage> stage(this);
    for (const Handle<TreasureQuestAvatar>& avatar : picked) {
        _fallingAvatars.push_back(avatar);
        Timers().After(
            this, f,
            [stage, avatar, isFailed] {
                // Either may have been destroyed during the wait.
                if (!stage || !avatar) {
                    return;
                }
                Object& object = avatar->GetObject();
                // On a loss the fallers go just below the player's layer, so the player's own fall
                // stays in front; on a win they come to the very front. The lower bound of 0
                // covers a player already at the bottom.
                if (isFailed) {
                    const int below = stage->_youAvatar ? stage->_youAvatar->GetObject().SiblingIndex() - 1 : 0;
                    object.SetSiblingIndex(std::max(0, below));
                } else {
                    object.SetAsLastSibling();
                }
            },
            Clock::Real);
        Fall(*avatar, f);
    }
    const int standing = static_cast<int>(_otherTreasureQuestAvatars.size());
    if (standing > 0) {
        const SoundEffect jump = standing > 1 ? SoundEffect::TQAvatarMultiJump : SoundEffect::TQAvatarSingleJump;
        // Sounds as the first leaper's flight ends: it starts at d and flies for 0.56. One sound
        // serves the whole crowd.
        Timers().After(
            this, d + 0.56f, [jump] { SoundManager::PlayEffect(jump); }, Clock::Real);
        for (int k = 0; k < standing; ++k) {
            Handle<TreasureQuestAvatar> avatar = _otherTreasureQuestAvatars[static_cast<std::size_t>(k)];
            // Taken now and not in the timer, so places are fixed in list order however the timers
            // fire.
            const int index = _completedAvatarIndex++;
            // Leapers start 0.05 apart; on a win the fourth leaves at 0.8 + 0.15 = 0.95 seconds.
            Timers().After(
                this, d + 0.05f * static_cast<float>(k),
                [avatar, goal, s, index] {
                    if (avatar) {
                        avatar->PlayLevelCompleteAnimation(goal, s, index);
                    }
                },
                Clock::Real);
        }
    }
}

void TreasureQuestStage::Fall(TreasureQuestAvatar& avatar, float delay) {
    Handle<TreasureQuestAvatar> target(&avatar);
    Handle<TreasureQuestStage> stage(this);
    Timers().After(
        this, delay,
        [stage, target] {
            if (!stage || !target) {
                return;
            }
            // Worked out when the fall begins, from where the avatar then stands, since that
            // position decides the side it falls to.
            const glm::vec2 end = stage->GetLocalEndPos(target->GetObject().LocalPosition2D());
            // Delay from the start of the fall to the splash. Both values come shortly before the
            // face is hidden, at 0.747 or 0.78, so the splash is already there to cover it; change
            // them together with those motions.
            float splash = 0.647f;
            if (stage->_displayLevel == 0) {
                target->PlayFirstLevelFailAnimation(end);
                splash = 0.72f;
            } else {
                target->PlayLevelFailAnimation(end);
            }
            stage->PlayQusetBallAnimation(splash, end);
        },
        Clock::Real);
}

glm::vec2 TreasureQuestStage::GetLocalEndPos(glm::vec2 startPos) {
    // Three distance bands are drawn without putting them back and refilled when used up, so three
    // falls from one fill land in three different bands.
    if (_endAreaIndex.empty()) {
        _endAreaIndex = {1, 2, 3};
    }
    const int pick = VTRandom::RandomIntBetween(0, static_cast<int>(_endAreaIndex.size()) - 1);
    const int area = _endAreaIndex[static_cast<std::size_t>(pick)];
    _endAreaIndex.erase(_endAreaIndex.begin() + pick);
    const glm::vec2 stagePos = GetStagePos(_displayLevel);
    float side = 1.0f;
    // An avatar falls to the side of the spot it stands on. One exactly in the middle, such as the
    // player or crowd index 5, goes either way at random.
    if (startPos.x > stagePos.x) {
        side = 1.0f;
    } else if (startPos.x < stagePos.x) {
        side = -1.0f;
    } else {
        side = VTRandom::RandomBool() ? 1.0f : -1.0f;
    }
    struct Range {
        int a, b;
    };
    static constexpr Range kFirst[3] = {{250, 350}, {375, 475}, {500, 600}};
    static constexpr Range kSixth[3] = {{100, 130}, {155, 230}, {255, 330}};
    static constexpr Range kOther[3] = {{100, 175}, {200, 275}, {300, 375}};
    // Bands are distances from the spot's centre: wider at the start cliff, closer in at the sixth
    // pillar. Area numbers start at 1, hence the minus one below.
    const Range* table = _displayLevel == 0 ? kFirst : (_displayLevel == 6 ? kSixth : kOther);
    const Range r = table[area - 1];
    const float offset = static_cast<float>(VTRandom::RandomIntBetween(r.a, r.b));
    const float y = static_cast<float>(VTRandom::RandomIntBetween(-420, -320));
    // From the cliff everyone falls to the right, towards the sea: band 1 gives x from -829 + 250
    // = -579 to -479. Elsewhere the side chosen above applies.
    const float x = _displayLevel == 0 ? stagePos.x + offset : stagePos.x + side * offset;
    return {x, y};
}

void TreasureQuestStage::PlayQusetBallAnimation(float delay, glm::vec2 end) {
    const int sibling = VTRandom::RandomIntBetween(5, 9);
    // Converted to world space before the wait, so listeners need not know the stage's own
    // coordinates. The point lies 35 below where the avatar ends.
    const glm::vec2 world = GetObject().LocalToWorld(glm::vec2(end.x, end.y - 35.0f));
    Handle<TreasureQuestStage> stage(this);
    Timers().After(
        this, delay,
        [stage, world, sibling] {
            if (stage) {
                stage->OnShowBubbleAction.Raise(world, sibling);
            }
        },
        Clock::Real);
}

namespace {
// Both curves are optional: without them the match animation eases with OutBack and the hop before
// a fall with OutSine.
const ComponentRegistrar<TreasureQuestAvatar> kTreasureQuestAvatar(
    "TreasureQuestAvatar", [](ComponentFields<TreasureQuestAvatar>& f) {
        f.Field("scaleMatchCurve", &TreasureQuestAvatar::ScaleMatchCurve)
            .Field("preJumpMoveCurve", &TreasureQuestAvatar::PreJumpMoveCurve);
    });
const ComponentRegistrar<TreasureQuestStage> kTreasureQuestStage("TreasureQuestStage",
                                                                 [](ComponentFields<TreasureQuestStage>&) {});
}  // namespace

}  // namespace lb
