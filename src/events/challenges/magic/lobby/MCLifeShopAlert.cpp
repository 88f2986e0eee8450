/*
 * Runs the challenge's life shop, where lives come back by waiting, by coins or by watched videos.
 * The three ways meet in FinishRefill(), which raises OnLifeShopAlertDidRefill once and dismisses
 * the alert. Tick() drives the count-down, but CheckFinishRefill() holds the end back while a
 * video plays or the coin shop is open, so the handlers that close those must ask again. The
 * challenge record is fetched in Init() and may be null.
 */
#include "events/challenges/magic/lobby/MCLifeShopAlert.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/ShopOpeners.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/template/ComponentRegistry.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "services/ads/AdData.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

using events::MagicChallengeCfg;

// Cast to TACoinConsume when the spent coins are reported, so a change here alters what analytics
// receives.
constexpr int32_t kCoinConsumeMCRefillLives = 11;
constexpr int32_t kVideoSceneMCLife = 31;
constexpr const char* kCoinPicture = "Webp/MagicChallenge/CoinLifeBg.bytes";
constexpr const char* kVideoPicture = "Webp/MagicChallenge/AdLifeBg.bytes";

// Finds a child by path and returns its component. A null parent, a missing child and a missing
// component all give null, so callers need a single check.
template <class T>
T* FindIn(Object* parent, std::string_view path) {
    Object* child = parent ? parent->Find(path) : nullptr;
    return child ? child->Get<T>() : nullptr;
}

}  // namespace

// The videos watched towards a refill.

void MCLifeProgress::Init() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    for (int i = 1; i <= MagicChallengeCfg::RefillVideos; ++i) {
        // A missing bar still takes its place as an empty handle. Skipping it would shift the
        // later bars against the count in Reload().
        _progressBar.emplace_back(GetObject().Find(fmt::format("Bar{}", i)));
    }
    _progressLabel = Handle<VTText>(FindIn<VTText>(&GetObject(), "ProgressLabel"));
}

// Lights the bars up to the number of videos watched: with progress 2, bars 1 and 2 are on and bar
// 3 is off, since 2 >= 3 fails.
void MCLifeProgress::Reload(int progress) {
    Init();
    if (VTText* label = _progressLabel.Get()) {
        label->SetTextString(fmt::format("{}|{}", progress, MagicChallengeCfg::RefillVideos));
    }
    for (std::size_t i = 0; i < _progressBar.size(); ++i) {
        if (Object* bar = _progressBar[i].Get()) {
            bar->SetActive(progress >= static_cast<int>(i) + 1);
        }
    }
}

// The shop.

MCLifeShopAlert* MCLifeShopAlert::Create(World& world) {
    return BuildAlert<MCLifeShopAlert>(world, kAddress, {kAtlas, MCStartAlert::kAtlas},
                                       [](MCLifeShopAlert& alert) { alert.Init(); });
}

void MCLifeShopAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(MCStartAlert::kAtlas);
    LoadSpriteAtlas("Common/VideoAd.png");
}

// Can run again on the same alert: the nodes are looked up once under _didFind, while the
// pictures, price, video count and timer are set each time.
void MCLifeShopAlert::Init() {
    VideoAdAlert::Init();
    _magicChallengeData = MagicChallengeRecord();
    // Without this reset a reused alert would take itself for finished, and FinishRefill() would
    // return at once.
    _finished = false;
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    if (auto* picture = FindIn<VTRawImageWebp>(container, "CoinLifePanel/Bg")) {
        picture->ReloadWebpTexture(kCoinPicture);
    }
    if (auto* picture = FindIn<VTRawImageWebp>(container, "AdLifePanel/Bg")) {
        picture->ReloadWebpTexture(kVideoPicture);
    }
    if (!_didFind) {
        _didFind = true;
        Object& self = GetObject();
        if (auto* top = FindIn<BaseUIPanel>(&self, "TopUI")) {
            top->Init();
            if (VTDeviceUtil::IsPadResolution()) {
                top->GetObject().SetLocalScale2D(glm::vec2(kPadRoleScale));
            }
            _topUIPanel = Handle<BaseUIPanel>(top);
            _coinPanel = Handle<CoinPanel>(FindIn<CoinPanel>(&top->GetObject(), "CoinPanel"));
        }
        _roleNode = Handle<AlertRole>(FindIn<AlertRole>(&self, "RoleNode"));
        _videoButton = Handle<AlertVideoButton>(FindIn<AlertVideoButton>(container, "AdLifePanel/Button"));
        _timerLabel = Handle<VTText>(FindIn<VTText>(container, "TimerLabel"));
        _lifeProgress = Handle<MCLifeProgress>(FindIn<MCLifeProgress>(container, "AdLifePanel/Progress"));
        if (MCLifeProgress* progress = _lifeProgress.Get()) {
            progress->Init();
        }
    }
    const int price = _magicChallengeData && _magicChallengeData->GetMagicChallengeCfg()
                          ? _magicChallengeData->GetMagicChallengeCfg()->RefillCoins
                          : 0;
    if (auto* coin = FindIn<VTText>(container, "CoinLifePanel/Button/Coin")) {
        // A price in coins: the coin sign, never the dollar sign of a real-money price.
        coin->SetTextString(CoinsText(price));
    }
    if (CoinPanel* coins = _coinPanel.Get()) {
        coins->Init();
    }
    if (MCLifeProgress* progress = _lifeProgress.Get()) {
        progress->Reload(_magicChallengeData ? _magicChallengeData->RefillVideoCount() : 0);
    }
    UpdateVideoButton(true);
    if (VTText* timer = _timerLabel.Get()) {
        timer->SetTextString("");
    }
    if (_magicChallengeData) {
        // The lives are brought up to date before they are read, so that a refill already due does
        // not start a count-down.
        _magicChallengeData->UpdateLives();
        if (_magicChallengeData->CurrentLife() < 1) {
            Tick();
        }
    }
    FitResolution();
}

// Shrinks the alert on windows narrower than kFitWidth and never enlarges it. A width of 1600
// gives 1600 / 1880 = 0.851, rounded to 0.85, and puts the role at x -603.5. On a pad the role
// does not go below kPadRoleScale: at width 1410 the container gets 0.75 but the role 0.8.
void MCLifeShopAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Two decimals, a half to the even neighbour.
    _fitScale = width < kFitWidth ? std::nearbyint(width / kFitWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    if (AlertRole* role = _roleNode.Get()) {
        role->SetPositionX(_fitScale * kRoleX);
        const float pad = VTDeviceUtil::IsPadResolution() ? kPadRoleScale : 0.0f;
        role->SetScale(1.0f, std::max(_fitScale, pad));
        role->Init();
    }
}

void MCLifeShopAlert::PlayShowAnimation(AlertAnimation animation) {
    VideoAdAlert::PlayShowAnimation(animation);
    if (AlertRole* role = _roleNode.Get()) {
        role->ShowInAlert();
    }
    if (BaseUIPanel* top = _topUIPanel.Get()) {
        top->ShowUI(true, 0.0f);
    }
}

void MCLifeShopAlert::PlayDismissAnimation(AlertAnimation animation) {
    VideoAdAlert::PlayDismissAnimation(animation);
    if (AlertRole* role = _roleNode.Get()) {
        role->DismissInAlert();
    }
    if (BaseUIPanel* top = _topUIPanel.Get()) {
        top->HiddenUI(true, 0.0f);
    }
}

int MCLifeShopAlert::GetRefillLifeTime() {
    return _magicChallengeData ? _magicChallengeData->GetLifeRefillSeconds() : 0;
}

// Once a second of real time while the alert lives; it ends with the alert.
void MCLifeShopAlert::Tick() {
    // The time left is asked of the record at each tick and not counted down here, so a late tick
    // cannot make the label drift.
    const int seconds = GetRefillLifeTime();
    if (VTText* timer = _timerLabel.Get()) {
        timer->SetTextString(CommonUtil::TimeFormatting(seconds, true));
    }
    // No new tick is set once the time is up. If CheckFinishRefill() declines at that moment, the
    // end depends on the video handlers or the coin shop's closing callback calling it again.
    if (seconds <= 0) {
        CheckFinishRefill();
        return;
    }
    _countDown = GetWorld().Timers().After(
        this, 1.0f, [this] { Tick(); }, Clock::Real);
}

// Ends the shop only when the wait is over and nothing lies on top of it. Dismissing during a
// video would take the alert away before the video's reward is claimed.
void MCLifeShopAlert::CheckFinishRefill() {
    if (GetRefillLifeTime() < 1 && !VideoPlaying() && !_showingCoinShop) {
        FinishRefill();
    }
}

void MCLifeShopAlert::FinishRefill() {
    if (_finished) {
        return;
    }
    // Set before the event is raised, so that a listener leading back here does not raise it
    // twice.
    _finished = true;
    _countDown.Stop();
    // A listener may destroy this alert. The handle then turns empty, and DismissAlert() is not
    // called on a dead object.
    Handle<MCLifeShopAlert> self(this);
    OnLifeShopAlertDidRefill.Raise();
    if (self) {
        DismissAlert();
    }
}

bool MCLifeShopAlert::BuyLivesWithCoins(UserData& user, events::MagicChallengeData& record) {
    const auto* cfg = record.GetMagicChallengeCfg();
    const int coins = cfg ? cfg->RefillCoins : 0;
    if (!user.CoinData()->Use(coins, true)) {
        return false;
    }
    // The coins and the lives are kept in two files: the charge is saved under the name of this empty spell,
    // which the challenge's record finds at its next look at the lives should a crash come before its own write.
    if (user.PayData()) {
        user.PayData()->AddPaidClaim(record.RefillClaim());
    }
    DataManager::SaveUserData();
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeMCRefillLives), coins));
    // Comes after the save on purpose: a crash in between leaves a paid claim on disk, whereas the
    // reverse order could give lives for coins still recorded as unspent.
    record.Refill();
    return true;
}

// Counts first and compares after, so the video just watched is included. If the record then
// stands at 2 of 3 the result is false; at 3 the lives are refilled.
bool MCLifeShopAlert::WatchedVideoForLives(events::MagicChallengeData& record) {
    record.DidWatchVideo();
    if (record.RefillVideoCount() < MagicChallengeCfg::RefillVideos) {
        return false;
    }
    record.VideoRefill();
    return true;
}

// Tries the coins first and opens the coin shop only when they fall short. Buying coins there does
// not buy the lives: the player comes back to this alert and has to press again.
void MCLifeShopAlert::RefillAction() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!IsEnabled() || !user || !_magicChallengeData || _showingCoinShop || _finished) {
        return;
    }
    // The lives may have come back meanwhile (the timer ran out behind a video): nothing is charged for them.
    if (!_magicChallengeData->IsEmptyLives()) {
        FinishRefill();
        return;
    }
    if (BuyLivesWithCoins(*user, *_magicChallengeData)) {
        if (CoinPanel* panel = _coinPanel.Get()) {
            panel->UpdatedCoinsImmediately();
        }
        FinishRefill();
        return;
    }
    // The coin shop lies over this alert, so its ad listener is taken off for that time. Both ways
    // out, the closing callback and a shop that fails to open, must put it back and clear
    // _showingCoinShop, or the finish check would stay blocked.
    RemoveAdListener();
    _showingCoinShop = true;
    CoinShopAlert* shop = shop_openers::OpenCoinShop(*this, TAPayScene::MCLifeStore, nullptr, false, [this] {
        _showingCoinShop = false;
        _coinShop = {};
        if (CoinPanel* panel = _coinPanel.Get()) {
            panel->UpdatedCoinsImmediately();
        }
        // An alert already on its way out must not listen for ads again or start a second finish.
        if (!IsDismissing()) {
            AddAdListener();
            if (_videoButton && _videoButton->GetObject().ActiveSelf()) {
                UpdateVideoButton(true);
            }
            // The count-down may have run out under the coin shop, where CheckFinishRefill() had
            // to decline.
            CheckFinishRefill();
        }
    });
    if (!shop) {
        _showingCoinShop = false;
        AddAdListener();
        return;
    }
    _coinShop = Handle<CoinShopAlert>(shop);
}

void MCLifeShopAlert::VideoAction() {
    if (!IsEnabled() || VideoPlaying() || _finished) {
        return;
    }
    ShowVideoAd();
}

// Books the video twice: in the user's ad data, which is saved and reported, and in the
// challenge's record, which counts towards the refill. The first is skipped when the ad data is
// missing, yet the video still counts for the lives.
void MCLifeShopAlert::ClaimVideoAdReward() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && user->AdData() && user->AdData()->MCLifeVideoAdData()) {
        const auto& record = user->AdData()->MCLifeVideoAdData();
        record->DidWatchCompleted();
        DataManager::SaveUserData();
        TAManager::VideoAdCompleted(
            TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneMCLife), record->WatchedCount()));
    }
    if (!_magicChallengeData) {
        return;
    }
    const bool refilled = WatchedVideoForLives(*_magicChallengeData);
    if (MCLifeProgress* progress = _lifeProgress.Get()) {
        progress->Reload(_magicChallengeData->RefillVideoCount());
    }
    // Both branches call FinishRefill() directly, because CheckFinishRefill() would refuse for as
    // long as VideoPlaying() is true. The second covers a wait that ended during a video that was
    // not the last one needed.
    if (refilled) {
        FinishRefill();
    } else if (_magicChallengeData->GetLifeRefillSeconds() <= 0) {
        FinishRefill();
    }
}

void MCLifeShopAlert::OnVideoClosed() {
    VideoAdAlert::OnVideoClosed();
    // The timer may have run out while the video played, and the video may have been given up.
    if (!VideoPlaying()) {
        CheckFinishRefill();
    }
}

// A failed show pays nothing, but the wait may have ended meanwhile, with no tick left to notice
// it.
void MCLifeShopAlert::OnVideoShowFailed() {
    VideoAdAlert::OnVideoShowFailed();
    CheckFinishRefill();
}

void MCLifeShopAlert::UpdateVideoButton(bool autoCacheVideo) {
    RefreshVideoButton(_videoButton.Get(), autoCacheVideo);
}

namespace {

const ComponentRegistrar<MCLifeProgress> kMCLifeProgress("MCLifeProgress");
// Binds the operation names to the methods that the refill, video and close controls trigger.
const ComponentRegistrar<MCLifeShopAlert> kMCLifeShopAlert("MCLifeShopAlert", [](ComponentFields<MCLifeShopAlert>& f) {
    f.Operation("RefillAction", &MCLifeShopAlert::RefillAction)
        .Operation("VideoAction", &MCLifeShopAlert::VideoAction)
        .Operation("CloseButtonAction", &MCLifeShopAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb
