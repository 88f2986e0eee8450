/*
 * Builds the treasure challenge's popups and buttons from their prefabs and holds the little state
 * they need. Most Create functions name a prefab and the shared atlas and pass a callback that
 * runs Init; the reward popup goes through its base class instead. The start popup records whether
 * play was tapped, and the lobby's dismiss listener reads that to choose between entering the
 * challenge and going on with its popup chain. The registrars at the end tie component names, and
 * for some popups their actions or fields, to these classes.
 */
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/RewardViews.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr const char* kPicture = "Webp/TreasureChallenge/Icon.bytes";

// Each step of the lookup may come back empty: without a container, an "Icon" child or a webp
// picture on it, the popup simply stays as its template made it.
void LoadIcon(VTAlertBase& alert) {
    VTNode* container = alert.Container();
    Object* icon = container ? container->GetObject().Find("Icon") : nullptr;
    if (auto* picture = icon ? icon->Get<VTRawImageWebp>() : nullptr) {
        picture->ReloadWebpTexture(kPicture);
    }
}

}  // namespace

events::TreasureChallengeData* TreasureChallengeRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->GetTreasureChallengeData() : nullptr;
}

TCStartAlert* TCStartAlert::Create(World& world) {
    return BuildAlert<TCStartAlert>(world, kAddress, {kAtlas}, [](TCStartAlert& alert) { alert.Init(); });
}

void TCStartAlert::Init() {
    VTAlertBase::Init();
    LoadIcon(*this);
}

void TCStartAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    // Set before Dismiss, because the lobby's dismiss listener reads DidClickPlay to tell this way
    // out from a plain close.
    _didClickPlay = true;
    Dismiss();
}

TCEndAlert* TCEndAlert::Create(World& world) {
    return BuildAlert<TCEndAlert>(world, kAddress, {TCStartAlert::kAtlas}, [](TCEndAlert& alert) { alert.Init(); });
}

void TCEndAlert::Init() {
    VTAlertBase::Init();
    LoadIcon(*this);
}

TCHelpAlert* TCHelpAlert::Create(World& world) {
    return BuildAlert<TCHelpAlert>(world, kAddress, {TCStartAlert::kAtlas}, [](TCHelpAlert& alert) { alert.Init(); });
}

TCRewardAlert* TCRewardAlert::Create(std::vector<RewardPtr> rewards, glm::vec2 position, int boxID, float fitScale) {
    return CERewardAlert3::CreateAt<TCRewardAlert>(kAddress, {TCStartAlert::kAtlas, RewardNode::kAtlas},
                                                   std::move(rewards), position, boxID, fitScale);
}

void TCRewardAlert::LoadResources() {
    CERewardAlert3::LoadResources();
    LoadSpriteAtlas(TCStartAlert::kAtlas);
}

// Skins repeat every four chests: box 3 gives "Box_3", box 4 gives "Box_4" and box 5 starts over
// with "Box_1".
std::string TCRewardAlert::ChestSkin(int boxID) const {
    return fmt::format("Box_{}", SkinNumber(boxID));
}

TreasureButton* TreasureButton::Create(World& world) {
    return BuildFromTemplate<TreasureButton>(world, nullptr, kAddress, {TCStartAlert::kAtlas},
                                             [](TreasureButton& button) { button.Init(); });
}

void TreasureButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    // The lookup repeats on every update until a record turns up; from then on the stored pointer
    // is used.
    if (!_treasureChallengeData) {
        _treasureChallengeData = TreasureChallengeRecord();
    }
    if (!_treasureChallengeData) {
        return;
    }
    // The status is read anew on each update, so picture and time label follow a change the next
    // time this runs.
    const bool limited = _treasureChallengeData->Status() == events::TreasureChallengeData::TreasureStatus::LimitedTime;
    if (Object* normal = GetObject().Find("NormalImage/Picture")) {
        if (auto* image = normal->Get<VTImage>()) {
            image->SetAtlasName(limited ? "MainLayer-MainButton-TreasureChallenge1"
                                        : "MainLayer-MainButton-TreasureChallenge2");
        }
    }
    if (limited) {
        ShowTimeLabel();
    } else {
        HiddenTimeLabel();
    }
    HiddenTitleLabel();
    HiddenReminder();
}

// Gives 0 until UpdateMenuItem has found a record, since nothing else here fills the pointer.
int TreasureButton::GetRemainSeconds() {
    return _treasureChallengeData ? _treasureChallengeData->GetRemainSeconds() : 0;
}

TCMainPlayButton* TCMainPlayButton::Create(World& world) {
    return BuildFromTemplate<TCMainPlayButton>(world, nullptr, kAddress, {TCStartAlert::kAtlas},
                                               [](TCMainPlayButton& button) { button.Init(); });
}

// Runs from Create's callback and again from every OnEnable. The active check keeps a second call
// from stacking another pulse on the same picture.
void TCMainPlayButton::Init() {
    if (!_animation) {
        _animation = Handle<Object>(GetObject().Find("Animation"));
    }
    if (!_animation || _sequence.IsActive()) {
        return;
    }
    // Starting at the low end makes each loop join the next without a jump: 0.98 up to 1.02 and
    // back, 0.65 seconds each way, 1.3 seconds a beat.
    _animation->SetLocalScale2D(glm::vec2(kPulseLow));
    // An endless pulse on real time, owned by the button's picture and ended with it.
    _sequence = Sequence(_animation.Get())
                    .Append(ScaleTo(_animation, kPulseHigh, kPulseSeconds).Ease(Ease::InOutSine))
                    .Append(ScaleTo(_animation, kPulseLow, kPulseSeconds).Ease(Ease::InOutSine))
                    .Loops(-1)
                    .RealTime();
}

void TCMainPlayButton::StopButtonAnimation() {
    if (_sequence.IsActive()) {
        _sequence.Kill();
    }
    // An empty reference makes IsPulsing false and lets the next Init build a fresh pulse; the
    // scale returns to 1 because a killed pulse may stop anywhere between its ends.
    _sequence = {};
    if (_animation) {
        _animation->SetLocalScale2D(glm::vec2(1.0f));
    }
}

void TCMainPlayButton::OnEnable() {
    VTButton::OnEnable();
    Init();
}

void TCMainPlayButton::OnDisable() {
    StopButtonAnimation();
    VTButton::OnDisable();
}

namespace {

const ComponentRegistrar<TCStartAlert> kTCStartAlert("TCStartAlert", [](ComponentFields<TCStartAlert>& f) {
    f.Operation("PlayAction", &TCStartAlert::PlayAction)
        .Operation("CloseButtonAction", &TCStartAlert::CloseButtonAction);
});
const ComponentRegistrar<TCEndAlert> kTCEndAlert("TCEndAlert", [](ComponentFields<TCEndAlert>& f) {
    f.Operation("CloseButtonAction", &TCEndAlert::CloseButtonAction);
});
const ComponentRegistrar<TCHelpAlert> kTCHelpAlert("TCHelpAlert", [](ComponentFields<TCHelpAlert>& f) {
    f.Field("ScaleCurve", &TCHelpAlert::ScaleCurve);
});
const ComponentRegistrar<TCRewardAlert> kTCRewardAlert("TCRewardAlert");
const ComponentRegistrar<TreasureButton> kTreasureButton("TreasureButton");
const ComponentRegistrar<TCMainPlayButton> kTCMainPlayButton("TCMainPlayButton");

}  // namespace
}  // namespace lb
