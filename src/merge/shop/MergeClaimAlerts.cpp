/*
 * Shows merge rewards as icons in one or two rows and hands them over once when the player claims.
 * Both popups fill their rows through InitRewards, which builds a MergeRewardNode per reward, and
 * both claim through RaiseClaim, which passes those nodes to OnClaimRewards under a flag that
 * stops a second claim. They differ in where the claim starts: the sale popup raises it on a tap
 * and then closes, while the claim-all popup raises it inside Dismiss. The claim-all popup also
 * borrows a title animation from the shared pools and must give it back before it goes.
 */
#include "merge/shop/MergeClaimAlerts.h"

#include <cmath>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "merge/board/ItemRes.h"

namespace lb::merge {

namespace {

constexpr float kTapDelay = 0.1f;

// A part pops in (after a delay, when given) or fades out by the shared kit, each kind through its own
// opacity: a text by its letters, the rays by their skeleton, anything else as a node.
template <class T>
void PopPart(T& part, float delay) {
    if (delay > 0.0f) {
        AnimationExtensions::DelayShowAction(part, delay);
    } else {
        AnimationExtensions::ShowAction(part);
    }
}

void Pop(Object* part, float delay) {
    if (!part) {
        return;
    }
    // Activated first, since a part may be inactive from the template or from InitRewards, which
    // hides empty rows.
    part->SetActive(true);
    if (auto* text = part->Get<VTLocalizedText>()) {
        PopPart(*text, delay);
    } else if (auto* rays = part->Get<VTSkeletonGraphic>()) {
        PopPart(*rays, delay);
    } else {
        // A part that is neither text nor rays is shown as a node, and gets a VTNode if it has
        // none yet.
        PopPart(part->Get<VTNode>() ? *part->Get<VTNode>() : part->Add<VTNode>(), delay);
    }
}

void Fade(Object* part) {
    if (!part) {
        return;
    }
    if (auto* text = part->Get<VTLocalizedText>()) {
        AnimationExtensions::DismissAction(*text);
    } else if (auto* rays = part->Get<VTSkeletonGraphic>()) {
        AnimationExtensions::DismissAction(*rays);
    } else {
        FadeTo(Handle<Object>(part), 0.0f, AnimationExtensions::DismissDuration).Ease(Ease::OutSine).RealTime();
    }
}

// Types whose Count is a number of minutes. CountText and the hour and minute marks both rely on
// this test, so a new timed type needs adding just here.
bool IsTimedType(int type) {
    return type == 21 || (type >= 41 && type <= 43);
}

}  // namespace

// ---- the reward view ----

MergeRewardNode* MergeRewardNode::Create(World& world, const MergeReward& reward, bool showCount) {
    // Built without a parent; InitRewards puts the node into its row afterwards.
    return BuildFromTemplate<MergeRewardNode>(world, nullptr, kAddress, {},
                                              [&](MergeRewardNode& node) { node.Reload(reward, showCount); });
}

void MergeRewardNode::Reload(const MergeReward& reward, bool showCount) {
    // Stored before the base Reload, because ReloadIcon and ReloadCount read this copy and not the
    // lb::Reward passed to the base.
    _mergeReward = reward;
    RewardNode::Reload(std::make_shared<lb::Reward>(reward.ToReward()), showCount);
    if (VTText* count = CountLabel()) {
        const std::string text = CountText(reward);
        // Types for which CountText gives no text hide the label even when counts are wanted.
        count->GetObject().SetActive(showCount && !text.empty());
        count->SetTextString(text);
    }
    for (VTText* mark : {HourLabel(), MinuteLabel()}) {
        if (mark) {
            // Exactly one of the two marks fits a timed reward. For 120 minutes the second
            // comparison holds for the hour mark alone, for 45 minutes for the minute mark alone;
            // other types show neither.
            mark->GetObject().SetActive(showCount && IsTimedType(reward.Type) &&
                                        (mark == HourLabel()) == (reward.Count >= kMinutesPerHour));
        }
    }
}

std::string MergeRewardNode::IconName(const MergeReward& reward, const std::string& prefix) {
    switch (static_cast<MergeRewardType>(reward.Type)) {
        case MergeRewardType::MergeItem:
            // A merge item's picture depends on its ID and level, not on its type number.
            return ItemRes::GetItemAtlasName(reward.ID, reward.Level);
        case MergeRewardType::MergeEnergy:
            return std::string(kAlbumIconPrefix) + "MergeEnergy";
        case MergeRewardType::MergePicture:
            return std::string(kAlbumIconPrefix) + "MergePicture";
        default:
            // Other rewards are named by number: type 21 gives the prefix followed by "21".
            return prefix + std::to_string(reward.Type);
    }
}

std::string MergeRewardNode::CountText(const MergeReward& reward) {
    const int type = reward.Type;
    if (type == 1 || type == 20 || (type >= 31 && type <= 36) || type == 400 || type == 401) {
        return std::to_string(reward.Count);
    }
    if (IsTimedType(type)) {
        // Whole hours from 60 minutes up, with the rest dropped: 150 minutes reads 2 beside the
        // hour mark, and 45 stays 45 beside the minute mark.
        return std::to_string(reward.Count >= kMinutesPerHour ? reward.Count / kMinutesPerHour : reward.Count);
    }
    return {};
}

void MergeRewardNode::ReloadIcon() {
    VTImage* icon = Icon();
    if (!icon) {
        return;
    }
    icon->SetAtlasName(IconName(_mergeReward, IconPrefixString()));
    const auto type = static_cast<MergeRewardType>(_mergeReward.Type);
    const bool merge = type == MergeRewardType::MergeItem || type == MergeRewardType::MergeEnergy ||
                       type == MergeRewardType::MergePicture;
    // Written for both cases, so a node reloaded from one kind of reward to another doesn't keep
    // the old scale.
    icon->GetObject().SetLocalScale2D(glm::vec2(merge ? 1.0f : kOtherIconScale));
    if (type == MergeRewardType::MergePicture) {
        const glm::vec2 at = icon->GetObject().AnchoredPosition();
        icon->GetObject().SetAnchoredPosition({at.x, at.y - kPictureDrop});
    }
}

void MergeRewardNode::ReloadCount() {
    if (VTText* count = CountLabel()) {
        count->SetTextString(CountText(_mergeReward));
    }
}

// ---- the shared popup body ----

void MergeRewardsAlert::InitRewards(const std::vector<MergeReward>& rewards) {
    // The popup may be filled more than once, so the nodes of the last filling are destroyed and
    // the claim is opened again before new ones are built.
    for (const Handle<MergeRewardNode>& node : _rewards) {
        if (node) {
            node->GetObject().Destroy();
        }
    }
    _rewards.clear();
    _didClaim = false;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    Object* row1 = c ? c->Find("Rewards1") : nullptr;
    Object* row2 = c ? c->Find("Rewards2") : nullptr;
    const int n = static_cast<int>(rewards.size());
    // Past one row's limit the rewards are halved, with the odd one in the upper row: seven split
    // into (7 + 1) / 2 = 4 and 3.
    const int first = n <= kOneRowMax ? n : (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        Object* row = i < first ? row1 : row2;
        MergeRewardNode* node = row ? MergeRewardNode::Create(GetWorld(), rewards[i], true) : nullptr;
        if (!node) {
            // A node that can't be built, or whose row is missing, is skipped, so _rewards may be
            // shorter than the list passed in.
            continue;
        }
        node->GetObject().SetParent(row, false);
        node->GetObject().SetLocalScale2D(glm::vec2(kNodeScale));
        _rewards.emplace_back(node);
    }
    // Each row is centred on its place; two rows stand 80 above and below it.
    for (Object* row : {row1, row2}) {
        if (!row) {
            continue;
        }
        std::vector<Object*> nodes;
        for (const Handle<MergeRewardNode>& node : _rewards) {
            // Nodes are gathered by their parent and not by index, so a skipped reward leaves no
            // hole in its row.
            if (node && node->GetObject().Parent() == row) {
                nodes.push_back(&node->GetObject());
            }
        }
        const float width = nodes.empty() ? 0.0f : nodes.front()->SizeDelta().x * kNodeScale;
        // One gap is counted per node, half on either side, which keeps the row centred. Three
        // nodes 100 wide with a gap of 20 span 360; the first stands at -180 + 60 = -120, the next
        // at 0 and 120.
        const float span = static_cast<float>(nodes.size()) * width + static_cast<float>(nodes.size()) * kNodeGap;
        float x = -span / 2.0f + (width + kNodeGap) / 2.0f;
        for (Object* node : nodes) {
            node->SetAnchoredPosition({x, 0.0f});
            x += width + kNodeGap;
        }
        const float y = n > kOneRowMax ? (row == row1 ? kRowShift : -kRowShift) : 0.0f;
        row->SetAnchoredPosition({row->AnchoredPosition().x, y});
        row->SetActive(!nodes.empty());
    }
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Shrinks to fit a narrow window in steps of a hundredth, but not below kMinScale; two thirds
    // of the base width comes to 0.67 before that floor applies. PlayShowAnimation sets the same
    // value again.
    _fitScale = width < kBaseWidth ? std::max(kMinScale, std::round(width / kBaseWidth * 100.0f) / 100.0f) : 1.0f;
    if (Container()) {
        Container()->SetScale(_fitScale);
    }
}

void MergeRewardsAlert::RaiseClaim() {
    if (_didClaim) {
        return;
    }
    // Set before the event is raised, so a handler that closes the popup, and so comes back here
    // through Dismiss, can't claim twice.
    _didClaim = true;
    // The handlers get twice the container's present scale along with the nodes: 1.6 when it
    // stands at 0.8, and 2 without a container.
    const float scale = Container() ? 2.0f * Container()->GetObject().LocalScale().x : 2.0f;
    OnClaimRewards.Raise(_rewards, scale);
}

void MergeRewardsAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (c) {
        Container()->SetScale(_fitScale);
        Container()->SetOpacity(1.0f);
        Pop(c->Find("Rewards1"), 0.0f);
        // Pop activates what it is given, so the second row is left out when a single row holds
        // everything; otherwise the row hidden by InitRewards would be switched on.
        if (_rewards.size() > static_cast<std::size_t>(kOneRowMax)) {
            Pop(c->Find("Rewards2"), 0.0f);
        }
        Pop(c->Find("Shine"), 0.0f);
        Pop(c->Find("Title"), 0.0f);
        Pop(c->Find("Info"), 0.0f);
        Pop(c->Find("TapToContinue"), kTapDelay);
    }
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::Reward);
    }
    // The popup counts as shown after a fixed time, whatever the parts' own animations do. Until
    // then OnAlertClicked ignores taps in both popups.
    GetWorld().Timers().After(this, kShowSeconds, [this] { AlertDidShow(); });
}

void MergeRewardsAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    if (Object* c = Container() ? &Container()->GetObject() : nullptr) {
        // Only the hint and the rays fade here. The reward rows are left alone, as a claim passes
        // their nodes on to the OnClaimRewards handlers.
        Fade(c->Find("TapToContinue"));
        Fade(c->Find("Shine"));
    }
    GetWorld().Timers().After(this, kDismissSeconds, [this] { AlertDidDismiss(); });
}

void MergeRewardsAlert::OnRecycle() {
    // The claim handlers belong to one opening; left in place, they would receive the rewards of
    // the next one too.
    VTAlertBase::OnRecycle();
    OnClaimRewards.Clear();
}

// ---- the bought product's claim ----

ClaimMergeSaleRewardAlert* ClaimMergeSaleRewardAlert::Create(const std::vector<MergeReward>& rewards, int productID) {
    return BuildAlert<ClaimMergeSaleRewardAlert>(
        kAddress, {RewardNode::kAtlas, "MergeScene/Items.png", MergeRewardNode::kAlbumAtlas},
        [&](ClaimMergeSaleRewardAlert& alert) { alert.Init(rewards, productID); });
}

void ClaimMergeSaleRewardAlert::LoadResources() {
    // Kept the same as the list in Create: the frames and common icons, the merge items, and the
    // album's energy and picture icons.
    LoadSpriteAtlas(RewardNode::kAtlas);
    LoadSpriteAtlas("MergeScene/Items.png");
    LoadSpriteAtlas(MergeRewardNode::kAlbumAtlas);
}

void ClaimMergeSaleRewardAlert::Init(const std::vector<MergeReward>& rewards, int productID) {
    VTAlertBase::Init();
    _productID = productID;
    InitRewards(rewards);
}

void ClaimMergeSaleRewardAlert::OnAlertClicked() {
    if (!IsEnabled() || !IsDidShow() || IsDismissing()) {
        return;
    }
    // A claim handler may destroy the popup, so the handle is tested before the popup is asked to
    // close.
    Handle<ClaimMergeSaleRewardAlert> self(this);
    RaiseClaim();
    if (self) {
        DismissAlert();
    }
}

// ---- the album's remaining rewards ----

MergeClaimAllAlert* MergeClaimAllAlert::Create(const std::vector<MergeReward>& rewards) {
    return BuildAlert<MergeClaimAllAlert>(kAddress,
                                          {RewardNode::kAtlas, "MergeScene/Items.png", MergeRewardNode::kAlbumAtlas},
                                          [&](MergeClaimAllAlert& alert) { alert.Init(rewards); });
}

void MergeClaimAllAlert::LoadResources() {
    LoadSpriteAtlas(RewardNode::kAtlas);
    LoadSpriteAtlas("MergeScene/Items.png");
    LoadSpriteAtlas(MergeRewardNode::kAlbumAtlas);
}

void MergeClaimAllAlert::Init(const std::vector<MergeReward>& rewards) {
    VTAlertBase::Init();
    InitRewards(rewards);
}

void MergeClaimAllAlert::Dismiss(AlertAnimation animation) {
    // Refused before the claim is raised, so a call during the opening animation neither pays nor
    // closes.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    Handle<MergeClaimAllAlert> self(this);
    // Claiming here means that a close by any route through this method pays the rewards first.
    // RaiseClaim's flag keeps a repeated call from paying again.
    RaiseClaim();
    if (self) {
        MergeRewardsAlert::Dismiss(animation);
    }
}

void MergeClaimAllAlert::PlayShowAnimation(AlertAnimation animation) {
    MergeRewardsAlert::PlayShowAnimation(animation);
    if (Object* c = Container() ? &Container()->GetObject() : nullptr) {
        Pop(c->Find("Message"), kMessageDelay);
    }
    ShowRewardTitle();
}

void MergeClaimAllAlert::ShowRewardTitle() {
    // Gives back a title still held from an earlier showing, so the popup holds one at most and
    // none is lost to the pool.
    ReturnRewardTitle();
    AnimationPools* pools = AnimationPools::Instance();
    // Without pools or a container the popup simply opens without the title.
    AnimationNode* title = pools && Container() ? pools->Spawn(AnimationRes::GetRewardTitleAnimationType()) : nullptr;
    if (!title) {
        return;
    }
    _rewardTitle = Handle<AnimationNode>(title);
    Object& node = title->GetObject();
    node.SetParent(&Container()->GetObject(), false);
    // A node from the pool keeps whatever its last user left, such as the zero opacity after this
    // popup's own fade, so place, scale, opacity and activity are all set afresh.
    node.SetLocalPosition2D({0.0f, kRewardTitleY});
    node.SetLocalScale2D(glm::vec2(1.0f));
    node.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    node.SetActive(true);
    title->PlaySpineGraphic(kRewardTitleClip, "", false, false);
}

void MergeClaimAllAlert::ReturnRewardTitle() {
    AnimationNode* title = _rewardTitle.Get();
    // Emptied first, which makes a second call do nothing. That matters because showing, closing
    // and recycling all call this method.
    _rewardTitle = {};
    if (!title) {
        return;
    }
    // A fade still running would follow the node into the pool and dim it for its next user.
    KillTweens(&title->GetObject());
    if (AnimationPools* pools = AnimationPools::Instance()) {
        pools->Recycle(title);
    } else {
        // With the pools gone there is nowhere to return the node, so it is destroyed.
        title->GetObject().Destroy();
    }
}

void MergeClaimAllAlert::PlayDismissAnimation(AlertAnimation animation) {
    MergeRewardsAlert::PlayDismissAnimation(animation);
    if (Object* c = Container() ? &Container()->GetObject() : nullptr) {
        Fade(c->Find("Message"));
    }
    if (_rewardTitle) {
        // Through its opacity group, which the next show sets back: the title may come back from the pool.
        FadeTo(Handle<Object>(&_rewardTitle->GetObject()), 0.0f, AnimationExtensions::DismissDuration)
            .Ease(Ease::OutSine)
            .RealTime();
    }
}

void MergeClaimAllAlert::AlertDidDismiss() {
    // The title hangs under this popup's container, so it goes back before the base finishes
    // closing and the popup can be recycled or destroyed.
    ReturnRewardTitle();
    MergeRewardsAlert::AlertDidDismiss();
}

void MergeClaimAllAlert::OnRecycle() {
    // Covers a popup recycled without passing through AlertDidDismiss; after a normal close there
    // is nothing left to return.
    ReturnRewardTitle();
    MergeRewardsAlert::OnRecycle();
}

void MergeClaimAllAlert::OnAlertClicked() {
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        // No claim is raised here, unlike in the sale popup, because Dismiss does it.
        DismissAlert();
    }
}

namespace {
const ComponentRegistrar<MergeClaimAllAlert> kMergeClaimAllAlert("MergeClaimAllAlert",
                                                                 [](ComponentFields<MergeClaimAllAlert>& f) {
                                                                     f.Field("type", &MergeClaimAllAlert::SetType);
                                                                 });
const ComponentRegistrar<MergeRewardNode> kMergeRewardNode("MergeRewardNode", [](ComponentFields<MergeRewardNode>& f) {
    // Sets the prefix that IconName puts before the type number for rewards without a merge icon.
    f.Field("iconPrefix", &MergeRewardNode::SetIconPrefixString);
});
const ComponentRegistrar<ClaimMergeSaleRewardAlert> kClaimMergeSaleRewardAlert(
    "ClaimMergeSaleRewardAlert",
    [](ComponentFields<ClaimMergeSaleRewardAlert>& f) { f.Field("type", &ClaimMergeSaleRewardAlert::SetType); });
}  // namespace

}  // namespace lb::merge
