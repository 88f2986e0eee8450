/*
 * Fills the challenge's progress bar, opens and closes the reward bubble over its boxes, and picks
 * the clips that show the lives left. A tap on a box goes from its button to
 * MCProgress::ShowPreviewReward, which raises OnClickGiftNode, and MCLevelProgress answers by
 * opening or closing the bubble. The start and fail popups each own an MCLevelProgress and hand it
 * their content, click and recycle hooks. Nodes are looked up once and kept in handles, while the
 * challenge's state is read afresh through MagicChallengeRecord(), which may be null.
 */
#include "events/challenges/magic/lobby/MCLevelAlerts.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/pools/PrefabFile.h"
#include "framework/sound/SoundManager.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTButton.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

using events::MagicChallengeCfg;

constexpr float kBubbleDrop = 135.0f;

// Turns the challenge's own reward entries into the Reward type the bubble takes. No record, or no
// list for this box, gives an empty vector.
std::vector<Reward> BoxRewards(int box) {
    std::vector<Reward> rewards;
    events::MagicChallengeData* magic = MagicChallengeRecord();
    if (const std::vector<events::Reward>* list = magic ? magic->GetRewards(box) : nullptr) {
        for (const events::Reward& reward : *list) {
            rewards.emplace_back(static_cast<RewardType>(reward.Type), reward.Count);
        }
    }
    return rewards;
}

}  // namespace

// The progress bar.

void MCProgress::Init() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    _fill = Handle<Object>(self.Find("Slider/Fill"));
    if (_fill) {
        // The full width must be measured before Reload() first resizes the fill. Measured again
        // later, a bar at half would pass for a full one and shrink at each refresh.
        _fillWidth = _fill->SizeDelta().x;
    }
    for (int box = 1; box <= MagicChallengeCfg::MaxRewardCount; ++box) {
        Object* node = self.Find(fmt::format("GiftNode_{}", box));
        auto* button = node ? node->Get<VTButton>() : nullptr;
        if (!button) {
            // A box missing from the prefab is skipped. The map is keyed by box number, so the
            // others keep theirs.
            continue;
        }
        button->OnClickedEvent.Add(this, [this, box] { ShowPreviewReward(box); });
        _giftButtons[box] = Handle<VTButton>(button);
    }
}

// The bar shows the levels already passed, not the one being played: level 1 gives 0 and hides the
// fill, level 4 gives 3 / MaxLevelCount. Without a record the level counts as 1 and the boxes stay
// visible; with one, a box shows only while CanClaimReward() holds for it.
void MCProgress::Reload() {
    Init();
    events::MagicChallengeData* magic = MagicChallengeRecord();
    const int level = magic ? magic->CurrentLevelID() : 1;
    _value =
        std::clamp(static_cast<float>(level - 1) / static_cast<float>(MagicChallengeCfg::MaxLevelCount), 0.0f, 1.0f);
    if (Object* fill = _fill.Get()) {
        fill->SetSizeDelta({_fillWidth * _value, fill->SizeDelta().y});
        fill->SetActive(_value > 0.0f);
    }
    for (auto& [box, button] : _giftButtons) {
        if (button) {
            button->GetObject().SetActive(!magic || magic->CanClaimReward(box));
        }
    }
}

float MCProgress::SliderValue() const {
    return _value;
}

// Uses find() and not [], so that asking for an unknown box adds no empty entry.
VTButton* MCProgress::GiftButton(int box) const {
    auto found = _giftButtons.find(box);
    return found != _giftButtons.end() ? found->second.Get() : nullptr;
}

void MCProgress::ShowPreviewReward(int rewardID) {
    if (VTButton* node = GiftButton(rewardID)) {
        OnClickGiftNode.Raise(rewardID, node->Position2D());
    }
}

// The part both popups share.

void MCLevelProgress::Init(Object& alertRoot) {
    if (!_progress) {
        Object* node = alertRoot.Find("Container/MCProgress");
        if (auto* progress = node ? node->Get<MCProgress>() : nullptr) {
            progress->Init();
            // The lambda holds a bare this, so the MCLevelProgress must stay at its address for as
            // long as the bar can raise the event.
            progress->OnClickGiftNode.Add(progress, [this](int box, glm::vec2 pos) { RewardPreviewAction(box, pos); });
            _progress = Handle<MCProgress>(progress);
        }
    }
    if (MCProgress* progress = _progress.Get()) {
        progress->Reload();
    }
}

void MCLevelProgress::RewardPreviewAction(int giftboxID, glm::vec2 pos) {
    if (Bubble* open = _rewardBubble.Get()) {
        open->HideAction(true);
        _rewardBubble = {};
        // A second tap on the same box only closes: with box 2 open, tapping 2 ends here, while
        // tapping 3 closes box 2's bubble and goes on to open its own. _bubbleBox is compared only
        // while a bubble is open, so it needs no reset elsewhere.
        if (_bubbleBox == giftboxID) {
            return;
        }
    }
    MCProgress* progress = _progress.Get();
    if (!progress) {
        return;
    }
    Bubble* bubble = Bubble::Create(giftboxID, &progress->GetObject());
    if (!bubble) {
        return;
    }
    // The bubble sits below the tapped box: a box at y 200 puts it at y 65.
    bubble->SetPosition2D(pos - glm::vec2(0.0f, kBubbleDrop));
    const std::vector<Reward> rewards = BoxRewards(giftboxID);
    bubble->ShowMCReward(&rewards);
    bubble->ShowAction();
    _rewardBubble = Handle<Bubble>(bubble);
    _bubbleBox = giftboxID;
}

void MCLevelProgress::HideBubble() {
    if (Bubble* open = _rewardBubble.Get()) {
        open->HideAction(true);
    }
    _rewardBubble = {};
}

// Destroys the bubble outright instead of playing it out as HideBubble() does, since the popup is
// being recycled and must not carry it into its next use.
void MCLevelProgress::DropBubble() {
    if (Bubble* open = _rewardBubble.Get()) {
        open->GetObject().Destroy();
    }
    _rewardBubble = {};
}

// The start popup.

MCGameStartAlert* MCGameStartAlert::Create(std::shared_ptr<GameData> gameData) {
    // Asked before the call below, because gameData is moved from there and the order in which
    // arguments are evaluated is not fixed.
    const bool video = OfferBoosterVideo(gameData.get());
    return dynamic_cast<MCGameStartAlert*>(
        GameStartAlert::CreateAt(AlertPrefabAddress(AlertType::MCGameStart), std::move(gameData), video));
}

void MCGameStartAlert::InitVariantContent() {
    _levelProgress.Init(GetObject());
}

void MCGameStartAlert::OnAlertClickedInside() {
    // Play, the video and the boosters lie inside too: each closes the bubble.
    GameStartAlert::OnAlertClickedInside();
    _levelProgress.HideBubble();
}

void MCGameStartAlert::OnRecycle() {
    GameStartAlert::OnRecycle();
    _levelProgress.DropBubble();
}

// The fail popup.

void MCGameFailAlert::InitVariantContent() {
    _levelProgress.Init(GetObject());
}

void MCGameFailAlert::OnAlertClickedInside() {
    GameFailAlert::OnAlertClickedInside();
    _levelProgress.HideBubble();
}

void MCGameFailAlert::OnRecycle() {
    GameFailAlert::OnRecycle();
    _levelProgress.DropBubble();
}

// Replaces the clips the base has just started, so the base call has to come first. The entrance
// plays once and the idle clip is queued behind it in a loop. Two lives give Show_2 and Idle2;
// other counts, and a missing record, give Show_3 and Idle3.
void MCGameFailAlert::PlayRoleShowAnimation() {
    // June comes in as on any lost level; the hats over her tell the lives left.
    GameFailAlert::PlayRoleShowAnimation();
    Object* role = GetObject().Find("AlertRoleNode/Animation");
    auto* skeleton = role ? role->Get<Skeleton>() : nullptr;
    if (!skeleton) {
        return;
    }
    events::MagicChallengeData* magic = MagicChallengeRecord();
    const int lives = magic ? magic->CurrentLife() : 0;
    skeleton->SetAnimation(ShowClipFor(lives), false);
    skeleton->AddAnimation(IdleClipFor(lives), true);
}

// The retention bubble.

MCRetentionBubble* MCRetentionBubble::Create(Object* parent) {
    if (!TemplateLoader::HasInstance() || !parent) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, parent->GetWorld(), parent);
    auto* bubble = built ? built->Get<MCRetentionBubble>() : nullptr;
    if (!bubble) {
        // An instance without the component is of no use to the caller and would stay under the
        // parent, so it is destroyed before null is returned.
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    bubble->Init();
    return bubble;
}

void MCRetentionBubble::Init() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    if (Object* text = self.Find("Text")) {
        _text = Handle<VTLocalizedText>(text->Get<VTLocalizedText>());
    }
    for (int hat = 1; hat <= MagicChallengeCfg::MaxLifeCount; ++hat) {
        Object* node = self.Find(fmt::format("MCLife_{}", hat));
        _hats[hat] = Handle<Skeleton>(node ? node->Get<Skeleton>() : nullptr);
    }
}

// Hats below lostLife get Idle_1, the one equal to it Lose, and those above it Idle_2. With
// lostLife 2, hat 1 plays Idle_1, hat 2 Lose and hat 3 Idle_2, and the text is info_1; only
// lostLife 1 selects info_2.
void MCRetentionBubble::Show(int lostLife) {
    Init();
    AnimationExtensions::ShowAction(*this);
    SoundManager::PlayEffect(SoundEffect::RetentionBubbleShow);
    for (auto& [hat, skeleton] : _hats) {
        if (skeleton) {
            skeleton->SetAnimation(HatClipFor(hat, lostLife), false);
        }
    }
    if (VTLocalizedText* text = _text.Get()) {
        text->SetLocalizedKey(TextKeyFor(lostLife));
    }
}

Skeleton* MCRetentionBubble::Hat(int index) const {
    auto found = _hats.find(index);
    return found != _hats.end() ? found->second.Get() : nullptr;
}

namespace {

// One template serves both popups, which reach these members through different base classes.
template <class T>
void LevelAlertFields(ComponentFields<T>& f) {
    f.Field("type", &T::SetType)
        .Operation("PlayAction", &T::PlayAction)
        .Operation("VideoAction", &T::VideoAction)
        .Operation("CloseButtonAction", &T::CloseButtonAction);
}

const ComponentRegistrar<MCProgress> kMCProgress("MCProgress");
const ComponentRegistrar<MCGameStartAlert> kMCGameStartAlert("MCGameStartAlert", LevelAlertFields<MCGameStartAlert>);
const ComponentRegistrar<MCGameFailAlert> kMCGameFailAlert("MCGameFailAlert", [](ComponentFields<MCGameFailAlert>& f) {
    LevelAlertFields(f);
    f.Operation("RetryAction", &MCGameFailAlert::RetryAction);
});
const ComponentRegistrar<MCRetentionBubble> kMCRetentionBubble("MCRetentionBubble");

}  // namespace
}  // namespace lb
