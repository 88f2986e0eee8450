/*
 * Draws a race's state on its lobby button: the player's place, a claim mark, the time left or the
 * title, and a reminder. UpdateMenuItem picks these from the race's status and remembers that
 * status, so the switching of nodes is done just when it changes. The player's record holds both
 * real and displayed values; the button prints the displayed place, and SynProgress animates the
 * gap between the two level counts. That animation ends by refreshing the button and bouncing it.
 * Children are looked up once, and a missing one is skipped wherever it would be used.
 */
#include "events/race/lobby/RaceChallengeButton.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/labels/VTLabel.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"

namespace lb {

using events::RCStaus;

namespace {

// Seconds from the start of SynProgress's sequence. The label grows from 0.15 to 0.35, is opaque
// by 0.25, holds until 0.45, then rises and fades out together until 1.05.
constexpr float kLabelGrowAt = 0.15f;
constexpr float kLabelGrowSeconds = 0.2f;
constexpr float kLabelFadeInSeconds = 0.1f;
constexpr float kLabelRiseAt = 0.45f;
constexpr float kLabelRiseSeconds = 0.6f;

}  // namespace

RaceChallengeButton* RaceChallengeButton::Create(World& world) {
    return BuildFromTemplate<RaceChallengeButton>(world, nullptr, kAddress, {},
                                                  [](RaceChallengeButton& button) { button.Init(); });
}

// Looked up anew on each call, and null when there is no current user, so callers must be ready
// for null.
events::RaceChallengeData* RaceChallengeButton::Race() const {
    auto user = DataManager::CurrentUser();
    return user ? user->RaceChallengeData() : nullptr;
}

void RaceChallengeButton::Init() {
    FindChildren();
    MainButtonBase::Init();
}

// UpdateMenuItem and SynProgress call this too, so either may run first. The flag matters beyond
// saving lookups: a second pass would deactivate the plus animation and the progress label while
// SynProgress is still playing them.
void RaceChallengeButton::FindChildren() {
    if (_childrenFound) {
        return;
    }
    _childrenFound = true;
    Object& self = GetObject();
    _rankNode = self.Find("Rank");
    _claimNode = self.Find("Claim");
    _timeBg = self.Find("TimeBg");
    if (Object* label = self.Find("Rank/RankLabel")) {
        _rankLabel = label->Get<VTUILabel>();
    }
    if (Object* icon = self.Find("NormalImage/IconAnimation")) {
        _iconAnimation = icon->Get<VTSkeletonGraphic>();
    }
    if (Object* plus = self.Find("AddProgressAnimation")) {
        _progressAnimation = plus->Get<VTSkeletonGraphic>();
        plus->SetActive(false);
    }
    if (Object* label = self.Find("ProgressLabel")) {
        _progressLabel = label->Get<VTUILabel>();
        label->SetActive(false);
    }
}

int RaceChallengeButton::GetRemainSeconds() {
    events::RaceChallengeData* race = Race();
    return race ? race->GetRemainSeconds() : 0;
}

// Prints the displayed place, not the real one, so a place gained along with new levels doesn't
// show early. Without a round or the player in it, the old text stays.
void RaceChallengeButton::RefreshRank() {
    events::RaceChallengeData* race = Race();
    const events::RacePlayer* you = race && race->GetRaceRound() ? race->GetRaceRound()->GetRacePlayerYou() : nullptr;
    if (_rankLabel && you) {
        _rankLabel->SetText(std::to_string(you->RankingDisplayItem()));
    }
}

void RaceChallengeButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    events::RaceChallengeData* race = Race();
    if (!race) {
        return;
    }
    if (events::RaceRound* round = race->GetRaceRound()) {
        events::RacePlayer* you = round->GetRacePlayerYou();
        // A new place without new levels has nothing to animate: the button takes it at once.
        if (you && you->LevelsDisplayItem() == you->Levels() && you->RankingDisplayItem() != you->Ranking()) {
            you->SynItem();
        }
    }
    FindChildren();
    const RCStaus status = race->InfoStaus();
    const bool changed = status != _staus;
    auto show = [](const Handle<Object>& node, bool on) {
        if (node) {
            node->SetActive(on);
        }
    };
    switch (status) {
        case RCStaus::Racing:
            if (changed) {
                show(_rankNode, true);
                show(_claimNode, false);
                show(_timeBg, true);
                ShowTimeLabel();
                HiddenTitleLabel();  // the count-down stands where the title does
                HiddenReminder();
            }
            // Outside the change test because the place can move while the status stays Racing.
            RefreshRank();
            break;
        case RCStaus::Win:
            if (changed) {
                show(_rankNode, true);
                show(_claimNode, true);
                show(_timeBg, false);
                HiddenTimeLabel();
                ShowTitleLabel();
                ShowReminder();
                RefreshRank();
            }
            break;
        case RCStaus::Ready:
        case RCStaus::Lose:
            if (changed) {
                show(_rankNode, false);
                show(_claimNode, false);
                show(_timeBg, true);
                ShowTimeLabel();
                HiddenTitleLabel();
            }
            // Tested on every update, since the time can run out without a change of status: 1
            // second left still shows the reminder, 0 hides it.
            if (race->GetRemainSeconds() >= 1) {
                ShowReminder();
            } else {
                HiddenReminder();
            }
            break;
        // Any other status leaves the nodes as they were but is still recorded below, so returning
        // to Racing from it counts as a change and sets everything again.
        default:
            break;
    }
    if (status == RCStaus::Racing || status == RCStaus::Ready || status == RCStaus::Lose) {
        if (TimeLabel() && TimeLabel()->GetObject().ActiveSelf()) {
            ShowTimeLabel();  // restarts the once-a-second count-down
        }
    }
    _staus = status;
}

// Returns 0 and schedules nothing when the displayed and real levels agree; otherwise returns a
// fixed duration, whichever children were found.
float RaceChallengeButton::SynProgress() {
    events::RaceChallengeData* race = Race();
    const events::RacePlayer* you = race && race->GetRaceRound() ? race->GetRaceRound()->GetRacePlayerYou() : nullptr;
    // 5 displayed and 7 real gives 2, printed as "+2"; a drop gives a negative number that carries
    // its own sign. A missing race also gives 0, so the early return is what makes the later use
    // of race valid.
    const int d = you ? you->Levels() - you->LevelsDisplayItem() : 0;
    if (d == 0) {
        return 0.0f;
    }
    FindChildren();
    SequenceBuilder sequence = Sequence(this);
    if (_progressAnimation) {
        Handle<VTSkeletonGraphic> animation = _progressAnimation;
        sequence.InsertCallback(kPlusShowAt, [animation] {
            if (animation) {
                animation->GetObject().SetActive(true);
                animation->SetAnimation("AddProgress", false);
                SoundManager::PlayEffect(SoundEffect::RCProgressShow);
            }
        });
        sequence.InsertCallback(kPlusShowAt + kPlusHideAfter, [animation] {
            if (animation) {
                animation->GetObject().SetActive(false);
            }
        });
    }
    if (_progressLabel) {
        Object& label = _progressLabel->GetObject();
        _progressLabel->SetText((d > 0 ? "+" : "") + std::to_string(d));
        label.SetActive(true);
        // The previous run left the label risen and transparent, so scale, height and alpha are
        // all reset before it plays again.
        label.SetLocalScale2D(glm::vec2(0.0f));
        label.SetLocalPosition2D({label.LocalPosition2D().x, 0.0f});
        Handle<Object> target(&label);
        race_lobby::SetAlpha(target, 0.0f);
        sequence.Insert(kLabelGrowAt, ScaleTo(target, 1.0f, kLabelGrowSeconds).Ease(Ease::InOutSine))
            .Insert(kLabelGrowAt, FadeTo(target, 1.0f, kLabelFadeInSeconds).Ease(Ease::InOutSine))
            .Insert(kLabelRiseAt, MoveYTo(target, kPlusRise, kLabelRiseSeconds).Ease(Ease::OutSine))
            .Insert(kLabelRiseAt, FadeTo(target, 0.0f, kLabelRiseSeconds).Ease(Ease::OutSine));
    }
    // Read now, not when the callback fires. For a lost round the callback refreshes just the
    // number, because a full update on entering Lose would hide the rank node.
    const bool lost = race->InfoStaus() == RCStaus::Lose;
    sequence.InsertCallback(kCatchUpAt, [this, lost] {
        if (_iconAnimation) {
            _iconAnimation->SetAnimation("Move", false);
            _iconAnimation->AddAnimation("Idle", true, 0.0f);
        }
        SoundManager::PlayEffect(SoundEffect::RCProgressAdd);
        if (lost) {
            RefreshRank();
        } else {
            UpdateMenuItem();
        }
        Bounce();
    });
    sequence.AppendInterval(0.0f).RealTime();
    return kSynSeconds;
}

// A call during a running bounce is ignored, so two sequences never pull at the scale together.
// The steps are factors of the resting scale: at 0.8 they go 0.68, 0.88, 0.76 and back to 0.8 in
// 0.53 seconds.
void RaceChallengeButton::Bounce() {
    if (_scaleSequence.IsActive()) {
        return;
    }
    Handle<Object> self(&GetObject());
    const float s = OriginalScale();
    // A column that re-stacks meanwhile changes the resting scale; the bounce ends on the new one.
    _scaleSequence = Sequence(this)
                         .Append(ScaleTo(self, 0.85f * s, 0.25f).Ease(Ease::InSine))
                         .Append(ScaleTo(self, 1.1f * s, 0.15f).Ease(Ease::OutSine))
                         .Append(ScaleTo(self, 0.95f * s, 0.08f).Ease(Ease::InSine))
                         .Append(ScaleTo(self, s, 0.05f).Ease(Ease::OutSine))
                         .Then([this] { GetObject().SetLocalScale2D(glm::vec2(OriginalScale())); })
                         .RealTime();
}

bool RaceChallengeButton::IsRankShown() const {
    return _rankNode && _rankNode->ActiveSelf();
}

bool RaceChallengeButton::IsClaimShown() const {
    return _claimNode && _claimNode->ActiveSelf();
}

std::string RaceChallengeButton::RankText() const {
    return _rankLabel ? _rankLabel->Text() : std::string();
}

// Still gives the last text after the label has faded, since the animation never clears it.
std::string RaceChallengeButton::ProgressText() const {
    return _progressLabel ? _progressLabel->Text() : std::string();
}

namespace {
const ComponentRegistrar<RaceChallengeButton> kRaceChallengeButton(
    "RaceChallengeButton", [](ComponentFields<RaceChallengeButton>& f) {
        f.Field("originalScale", &RaceChallengeButton::SetOriginalScale)
            .Field("titleKey", &RaceChallengeButton::SetTitleKey);
    });
}  // namespace

}  // namespace lb
