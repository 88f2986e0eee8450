/*
 * Runs the lucky wheel popup from the video to the paid prize. The spin button shows a video,
 * whose completion is matched by ticket and starts the wheel; the wheel reports its stop, the
 * prize is shown, and the claim button grants it and, at the end of a cycle, opens the jackpot
 * popup. The popup and its jackpot row share one watch record, which decides the button's state
 * and the progress shown. Input is held back by the busy phases and by a separate flag for a
 * playing video. Timers refresh the countdown and the lights once the popup has finished showing.
 */
#include "economy/wheel/VideoSpinAlert.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/SpriteInPlace.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinCfg.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/CommonUtil.h"
#include "framework/time/VTDate.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

// The counter's coin stands out past the end of its plate. The plate's far end keeps its room from the close
// button; in Arabic the coin is at that end, so the plate steps away by the coin's overhang.
void KeepCoinClearOfClose(Object& plate) {
    const Object* icon = plate.Find("Icon");
    if (!icon || VTMirrorForArabic::Along() > 0.0f) {
        return;
    }
    // The coin's right edge is measured in the plate's own space. If the plate ends at 80 and the
    // coin at 95, the overhang is 15 and the plate moves 15 to the left.
    const float iconEnd = plate.WorldToLocal(icon->LocalToWorld({icon->LocalRect().max.x, 0.0f})).x;
    const float overhang = iconEnd - plate.LocalRect().max.x;
    if (overhang > 0.0f) {
        plate.SetAnchoredPosition(plate.AnchoredPosition() - glm::vec2(overhang, 0.0f));
    }
}

constexpr int kSlots = VideoSpinCfg::kSlotCount;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kLights = 9;
constexpr int kJackpotSlots = SpinVideoAdData::VideoSpinJackpotCount;
constexpr float kShowSeconds = 0.3f;
constexpr float kShowTail = 0.1f;
constexpr float kDismissSeconds = 0.25f;
constexpr float kRise = 200.0f;
constexpr float kCurtainIn = 260.0f;
constexpr float kCurtainOut = 200.0f;
constexpr float kClaimDelay = 0.1f;
constexpr float kRewardShadow = 0.85f;
constexpr float kTitleAt = 0.35f;
constexpr float kTitleY = 320.0f;
constexpr float kPrizeStart = 0.3f;
constexpr float kPrizeGrow = 1.2f;
constexpr float kPrizeFull = 1.6f;
constexpr float kClaimUsableAfter = 0.4f;
constexpr float kClaimPopAt = 0.5f;
// Longer than the star's flight of 0.5 seconds, so the progress slot lights up after the star has
// reached it.
constexpr float kAfterClaim = 0.6f;
constexpr float kJackpotAfter = 0.5f;
constexpr float kLayerFade = 0.3f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightTail = 0.2f;
constexpr float kFlightLinger = 1.0f;
constexpr int kVideoSceneLuckySpin = 1;
constexpr float kPopSeconds = 0.3f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kHideFade = 0.15f;
constexpr float kHideScale = 0.25f;

std::string GameText(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game);
}

// Gives null for a missing root, a missing child or a child without the component. Callers test
// the result, so a layout lacking a piece loses that piece and the rest still works.
template <class T>
T* FindIn(Object* root, const std::string& path) {
    Object* o = root ? root->Find(path) : nullptr;
    return o ? o->Get<T>() : nullptr;
}

void SetTextAt(Object* root, const char* path, const char* key) {
    if (auto* text = FindIn<VTText>(root, path)) {
        text->SetTextString(GameText(key));
    }
}

SkeletonGraphic* SkeletonOf(const Handle<Object>& o) {
    return o ? o->Get<SkeletonGraphic>() : nullptr;
}

// The pooled effects draw a skeleton on their "Animation" child.
void PlayEffect(AnimationNode& effect, const char* clip) {
    Object* child = effect.GetObject().Find(AnimationNode::kAnimationChild);
    if (auto* skeleton = child ? child->Get<SkeletonGraphic>() : nullptr) {
        skeleton->SetRealTime(true);
        skeleton->SetAnimation(clip, false);
    }
}

// A ticket for the videos this popup starts, so that only its own completions pay.
struct SpinTicket {
    // Used for comparison alone, as an address; the popup is not reached through it.
    const void* popup = nullptr;
    int number = 0;
};

// Null without a configuration. The wheel then stays empty and offers no spin, while the watch
// record falls back to its own jackpot prizes.
const VideoSpinCfg* SpinCfg() {
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetVideoSpinCfg() : nullptr;
}

}  // namespace

// ---- SpinNode ----

void SpinNode::Init(const VideoSpinCfg* cfg) {
    _videoSpinCfg = cfg;
    // Init may run again on the same wheel, so the prize copies of the earlier run are destroyed
    // before new ones are made.
    for (const auto& n : RewardNodes) {
        if (n) {
            n->GetObject().Destroy();
        }
    }
    RewardNodes.clear();
    // This child is a template: it stays hidden and is cloned for the slots, and once more for the
    // prize that is won.
    _rewardNode = Handle<Object>(GetObject().Find("RewardNode"));
    if (_rewardNode) {
        _rewardNode->SetActive(false);
    }
    if (!cfg || !_rewardNode) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        RewardPtr prize = cfg->GetSlotPrize(i);
        // An empty slot leaves a gap on the wheel. The other prizes keep their places, since the
        // angle comes from the slot number, but an index into RewardNodes need not equal the slot.
        if (!prize) {
            continue;
        }
        Object& copy = _rewardNode->Clone(&GetObject());
        copy.SetActive(true);
        auto* node = copy.Get<RewardNode>();
        if (node) {
            node->Reload(prize, true);
            RewardNodes.push_back(Handle<RewardNode>(node));
        }
        // The angle runs clockwise from the top, hence sine for x and cosine for y. Slot 2 has
        // angle 0 and sits at (0, radius); slot 0 has -72 degrees and sits at about (-0.95, 0.31)
        // times the radius.
        const float rad = LuckyWheel::SlotAngle(i) * kDegreesToRadians;
        copy.SetLocalPosition2D({kRewardRadius * std::sin(rad), kRewardRadius * std::cos(rad)});
    }
    KeepPrizesUpright();
}

// Each prize is turned against the wheel by the same angle: with the wheel at -72 degrees the
// prizes get +72, so their pictures stay level. This has to follow every change of the wheel's
// rotation.
void SpinNode::KeepPrizesUpright() {
    for (const auto& node : RewardNodes) {
        if (node) {
            node->GetObject().SetRotation(-Rotation2D());
        }
    }
}

// Picks the winner first, then builds a motion from the present angle to that slot. False means
// that no spin began and no field was changed: one is already running, there is no configuration,
// or no slot is acceptable.
bool SpinNode::StartSpinAction(bool firstSpin, const SpinPrizeFilter& filter) {
    if (_spinning || !_videoSpinCfg) {
        return false;
    }
    const std::optional<int32_t> slot = LuckyWheel::ChooseSlot(*_videoSpinCfg, firstSpin, filter);
    if (!slot) {
        return false;
    }
    _spinIndex = *slot;
    // Not null here, because a slot without a prize is left out of the acceptable ones.
    _spinReward = _videoSpinCfg->GetSlotPrize(*slot);
    _motion.emplace(Rotation2D(), *slot);
    _spinning = true;
    SoundManager::PlayEffect(SoundEffect::Spin, false, false, kSpinSoundVolume);
    return true;
}

void SpinNode::Update(float deltaSeconds) {
    if (!_spinning || !_motion) {
        return;
    }
    SetRotation2D(_motion->Step(deltaSeconds));
    KeepPrizesUpright();
    // Done turns true on the step that returns the exact resting angle, so the wheel is already in
    // place when the stop is reported.
    if (_motion->Done()) {
        SpinActionDone();
    }
}

void SpinNode::SpinActionDone() {
    // Cleared before the event is raised: the listener may refresh the spin button, which stays
    // disabled while the wheel counts as spinning. It also makes Update return early, so one spin
    // reports one stop.
    _spinning = false;
    RewardNode* node = nullptr;
    Object* parent = GetObject().Parent();
    if (_spinReward && _rewardNode && parent) {
        // The won prize is cloned next to the wheel rather than onto it, so it does not inherit
        // the wheel's rotation. Without a template, a parent or the component the event carries
        // null, and the listener must cope with that.
        Object& copy = _rewardNode->Clone(parent);
        copy.SetActive(true);
        copy.SetRotation(0.0f);
        copy.SetLocalPosition2D(GetObject().LocalPosition2D());
        node = copy.Get<RewardNode>();
        if (node) {
            // The node gets its own copy of the reward, so the object held by the wheel's
            // configuration is not shared with it.
            node->Reload(std::make_shared<Reward>(*_spinReward), true);
        }
    }
    OnSpinActionDone.Raise(node);
}

// ---- LightNode ----

void LightNode::Init(int index) {
    _index = index;
    _light1 = Handle<Object>(GetObject().Find("Light_1"));
    _light2 = Handle<Object>(GetObject().Find("Light_2"));
    // Odd lights start on and even ones off, which gives the alternating pattern that UpdateLights
    // later flips.
    SwitchLight(index % 2 == 1);
}

// The two children are the two looks of one lamp, and exactly one of those present is active at a
// time.
void LightNode::SwitchLight(bool isOn) {
    _isOn = isOn;
    if (_light1) {
        _light1->SetActive(isOn);
    }
    if (_light2) {
        _light2->SetActive(!isOn);
    }
}

// ---- JackpotProgressNode ----

void JackpotProgressNode::Init() {
    // The show methods call Init themselves, so a slot works whichever call comes first; the flag
    // keeps the children from being looked up again.
    if (_found) {
        return;
    }
    _found = true;
    _onImage = Handle<Object>(GetObject().Find("On"));
    _offImage = Handle<Object>(GetObject().Find("Off"));
}

// Reads the image's active flag, so a slot that is still fading in already counts as on.
bool JackpotProgressNode::IsOn() const {
    return _onImage && _onImage->ActiveSelf();
}

void JackpotProgressNode::ShowOnStatus(bool animated) {
    Init();
    if (!animated) {
        if (_onImage) {
            // A fade still running from an animated change would go on altering the image after
            // this instant one, so it is stopped first.
            KillTweens(_onImage.Get());
            _onImage->SetActive(true);
            FadeTo(_onImage, 1.0f, 0.0f);
        }
        if (_offImage) {
            _offImage->SetActive(false);
        }
        return;
    }
    if (_onImage) {
        _onImage->SetActive(true);
        FadeTo(_onImage, 0.0f, 0.0f);
        FadeTo(_onImage, 1.0f, kFadeSeconds).Ease(Ease::OutSine);
    }
    if (_offImage) {
        // The off image is faded out but stays active, which is why the instant branch of
        // ShowOffStatus has to restore its opacity as well.
        FadeTo(_offImage, 0.0f, kFadeSeconds).Ease(Ease::InSine);
    }
    if (AnimationPools* pools = AnimationPools::Instance()) {
        if (AnimationNode* effect = pools->Spawn(AnimationType::VideoSpinProgress)) {
            effect->GetObject().SetParent(&GetObject(), false);
            effect->GetObject().SetLocalPosition2D({0.0f, 0.0f});
            PlayEffect(*effect, "Current");
            pools->DelayRecycle(effect, kCurrentSeconds);
        }
    }
}

void JackpotProgressNode::ShowOffStatus(bool animated) {
    Init();
    // The animated form plays an effect to point out the next slot and changes neither image. It
    // expects a slot that is already off; use the instant form to turn a lit slot off.
    if (animated) {
        if (AnimationPools* pools = AnimationPools::Instance()) {
            if (AnimationNode* effect = pools->Spawn(AnimationType::VideoSpinProgress)) {
                effect->GetObject().SetParent(&GetObject(), false);
                effect->GetObject().SetLocalPosition2D({0.0f, 0.0f});
                PlayEffect(*effect, "Next");
                pools->DelayRecycle(effect, kNextSeconds);
            }
        }
        return;
    }
    if (_onImage) {
        KillTweens(_onImage.Get());
        _onImage->SetActive(false);
    }
    if (_offImage) {
        KillTweens(_offImage.Get());
        _offImage->SetActive(true);
        FadeTo(_offImage, 1.0f, 0.0f);
    }
}

// ---- JackpotNode ----

void JackpotNode::Init(std::shared_ptr<SpinVideoAdData> record) {
    _spinVideoAdData = std::move(record);
    Object& o = GetObject();
    _jackpotProgressNodes.clear();
    // Slots are numbered from 1, matching both the child names and the progress value that lights
    // them. A slot missing from the layout gets no entry, and Progress then returns null for it.
    for (int i = 1; i <= kJackpotSlots; ++i) {
        if (auto* slot = FindIn<JackpotProgressNode>(&o, "Progress_" + std::to_string(i))) {
            slot->Init();
            _jackpotProgressNodes[i] = Handle<JackpotProgressNode>(slot);
        }
    }
    _progressArrow_1 = Handle<Object>(o.Find("Arrow_1"));
    _progressArrow_2 = Handle<Object>(o.Find("Arrow_2"));
    _jackpotButton = Handle<VTButton>(FindIn<VTButton>(&o, "GiftButton"));
    if (Object* templ = o.Find("RewardNode")) {
        templ->SetActive(false);
    }
    // Needs the slots and arrows found above, as it places the arrows by the slots' positions.
    UpdateJackpotProgress(false);
    SetJackpotCollected(_spinVideoAdData && _spinVideoAdData->JackpotProgress() > kJackpotSlots - 1);
}

JackpotProgressNode* JackpotNode::Progress(int slot) const {
    auto it = _jackpotProgressNodes.find(slot);
    return it != _jackpotProgressNodes.end() ? it->second.Get() : nullptr;
}

void JackpotNode::UpdateJackpotProgress(bool animated) {
    const int progress = _spinVideoAdData ? _spinVideoAdData->JackpotProgress() : 0;
    ShowProgress(progress, animated);
}

// Takes the progress as an argument instead of reading the record, because a paid jackpot may
// already have put the record back to 0 while the full row still has to be shown.
void JackpotNode::ShowProgress(int progress, bool animated) {
    auto arrowsTo = [&](int slot, bool tween) {
        // The arrows stand at the slot to be won next, so the callers pass progress + 1. At
        // progress 5 that would be slot 6, and the limit keeps them at the last slot.
        JackpotProgressNode* target = Progress(std::min(kJackpotSlots, slot));
        if (!target) {
            return;
        }
        const float y = target->GetObject().LocalPosition2D().y;
        for (const Handle<Object>& arrow : {_progressArrow_1, _progressArrow_2}) {
            if (!arrow) {
                continue;
            }
            if (tween) {
                MoveYTo(arrow, y, kArrowSeconds).Ease(Ease::InSine);
            } else {
                arrow->SetLocalPosition2D({arrow->LocalPosition2D().x, y});
            }
        }
    };
    if (!animated) {
        for (auto& [i, slot] : _jackpotProgressNodes) {
            if (!slot) {
                continue;
            }
            // With progress 2, slots 1 and 2 are on, the others off, and the arrows stand at slot
            // 3.
            if (progress >= i) {
                slot->ShowOnStatus(false);
            } else {
                slot->ShowOffStatus(false);
            }
        }
        arrowsTo(progress + 1, false);
        return;
    }
    // An animated step lights just the slot that was reached and takes the lower ones as lit
    // already. After a jump of more than one, or a reset, use the instant form.
    if (JackpotProgressNode* lit = Progress(progress)) {
        lit->ShowOnStatus(true);
        SoundManager::PlayEffect(SoundEffect::Progress1);
    }
    if (JackpotProgressNode* next = progress < kJackpotSlots ? Progress(progress + 1) : nullptr) {
        arrowsTo(progress + 1, true);
        next->ShowOffStatus(true);
        // The second sound waits until the arrows have arrived.
        SoundManager::DelayPlayEffect(SoundEffect::Progress2, kArrowSeconds);
    }
}

void JackpotNode::SetJackpotCollected(bool collected) {
    _collected = collected;
    if (_jackpotButton) {
        if (VTImage* image = _jackpotButton->NormalImage()) {
            SetSpriteInPlace(*image, collected ? "VideoSpinAlert-jackpot2" : "VideoSpinAlert-jackpot");
        }
    }
}

glm::vec2 JackpotNode::GetJackpotPosition() const {
    return _jackpotButton ? _jackpotButton->GetObject().WorldPosition() : GetObject().WorldPosition();
}

glm::vec2 JackpotNode::GetProgressPosition(int progress) const {
    JackpotProgressNode* slot = Progress(progress);
    // A missing slot yields the world origin, so a caller gets a usable point but not one on the
    // row.
    return slot ? slot->GetObject().WorldPosition() : glm::vec2(0.0f);
}

glm::vec2 JackpotNode::GetProgressPosition() const {
    return GetProgressPosition(_spinVideoAdData ? _spinVideoAdData->JackpotProgress() : 0);
}

std::vector<RewardNode*> JackpotNode::PreviewNodes() const {
    std::vector<RewardNode*> nodes;
    for (const auto& n : _previewNodes) {
        if (n) {
            nodes.push_back(n.Get());
        }
    }
    return nodes;
}

void JackpotNode::ShowPreviewReward() {
    // Works as a switch: a second call while the bubble is open closes it.
    if (_showPreviewReward) {
        HiddenPreviewReward();
        return;
    }
    if (!_previewReward) {
        _previewReward = Handle<Object>(GetObject().Find("PreviewReward"));
    }
    if (!_previewReward || !_spinVideoAdData) {
        return;
    }
    // The prize nodes are built on the first opening and reused until ClearPreviewReward. Whoever
    // starts a new cycle must clear them, or the bubble would go on showing the old cycle's
    // prizes.
    if (_previewNodes.empty()) {
        // This can draw the cycle's prizes and save the player's file, so opening the preview is
        // more than a matter of display.
        const std::vector<RewardPtr>& prizes = _spinVideoAdData->GetJackpotRewards(SpinCfg());
        Object* templ = GetObject().Find("RewardNode");
        if (prizes.empty() || !templ) {
            return;
        }
        const int n = static_cast<int>(prizes.size());
        const float width = n * kPreviewStep + kPreviewPad;
        _previewReward->SetSize({width, _previewReward->SizeDelta().y});
        // The bubble hangs from its tail at the gift, so the row is centred on the bubble, not on that point.
        const glm::vec2 middle =
            (glm::vec2(0.5f) - _previewReward->Pivot()) * glm::vec2(width, _previewReward->SizeDelta().y);
        for (int k = 0; k < n; ++k) {
            Object& copy = templ->Clone(_previewReward.Get());
            copy.SetActive(true);
            if (auto* node = copy.Get<RewardNode>()) {
                node->Reload(prizes[k], true);
                _previewNodes.push_back(Handle<RewardNode>(node));
            }
            // Spreads the row evenly about its middle: three prizes stand at -1, 0 and +1 steps,
            // two at -0.5 and +0.5.
            copy.SetLocalPosition2D(
                middle + glm::vec2((static_cast<float>(k) - static_cast<float>(n - 1) / 2.0f) * kPreviewStep, 8.0f));
        }
    }
    _previewReward->SetActive(true);
    // The bubble may still be shrinking from a quick close, so those tweens are stopped before its
    // scale and opacity are set anew.
    KillTweens(_previewReward.Get());
    _previewReward->SetLocalScale2D(glm::vec2(0.0f));
    FadeTo(_previewReward, 0.0f, 0.0f).RealTime();
    ScaleTo(_previewReward, 1.0f, kPopSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(_previewReward, 1.0f, kFadeInSeconds).Ease(Ease::OutSine).RealTime();
    _showPreviewReward = true;
}

void JackpotNode::HiddenPreviewReward() {
    if (!_showPreviewReward || !_previewReward) {
        return;
    }
    KillTweens(_previewReward.Get());
    // Closing fades and shrinks the bubble but leaves the object active; the flag below is what
    // tells open from closed.
    FadeTo(_previewReward, 0.0f, kHideFade).Ease(Ease::OutSine).RealTime();
    ScaleTo(_previewReward, 0.0f, kHideScale).RealTime();
    _showPreviewReward = false;
}

void JackpotNode::ClearPreviewReward() {
    for (const auto& n : _previewNodes) {
        if (n) {
            n->GetObject().Destroy();
        }
    }
    _previewNodes.clear();
}

// ---- JackpotRewardAlert ----

JackpotRewardAlert* JackpotRewardAlert::Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position) {
    auto* alert = RewardAlert::CreateAt<JackpotRewardAlert>(world, kAddress);
    if (alert) {
        // Null means that the popup could not be made. The caller must then finish the jackpot
        // without it.
        alert->Init(std::move(rewards), position);
    }
    return alert;
}

void JackpotRewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position) {
    RewardAlert::Init(std::move(rewards), position);
    if (auto* skeleton = SkeletonOf(_skeletonGraphic)) {
        skeleton->SetSkin("Reward_1");
        skeleton->SetAnimation("Idle", true);
    }
}

std::vector<glm::vec2> JackpotRewardAlert::GetShowPaths() const {
    const glm::vec2 s = _skeletonGraphic ? _skeletonGraphic->LocalPosition2D() : glm::vec2(0.0f);
    // The first point is the origin; the others lie 250 above the gift's own height, at 0.8 and
    // 0.4 of its x. A gift at (-200, 100) gives (0, 0), (-160, 350) and (-80, 350).
    return {{0.0f, 0.0f}, {0.8f * s.x, s.y + 250.0f}, {0.4f * s.x, s.y + 250.0f}};
}

// ---- VideoSpinHelpAlert ----

VideoSpinHelpAlert* VideoSpinHelpAlert::Create(World& world) {
    return BuildAlert<VideoSpinHelpAlert>(world, kAddress, {}, [](auto& alert) { alert.Init(); });
}

void VideoSpinHelpAlert::Init() {
    VTAlertBase::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    SetTextAt(c, "TitlePlate/TitleLabel", "LuckySpin.helpTitle");
    if (auto* ok = FindIn<VTText>(c, "OkButton/ButtonTitle")) {
        ok->SetTextString(VTLocalizedText::GetLocalizedString("Common.OK", LocalizedFileTag::Common));
    }
    if (auto* info = FindIn<VTText>(c, "InfoLabel")) {
        std::string text = GameText("LuckySpin.helpInfo_1");
        if (VTLanguageManager::CurrentGameLanguage() != VTLanguageType::Arabic) {
            CommonUtil::TextStringHighLight(text, "#40CE1F");
        } else {
            // Arabic gets the text without highlighting, so the '#' marks are removed instead of
            // being shown to the player.
            text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
        }
        info->SetTextString(text);
    }
}

// ---- VideoSpinAlert ----

VideoSpinAlert* VideoSpinAlert::Create(World& world) {
    return BuildAlert<VideoSpinAlert>(world, kAddress, {kAtlas, RewardNode::kAtlas}, [](auto& alert) { alert.Init(); });
}

// Loads the same two atlases that Create names, so a change to one list belongs in the other too.
void VideoSpinAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(RewardNode::kAtlas);
}

void VideoSpinAlert::Init() {
    VTAlertBase::Init();
    AlertOptions().TouchOutsideClose = false;
    auto user = DataManager::CurrentUser();
    // Stays null without a user or ad data. The popup still opens then, and the methods that need
    // the record return early.
    _spinVideoAdData = user && user->AdData() ? user->AdData()->SpinVideoAdData() : nullptr;
    if (_spinVideoAdData) {
        // Done before anything is displayed, so that yesterday's count and progress do not appear
        // on the first view of a new day.
        _spinVideoAdData->CheckResetWatchedCount();
    }
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without a container no handle is filled. The later methods test their handles, and both
    // animations go straight to their end.
    if (!c) {
        return;
    }
    auto find = [&](const char* path) { return Handle<Object>(c->Find(path)); };
    _spinContainer = find("SpinContainer");
    _consentBubble = find("ConsentBubble");
    _spinNode = Handle<SpinNode>(FindIn<SpinNode>(c, "SpinContainer/SpinNode"));
    _videoButton = Handle<AlertButton>(FindIn<AlertButton>(c, "SpinContainer/SpinButton"));
    _infoLabel = Handle<VTText>(FindIn<VTText>(c, "SpinContainer/InfoLabel"));
    _curtainLeft = find("CurtainLeft");
    _curtainRight = find("CurtainRight");
    _topUIPanel = find("TopUI");
    _timeLabel = Handle<VTText>(FindIn<VTText>(c, "TopUI/TimeLabel"));
    _jackpotNode = Handle<JackpotNode>(FindIn<JackpotNode>(c, "Jackpot"));
    _roleAnimation = find("Role");
    _rewardLayer = find("RewardLayer");
    _rewardShadow = find("RewardLayer/ShadowLayer");
    _rewardTitle = find("RewardLayer/Title");
    _rewardContainer = find("RewardLayer/RewardContainer");
    _claimButton = Handle<AlertButton>(FindIn<AlertButton>(c, "RewardLayer/RewardContainer/ClaimButton"));
    SetTextAt(c, "TopUI/TitlePlate/TitleLabel", "LuckySpin.title");
    if (auto* coins = FindIn<CoinPanel>(c, "CoinPanel")) {
        coins->Init();
        KeepCoinClearOfClose(coins->GetObject());
    }
    if (auto* won = FindIn<VTText>(c, "RewardLayer/Title/TitleLabel")) {
        won->SetTextString(VTLocalizedText::GetLocalizedString(RewardAlert::kTitleKey, LocalizedFileTag::Common));
    }
    SetTextAt(c, "Jackpot/Label", "LuckySpin.jackpot");
    if (_claimButton) {
        _claimButton->SetButtonTitle(GameText("LuckySpin.claim"));
    }
    if (_rewardLayer) {
        _rewardLayer->SetActive(false);
    }
    // This child is the template of the flying star, which ProgressFlight clones, so the original
    // stays hidden.
    if (Object* add = c->Find("AddProgress")) {
        add->SetActive(false);
    }
    if (_spinNode) {
        _spinNode->Init(SpinCfg());
        _spinNode->OnSpinActionDone.Add(this, &VideoSpinAlert::OnSpinActionDone);
    }
    if (_jackpotNode) {
        // The row gets the same record object as the popup, so a watch counted by a claim is seen
        // by both.
        _jackpotNode->Init(_spinVideoAdData);
    }
    if (auto* role = SkeletonOf(_roleAnimation)) {
        role->SetAnimation("Idle", true);
    }
    _lightNodes.clear();
    for (int i = 1; i <= kLights; ++i) {
        if (auto* light = FindIn<LightNode>(c, "SpinContainer/Lights/LightNode_" + std::to_string(i))) {
            light->Init(i);
            _lightNodes.push_back(Handle<LightNode>(light));
        }
    }
    UpdateTimeLabel();
    // The label refresh above does not request a video; this call does if none is ready.
    UpdateVideoButton(true);
    FitResolution();
}

float VideoSpinAlert::AlertContainerScale() const {
    const float w = VTDeviceUtil::GetFitWinWidth();
    // A window at 90% of the design width gives 0.9. Wider windows give 1, and the container grows
    // in width instead.
    return w < kDesignWidth ? w / kDesignWidth : 1.0f;
}

void VideoSpinAlert::FitResolution() {
    VTNode* container = Container();
    if (!container) {
        return;
    }
    const float w = VTDeviceUtil::GetFitWinWidth();
    const float s = AlertContainerScale();
    container->SetWidth(std::max(w, kDesignWidth));
    // The height is divided by the scale that is applied next, so the scaled container still fills
    // the screen: at 0.9 it is made 1/0.9 as tall and shrinks back to the design height.
    container->SetHeight(VTDeviceUtil::DesignWinHeight / s);
    container->SetScale(s);
    // The curtains stand at the screen's edges whatever its width.
    const float half = std::max(w, kDesignWidth) / 2.0f;
    const float height = VTDeviceUtil::DesignWinHeight / s;
    for (const auto& [curtain, side] : {std::pair{_curtainLeft, -1.0f}, std::pair{_curtainRight, 1.0f}}) {
        if (curtain) {
            curtain->SetSize({curtain->SizeDelta().x, height});
            // Places the centre half a curtain's width inside the edge. With a half width of 400
            // and a curtain 100 wide, the centre is at 350 and the outer side at 400.
            curtain->SetLocalPosition2D({side * (half - curtain->SizeDelta().x / 2.0f), 0.0f});
        }
    }
    if (_topUIPanel) {
        _topUIPanel->SetLocalPosition2D(
            {0.0f, VTDeviceUtil::DesignWinHeight / s / 2.0f - _topUIPanel->SizeDelta().y / 2.0f});
    }
}

void VideoSpinAlert::OnEnable() {
    VTAlertBase::OnEnable();
    AdManager* ads = AdManager::Instance();
    // The flag keeps a second enable from adding the listeners twice. It stays false without an ad
    // manager, so OnDisable then has nothing to remove.
    if (!ads || _listening) {
        return;
    }
    _listening = true;
    ads->AddListener(AdListenerType::VideoDidCache, this, &VideoSpinAlert::OnVideoEvent);
    ads->AddListener(AdListenerType::VideoDidDismiss, this, &VideoSpinAlert::OnVideoEvent);
    ads->AddListener(AdListenerType::VideoShowFailed, this, &VideoSpinAlert::OnVideoEvent);
    ads->AddListenerVideoCompleted(this, &VideoSpinAlert::OnVideoCompleted);
    ads->AddListener(AdListenerType::UMPConsentDidObtain, this, &VideoSpinAlert::OnConsentObtained);
    ads->AddListener(AdListenerType::UMPConsentUpdateAlertDidCache, this, &VideoSpinAlert::OnConsentUpdateReady);
}

void VideoSpinAlert::OnDisable() {
    VTAlertBase::OnDisable();
    AdManager* ads = AdManager::Instance();
    if (!ads || !_listening) {
        return;
    }
    // The list below must match the one in OnEnable entry for entry, or a listener would stay
    // registered for a hidden popup.
    _listening = false;
    ads->RemoveListener(AdListenerType::VideoDidCache, this, &VideoSpinAlert::OnVideoEvent);
    ads->RemoveListener(AdListenerType::VideoDidDismiss, this, &VideoSpinAlert::OnVideoEvent);
    ads->RemoveListener(AdListenerType::VideoShowFailed, this, &VideoSpinAlert::OnVideoEvent);
    ads->RemoveListenerVideoCompleted(this, &VideoSpinAlert::OnVideoCompleted);
    ads->RemoveListener(AdListenerType::UMPConsentDidObtain, this, &VideoSpinAlert::OnConsentObtained);
    ads->RemoveListener(AdListenerType::UMPConsentUpdateAlertDidCache, this, &VideoSpinAlert::OnConsentUpdateReady);
}

bool VideoSpinAlert::IsBusy() const {
    // Covers the turning wheel, the prize on show and the jackpot on show. A playing video is not
    // included, so code that must also wait for the video tests that flag too.
    return (_spinNode && _spinNode->Spinning()) || _showingSpinReward || _showingJackpotReward;
}

bool VideoSpinAlert::IsSpinEnabled() const {
    return _videoButton && _videoButton->IsEnabled();
}

std::vector<LightNode*> VideoSpinAlert::Lights() const {
    std::vector<LightNode*> lights;
    for (const auto& l : _lightNodes) {
        if (l) {
            lights.push_back(l.Get());
        }
    }
    return lights;
}

bool VideoSpinAlert::OnKeyBackClicked() {
    // Returning true without calling the base swallows the key press, so the popup cannot be left
    // in the middle of a spin or a video.
    if (IsBusy() || _videoPlaying) {
        return true;
    }
    return VTAlertBase::OnKeyBackClicked();
}

void VideoSpinAlert::CloseButtonAction() {
    if (!IsBusy() && !_videoPlaying) {
        VTAlertBase::CloseButtonAction();
    }
}

void VideoSpinAlert::InfoButtonAction() {
    if (IsBusy() || _videoPlaying) {
        return;
    }
    if (VideoSpinHelpAlert* help = VideoSpinHelpAlert::Create(GetWorld())) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void VideoSpinAlert::UpdateConsentsAction() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowUMPConsentOptionsAlert();
    }
}

void VideoSpinAlert::CheckConsentBubble() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !_spinVideoAdData || IsBusy() || _videoPlaying || _showingConsentBubble) {
        return;
    }
    _spinVideoAdData->CheckResetWatchedCount();
    const bool watchable = _spinVideoAdData->GetRemainCount() > 0 && _spinVideoAdData->GetRemainSeconds() < 1;
    // The bubble offers a new choice just where it could help: a video may be watched now, none is
    // ready, and a refused consent can be asked for again.
    if (watchable && !ads->IsVideoCached(true) && ads->IsUMPConsentRejectedAndReadyAgain()) {
        ShowConsentBubble(true);
    }
}

void VideoSpinAlert::ShowConsentBubble(bool shown) {
    Object* bubble = _consentBubble.Get();
    // A call for the state already shown does nothing, so callers may repeat it on every refresh
    // without restarting the animation.
    if (!bubble || shown == _showingConsentBubble) {
        return;
    }
    _showingConsentBubble = shown;
    KillTweens(bubble);
    if (shown) {
        bubble->SetActive(true);
        bubble->SetLocalScale2D(glm::vec2(0.0f));
        FadeTo(_consentBubble, 0.0f, 0.0f);
        ScaleTo(_consentBubble, 1.0f, 0.3f).Ease(Ease::OutBack).RealTime();
        FadeTo(_consentBubble, 1.0f, 0.2f).RealTime();
        return;
    }
    FadeTo(_consentBubble, 0.0f, 0.15f).RealTime();
    // The bubble is deactivated once it has shrunk away. The callback holds a handle and tests it,
    // since the object may be gone by then.
    ScaleTo(_consentBubble, 0.0f, 0.25f).RealTime().Then(this, [h = _consentBubble] {
        if (h) {
            h->SetActive(false);
        }
    });
}

void VideoSpinAlert::OnConsentObtained() {
    Timers().After(
        this, kConsentEventSeconds,
        [this] {
            // Consent is read when the timer fires, not when the event arrives, so a refusal
            // leaves the bubble and the button untouched.
            AdManager* ads = AdManager::Instance();
            if (!ads || !ads->IsUMPConsentObtainedAndAccepted()) {
                return;
            }
            ShowConsentBubble(false);
            // With consent given, a video is requested at once, unless one is ready or the wheel
            // is turning.
            if (!(_spinNode && _spinNode->Spinning()) && !ads->IsVideoCached(true)) {
                UpdateVideoButton(true);
            }
        },
        Clock::Real);
}

void VideoSpinAlert::OnConsentUpdateReady() {
    Timers().After(
        this, kConsentEventSeconds, [this] { CheckConsentBubble(); }, Clock::Real);
}

void VideoSpinAlert::JackpotButtonAction() {
    if (_jackpotNode && !IsBusy()) {
        _jackpotNode->ShowPreviewReward();
    }
}

void VideoSpinAlert::SetInfo(const char* key) {
    _infoKey = key;
    if (_infoLabel) {
        _infoLabel->SetTextString(GameText(key));
    }
}

// Sets the button and the hint from the first case that applies: nothing left or nothing to win,
// cooling down, video ready, video loading. The order matters, as a ready video must not open the
// button during a cool-down.
void VideoSpinAlert::UpdateVideoButton(bool autoCacheVideo) {
    // While the record is in a jackpot video the button is left alone. Code that gives up such a
    // video must cancel it before calling this, or the call has no effect.
    if (!_spinVideoAdData || _spinVideoAdData->IsJackpotVideoAd() || !_videoButton) {
        return;
    }
    _spinVideoAdData->CheckResetWatchedCount();
    auto user = DataManager::CurrentUser();
    // Tested before a video is offered, so the player is not asked to watch one when no slot could
    // win.
    const bool winnable = user && LuckyWheel::CanSpin(SpinCfg(), SpinPrizeFilter::ForPlayer(*user));
    if (_spinVideoAdData->GetRemainCount() < 1 || !winnable) {
        _videoButton->SetButtonTitle(GameText("LuckySpin.spin"));
        _videoButton->SetEnabled(false);
        SetInfo("LuckySpin.info_4");
        return;
    }
    const int cooling = _spinVideoAdData->GetRemainSeconds();
    if (cooling >= 1) {
        _videoButton->SetEnabled(false);
        _videoButton->SetButtonTitle(CommonUtil::TimeFormatting(cooling, true));
        SetInfo("LuckySpin.info_2");
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsVideoCached(true)) {
        _videoButton->SetButtonTitle(GameText("LuckySpin.spin"));
        _videoButton->SetEnabled(!IsBusy());
        SetInfo("LuckySpin.info_1");
        ShowConsentBubble(false);
        return;
    }
    _videoButton->SetButtonTitle(GameText("LuckySpin.loading"));
    _videoButton->SetEnabled(false);
    SetInfo("LuckySpin.info_3");
    // The refresh that runs each second passes false, so it does not ask for a video again and
    // again while one is loading.
    if (autoCacheVideo && ads) {
        ads->PrepareVideo();
    }
}

void VideoSpinAlert::VideoButtonAction() {
    if (IsBusy() || _videoPlaying || !_spinVideoAdData || !IsSpinEnabled()) {
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        return;
    }
    ShowConsentBubble(false);
    // With four prizes claimed, the next one completes the cycle, so this video is treated as the
    // jackpot video.
    const bool jackpotVideo = _spinVideoAdData->JackpotProgress() == kJackpotSlots - 1;
    if (jackpotVideo) {
        // The timer stops while the jackpot video is open; each way back out of it has to start it
        // again.
        _updateTimeCoroutine.Stop();
        _spinVideoAdData->StartJackpotVideo();
    }
    // Raised before the video is shown, so the ticket carries the new number and a late completion
    // of an earlier video no longer matches.
    ++_ticket;
    if (!ads->ShowVideo(true, SpinTicket{this, _ticket})) {
        // The video did not start: the jackpot state is undone and the timer resumed before the
        // button is refreshed.
        if (jackpotVideo) {
            _spinVideoAdData->CancelJackpotVideo();
            StartRoutines();
        }
        UpdateVideoButton(true);
        return;
    }
    _videoPlaying = true;
    _videoButton->SetEnabled(false);
    if (_jackpotNode) {
        _jackpotNode->HiddenPreviewReward();
    }
}

void VideoSpinAlert::OnVideoCompleted(std::shared_ptr<AdRewardItem> item) {
    if (!item || item->IsRewarded() || !_videoPlaying) {
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so videos
    // started elsewhere are passed over.
    const auto* ticket = std::any_cast<SpinTicket>(&item->UserObject());
    if (!ticket || ticket->popup != this || ticket->number != _ticket) {
        return;
    }
    // Marked before the delayed claim, so the same item cannot start a second spin.
    item->MarkRewarded();
    // Clearing this also tells a pending OnVideoEvent timer that the video has paid; otherwise
    // that timer would cancel the jackpot video.
    _videoPlaying = false;
    Timers().After(
        this, kClaimDelay, [this] { ClaimVideoAdReward(); }, Clock::Real);
}

void VideoSpinAlert::OnVideoEvent() {
    // A video that closed without paying leaves the wheel as it was; a paying one has claimed by then.
    Timers().After(
        this, kClaimDelay,
        [this] {
            if (_videoPlaying) {
                _videoPlaying = false;
                if (_spinVideoAdData && _spinVideoAdData->IsJackpotVideoAd()) {
                    _spinVideoAdData->CancelJackpotVideo();
                    StartRoutines();
                }
            }
            if (!IsBusy()) {
                UpdateVideoButton(false);
            }
        },
        Clock::Real);
}

// Turns a completed video into a spin. Nothing is counted or granted here; that happens in
// ClaimButtonAction, after the wheel has stopped. The filter is built anew, since locks and the
// lives window may have changed since the button was refreshed.
void VideoSpinAlert::ClaimVideoAdReward() {
    if (_videoButton) {
        _videoButton->SetEnabled(false);
    }
    auto user = DataManager::CurrentUser();
    if (!_spinNode || !_spinVideoAdData || !user ||
        !_spinNode->StartSpinAction(_spinVideoAdData->IsFirstSpin(), SpinPrizeFilter::ForPlayer(*user))) {
        if (_spinVideoAdData) {
            // Comes before the refresh, which returns early as long as a jackpot video is marked
            // as open.
            _spinVideoAdData->CancelJackpotVideo();
        }
        UpdateVideoButton(false);
        return;
    }
    if (auto* role = SkeletonOf(_roleAnimation)) {
        role->SetAnimation("Spin", false);
        role->AddAnimation("Idle", true);
    }
}

void VideoSpinAlert::OnSpinActionDone(RewardNode* node) {
    // The wheel stopped but could not build a prize node, so there is nothing to show and the
    // button is just refreshed.
    if (!node) {
        UpdateVideoButton(false);
        return;
    }
    // A node is still held here if the last prize was not handed over for a flight; it is removed
    // before the new one takes its place.
    if (_rewardNodes) {
        _rewardNodes->GetObject().Destroy();
    }
    _rewardNodes = Handle<RewardNode>(node);
    _showingSpinReward = true;
    _claimable = false;
    // Without the layer there is no button to press, so the prize is claimed directly. The claim
    // tests the flag, which therefore has to be set first.
    if (!_rewardLayer || !_rewardContainer) {
        _claimable = true;
        ClaimButtonAction();
        return;
    }
    _rewardLayer->SetActive(true);
    // The previous claim faded this layer out, so its opacity is restored before its contents are
    // shown.
    FadeTo(_rewardLayer, 1.0f, 0.0f);
    if (_rewardShadow) {
        FadeTo(_rewardShadow, 0.0f, 0.0f);
        FadeTo(_rewardShadow, kRewardShadow, kLayerFade);
    }
    if (_rewardTitle) {
        _rewardTitle->SetActive(false);
        _rewardTitle->SetLocalPosition2D({0.0f, kTitleY});
        Handle<Object> title = _rewardTitle;
        Timers().After(this, kTitleAt, [title] {
            if (title) {
                title->SetActive(true);
                title->SetLocalScale2D(glm::vec2(0.0f));
                FadeTo(title, 1.0f, 0.0f);
                ScaleTo(title, 1.0f, kPopSeconds).Ease(Ease::OutBack);
            }
        });
    }
    // Over the wheel's top slot, then up and into the middle.
    Object& wheel = _spinNode->GetObject();
    // The point is taken in the space of the wheel's parent, so the wheel's resting rotation does
    // not shift it: straight up from the centre by the prize radius.
    const glm::vec2 topWorld =
        wheel.Parent()
            ? wheel.Parent()->LocalToWorld(wheel.LocalPosition2D() + glm::vec2(0.0f, SpinNode::kRewardRadius))
            : wheel.WorldPosition();
    const glm::vec2 layerTop = _rewardLayer->WorldToLocal(topWorld);
    _rewardContainer->SetLocalPosition2D(layerTop);
    Object& prize = node->GetObject();
    // The container does the moving and the prize inside it the scaling, so the two tweens work on
    // different objects.
    prize.SetParent(_rewardContainer.Get(), false);
    prize.SetLocalPosition2D({0.0f, 0.0f});
    const float rest = 1.0f;
    prize.SetLocalScale2D(glm::vec2(kPrizeStart * rest));
    Handle<Object> p(&prize);
    Handle<Object> box = _rewardContainer;
    // Takes 0.2 seconds to rise and grow, 0.3 to reach the middle, then waits 0.4. The prize can
    // be claimed 0.9 seconds after the stop.
    Sequence(this)
        .Append(ScaleTo(p, kPrizeGrow * rest, 0.2f).Ease(Ease::OutSine))
        .Join(MoveYTo(box, layerTop.y + kRise, 0.2f))
        .Append(ScaleTo(p, kPrizeFull * rest, 0.3f).Ease(Ease::InSine))
        .Join(MoveTo(box, {0.0f, 0.0f}, 0.3f))
        .AppendInterval(kClaimUsableAfter)
        .Then([this] { _claimable = true; });
    if (_claimButton) {
        Object& b = _claimButton->GetObject();
        b.SetActive(false);
        // Taken out of the moving container, so the button does not travel with the prize.
        b.SetParent(_rewardLayer.Get(), false);
        Handle<Object> bh(&b);
        // Appears after 1.0 second, just later than the 0.9 at which a claim is accepted, so a
        // press on the visible button is not ignored.
        Timers().After(this, kClaimPopAt + 0.5f, [bh] {
            if (bh) {
                bh->SetActive(true);
                bh->SetLocalScale2D(glm::vec2(0.0f));
                ScaleTo(bh, 1.0f, kPopSeconds).Ease(Ease::OutBack);
            }
        });
        _claimButton->SetEnabled(true);
    }
    SoundManager::PlayEffect(SoundEffect::Reward2);
}

void VideoSpinAlert::ClaimButtonAction() {
    if (!_showingSpinReward || !_claimable || !_spinVideoAdData || !_spinNode) {
        return;
    }
    // Cleared before anything is granted, so a second press returns at the top and the prize is
    // paid once.
    _claimable = false;
    if (_claimButton) {
        _claimButton->SetEnabled(false);
    }
    auto user = DataManager::CurrentUser();
    RewardPtr prize = _spinNode->SpinReward();
    if (!user || !prize) {
        return;
    }
    // Tells whether anyone will fly the prize. The same value goes into the grant and decides
    // below whether the node is handed over, so the two stay in step.
    const bool animate = !OnClaimRewards.IsEmpty();
    LuckyWheel::Claim claim = LuckyWheel::ClaimPrize(*user, *_spinVideoAdData, SpinCfg(), prize, animate);
    // Sent after the claim, so the reported count includes this video.
    TAManager::VideoAdCompleted(
        TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneLuckySpin), _spinVideoAdData->WatchedCount()));
    if (prize->Type() == RewardType::Coins) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::LuckySpin, prize->Count()));
    }
    if (_rewardNodes && claim.prize) {
        // Shows the reward that was actually granted, which is what the flight will carry.
        _rewardNodes->Reload(claim.prize, true);
        if (animate) {
            // The lobby takes the node and flies it; the popup gives it up.
            OnClaimRewards.Raise({_rewardNodes}, kClaimScale * AlertContainerScale());
            // Letting go of the handle keeps the next spin from destroying a node that now belongs
            // to the flight.
            _rewardNodes = {};
        }
    }
    if (_rewardLayer) {
        Handle<Object> layer = _rewardLayer;
        FadeTo(layer, 0.0f, kLayerFade).Then(this, [layer] {
            if (layer) {
                layer->SetActive(false);
            }
        });
    }
    // A paid jackpot may already have started a new cycle with progress 0, so the star is sent to
    // the last slot explicitly.
    const int shownProgress = claim.jackpotPaid ? kJackpotSlots : _spinVideoAdData->JackpotProgress();
    ProgressFlight(shownProgress);
    if (claim.jackpotPaid) {
        _pendingJackpot = claim.jackpot;
        // Set while the prize still counts as shown, so the popup stays busy without a gap when
        // the next timer clears the prize flag.
        _showingJackpotReward = true;
        // The timed refresh could redraw the row from the record, which may already be at 0,
        // before the full row has been shown.
        _updateTimeCoroutine.Stop();
        Timers().After(this, kAfterClaim, [this] {
            if (_jackpotNode) {
                _jackpotNode->ShowProgress(kJackpotSlots, true);
            }
            _showingSpinReward = false;
            // The jackpot popup opens 1.1 seconds after the claim: 0.6 until the last slot lights
            // up and 0.5 more to see it.
            Timers().After(this, kJackpotAfter, [this] { ShowJackpotReward(); });
        });
        return;
    }
    Timers().After(this, kAfterClaim, [this] {
        if (_jackpotNode) {
            _jackpotNode->UpdateJackpotProgress(true);
        }
        _showingSpinReward = false;
        UpdateVideoButton(false);
    });
}

void VideoSpinAlert::ProgressFlight(int progress) {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    Object* templ = c ? c->Find("AddProgress") : nullptr;
    if (!templ || !_jackpotNode || progress < 1) {
        return;
    }
    Object& star = templ->Clone(c);
    star.SetActive(true);
    star.SetLocalPosition2D({0.0f, 0.0f});
    const glm::vec2 t = c->WorldToLocal(_jackpotNode->GetProgressPosition(progress));
    PathSegment path{t, {}, {}};
    // Slots 4 and 5 are reached over an arch 50 or 100 high. The lower slots get a path that
    // starts level and then bends: a target at (300, -80) has its control points at (180, 0) and
    // (300, -40).
    if (progress >= kJackpotSlots - 1) {
        const float h = progress == kJackpotSlots - 1 ? 50.0f : 100.0f;
        path.control1 = {0.25f * t.x, h};
        path.control2 = {0.75f * t.x, h};
    } else {
        path.control1 = {0.6f * t.x, 0.0f};
        path.control2 = {t.x, t.y / 2.0f};
    }
    SoundManager::PlayEffect(SoundEffect::CoinsFly);
    Handle<Object> h(&star);
    // The star flies for 0.5 seconds, rests 0.2, fades for 0.3 and is destroyed 1 second later,
    // when it has long been invisible.
    Sequence(this)
        .Append(PathTo(h, {path}, kFlightSeconds).Ease(Ease::InSine))
        .AppendInterval(kFlightTail)
        .Append(FadeTo(h, 0.0f, kLayerFade))
        .AppendInterval(kFlightLinger)
        .Then([h] {
            if (h) {
                h->Destroy();
            }
        });
}

void VideoSpinAlert::ShowJackpotReward() {
    std::vector<RewardPtr> rewards = std::move(_pendingJackpot);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    _pendingJackpot.clear();
    int coins = 0;
    for (const RewardPtr& r : rewards) {
        // The coins were granted with the claim; here they are added up for the analytics event
        // alone.
        coins += r && r->Type() == RewardType::Coins ? r->Count() : 0;
    }
    if (coins > 0) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::LuckySpin, coins));
    }
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    const glm::vec2 from = c && _jackpotNode ? c->WorldToLocal(_jackpotNode->GetJackpotPosition()) : glm::vec2(0.0f);
    // Shared by the normal dismissal and the case without a popup. The busy flag goes first, since
    // the refreshes after it skip the button or keep it disabled while the popup is busy.
    auto finished = [this] {
        _showingJackpotReward = false;
        UpdateTimeLabel();
        StartRoutines();
        UpdateVideoButton(false);
        if (_jackpotNode && _spinVideoAdData) {
            // Drawn from the record: an empty row when a new cycle began, a full one when the
            // daily limit was reached.
            _jackpotNode->UpdateJackpotProgress(false);
            _jackpotNode->SetJackpotCollected(_spinVideoAdData->JackpotProgress() >= kJackpotSlots);
            _jackpotNode->ClearPreviewReward();
        }
    };
    JackpotRewardAlert* gift = JackpotRewardAlert::Create(GetWorld(), rewards, from);
    if (!gift) {
        // Nothing can show the prizes: they land in the counters at once rather than never.
        if (auto user = DataManager::CurrentUser()) {
            user->ClearTempDisplay();
        }
        finished();
        return;
    }
    // Passes the jackpot's claim on to this popup's own listeners, so one listener handles both
    // kinds of prize.
    gift->OnClaimRewards.Add(
        this, [this](std::vector<Handle<RewardNode>> nodes, float scale) { OnClaimRewards.Raise(nodes, scale); });
    gift->OnAlertDidDismiss.Add(this, [finished](VTAlertBase*) { finished(); });
    _jackpotAlert = Handle<VTAlertBase>(gift);
    gift->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void VideoSpinAlert::UpdateTimeLabel() {
    if (_spinVideoAdData && !_spinVideoAdData->IsJackpotVideoAd()) {
        const int before = _spinVideoAdData->WatchedCount();
        _spinVideoAdData->CheckResetWatchedCount();
        // A count that falls from above 0 to 0 means the day has changed while the popup was open,
        // so the row, the gift and the preview are set back too.
        if (before > 0 && _spinVideoAdData->WatchedCount() == 0 && _jackpotNode) {
            _jackpotNode->UpdateJackpotProgress(false);
            _jackpotNode->SetJackpotCollected(false);
            _jackpotNode->ClearPreviewReward();
            UpdateVideoButton(false);
        }
    }
    // Skipped during a spin, a prize or a video, so the button keeps the state that was set there.
    if (_spinVideoAdData && _spinVideoAdData->GetRemainSeconds() >= 0 && !IsBusy() && !_videoPlaying) {
        UpdateVideoButton(false);
    }
    if (_timeLabel) {
        const VTDateTime local = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
        const int secondsOfDay = local.hour * 3600 + local.minute * 60 + local.second;
        // Seconds left until local midnight: at 23:59:50 this is 86400 - 86390 = 10, and exactly
        // at midnight a full day.
        _timeLabel->SetTextString(CommonUtil::TimeFormatting(86400 - secondsOfDay, true));
    }
}

void VideoSpinAlert::UpdateLights() {
    for (const auto& light : _lightNodes) {
        if (light) {
            // The lights whose number has the current parity go on and the others off. The parity
            // then flips, so neighbours swap at every tick.
            light->SwitchLight(_lightIndex == light->Index() % 2);
        }
    }
    _lightIndex = (_lightIndex + 1) % 2;
}

void VideoSpinAlert::StartRoutines() {
    // The clock timer is always started anew, which lets callers resume after a jackpot without
    // asking its state. The light timer is left running, so the blinking keeps its rhythm.
    _updateTimeCoroutine.Stop();
    _updateTimeCoroutine = GetWorld().Timers().Every(
        this, 1.0f, [this] { UpdateTimeLabel(); }, kRepeatForever, Clock::Real);
    if (!_updateLightCoroutine.IsRunning()) {
        _updateLightCoroutine = GetWorld().Timers().Every(
            this, kLightSeconds, [this] { UpdateLights(); }, kRepeatForever, Clock::Real);
    }
}

void VideoSpinAlert::StopRoutines() {
    _updateTimeCoroutine.Stop();
    _updateLightCoroutine.Stop();
}

void VideoSpinAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    StartRoutines();
    UpdateTimeLabel();
    AdManager* ads = AdManager::Instance();
    // At the start of a cycle, with a video ready, the preview opens by itself. As that call works
    // as a switch, it must come once per showing.
    if (_jackpotNode && _spinVideoAdData && _spinVideoAdData->JackpotProgress() == 0 && ads &&
        ads->IsVideoCached(true)) {
        _jackpotNode->ShowPreviewReward();
    }
    Timers().After(
        this, kConsentCheckSeconds, [this] { CheckConsentBubble(); }, Clock::Real);
}

void VideoSpinAlert::PlayShowAnimation(AlertAnimation) {
    SoundManager::PlayEffect(SoundEffect::AlertShow);
    ShowShadowLayer();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        AlertDidShow();
        return;
    }
    FadeTo(Handle<Object>(c), 0.0f, 0.0f).RealTime();
    FadeTo(Handle<Object>(c), 1.0f, kShowSeconds).RealTime();
    auto slideIn = [&](const Handle<Object>& o, glm::vec2 from) {
        if (!o) {
            return;
        }
        // The present position is taken as the resting place, so the layout must be final before
        // this runs; Init has fitted it to the screen by then.
        const glm::vec2 rest = o->LocalPosition2D();
        o->SetLocalPosition2D(rest + from);
        MoveTo(o, rest, kShowSeconds).Ease(Ease::OutSine).RealTime();
    };
    slideIn(_spinContainer, {0.0f, -kRise});
    slideIn(Handle<Object>(_jackpotNode ? &_jackpotNode->GetObject() : nullptr), {0.0f, -kRise});
    slideIn(_curtainLeft, {-kCurtainIn, 0.0f});
    slideIn(_curtainRight, {kCurtainIn, 0.0f});
    slideIn(_topUIPanel, {0.0f, kRise});
    slideIn(_roleAnimation, {-kRise, 0.0f});
    // Runs at 0.4 seconds, after the slides of 0.3 have ended.
    Timers().After(
        this, kShowSeconds + kShowTail, [this] { AlertDidShow(); }, Clock::Real);
}

void VideoSpinAlert::PlayDismissAnimation(AlertAnimation) {
    // The timers stop first, so no tick redraws the button or the lights while the popup slides
    // away.
    StopRoutines();
    DismissShadowLayer();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        AlertDidDismiss();
        return;
    }
    FadeTo(Handle<Object>(c), 0.0f, kDismissSeconds).Ease(Ease::OutSine).RealTime();
    auto slide = [&](const Handle<Object>& o, glm::vec2 by) {
        if (o) {
            // Moves relative to the present position, so a dismissal that starts during another
            // movement has no resting place to look up.
            MoveBy(o, by, kDismissSeconds).RealTime();
        }
    };
    slide(_spinContainer, {0.0f, -kRise});
    slide(Handle<Object>(_jackpotNode ? &_jackpotNode->GetObject() : nullptr), {0.0f, -kRise});
    slide(_curtainLeft, {-kCurtainOut, 0.0f});
    slide(_curtainRight, {kCurtainOut, 0.0f});
    slide(_topUIPanel, {0.0f, kRise});
    slide(_roleAnimation, {-kRise, 0.0f});
    Timers().After(
        this, kDismissSeconds + kShowTail, [this] { AlertDidDismiss(); }, Clock::Real);
}

namespace {
// The strings are the names under which the button actions are looked up, so they must stay as
// they are even if a method is renamed.
const ComponentRegistrar<VideoSpinAlert> kVideoSpinAlert("VideoSpinAlert", [](ComponentFields<VideoSpinAlert>& f) {
    f.Operation("VideoButtonAction", &VideoSpinAlert::VideoButtonAction)
        .Operation("ClaimButtonAction", &VideoSpinAlert::ClaimButtonAction)
        .Operation("CloseButtonAction", &VideoSpinAlert::CloseButtonAction)
        .Operation("InfoButtonAction", &VideoSpinAlert::InfoButtonAction)
        .Operation("UpdateConsentsAction", &VideoSpinAlert::UpdateConsentsAction)
        .Operation("JackpotButtonAction", &VideoSpinAlert::JackpotButtonAction);
});
const ComponentRegistrar<VideoSpinHelpAlert> kVideoSpinHelpAlert(
    "VideoSpinHelpAlert", [](ComponentFields<VideoSpinHelpAlert>& f) {
        f.Operation("CloseButtonAction", &VideoSpinHelpAlert::CloseButtonAction);
    });
// The parts below are registered by name alone, with no fields or operations; their owners find
// them in the layout and set them up.
const ComponentRegistrar<SpinNode> kSpinNode("SpinNode");
const ComponentRegistrar<LightNode> kLightNode("LightNode");
const ComponentRegistrar<JackpotNode> kJackpotNode("JackpotNode");
const ComponentRegistrar<JackpotProgressNode> kJackpotProgressNode("JackpotProgressNode");
const ComponentRegistrar<JackpotRewardAlert> kJackpotRewardAlert("JackpotRewardAlert");
}  // namespace

}  // namespace lb
