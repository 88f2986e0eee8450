#include "puzzle/level/alerts/GameStartAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/BoosterVideoButton.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/VideoAdData.h"

namespace lb {

namespace {

constexpr int32_t kVideoSceneFreeBooster = 2;
constexpr const char* kVideoButton = "Container/VideoButton";

VideoAdData* BoosterVideoRecord(const GameData* gameData) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    return ads && gameData ? ads->GetBoosterVideoAdData(gameData->LevelType()) : nullptr;
}

}  // namespace

bool GameStartAlert::OfferBoosterVideo(const GameData* gameData) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    VideoAdData* record = BoosterVideoRecord(gameData);
    AdManager* manager = AdManager::Instance();
    if (!ads || !record || !manager || !ads->IsVideoAdsActive() || !record->CanWatchVideoAd()) {
        return false;
    }
    if (manager->IsVideoCached(true)) {
        return true;
    }
    manager->PrepareVideo();
    return false;
}

GameStartAlert* GameStartAlert::Create(std::shared_ptr<GameData> gameData) {
    const bool video = OfferBoosterVideo(gameData.get());
    return Create(std::move(gameData), video);
}

GameStartAlert* GameStartAlert::Create(std::shared_ptr<GameData> gameData, bool showVideoAds) {
    if (!gameData) {
        return nullptr;
    }
    GameStartAlert* alert = Build<GameStartAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = std::move(gameData);
    alert->_showVideoAds = showVideoAds && BoosterVideoRecord(alert->_gameData.get()) != nullptr;
    alert->Reload();
    return alert;
}

void GameStartAlert::LoadResources() {
    LevelAlert::LoadResources();
    // The goal icons live with the board's pieces, which the lobby and the rooms do not hold.
    LoadSpriteAtlas(ElementRes::kAtlas);
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
}

void GameStartAlert::Reload() {
    SetTitle(_gameData->Level ? level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                                     LocalizedFileTag::Common)
                              : level_ui::Text("Common.Play", LocalizedFileTag::Common));
    SetLabel("Container/BoosterTitle", level_ui::Text("GameStart.selectBoosters"));
    SetLabel("Container/PlayButton/ButtonTitle", level_ui::Text("Common.Play", LocalizedFileTag::Common));
    level_ui::SetActive(GetObject(), "Container/Note", false);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(GetObject(), "Container/GoalsPanel")) {
        goals->Init(_gameData->Goal.get());
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    _boosterButtons.clear();
    Object* boosters = GetObject().Find("Container/Boosters");
    for (std::size_t i = 0; boosters && i < boosters->ChildCount(); ++i) {
        auto* button = boosters->Child(i).Get<BoosterButton>();
        if (!button) {
            continue;
        }
        _boosterButtons[button->Type()] = Handle<BoosterButton>(button);
        button->Init();
        const bool guide = user && user->IsBoosterGuide(button->Type(), _gameData.get());
        const bool locked = user && user->IsBoosterLocked(button->Type(), _gameData.get());
        button->UpdatedBooster(guide, locked);
        if ((guide || button->IsUnlimited()) && !locked) {
            button->SelectedBooster();
        }
        Handle<BoosterButton> handle(button);
        button->OnClickedEvent.Add(this, [this, handle] { BoosterButtonAction(handle.Get()); });
    }
    // With the video on offer, play moves aside for its button.
    if (Object* play = GetObject().Find("Container/PlayButton")) {
        play->SetAnchoredPosition({_showVideoAds ? kPlayBesideVideoX : 0.0f, play->AnchoredPosition().y});
    }
    auto* video = level_ui::Find<BoosterVideoButton>(GetObject(), kVideoButton);
    if (video) {
        video->GetObject().SetActive(_showVideoAds);
        if (_showVideoAds) {
            video->Init();
        } else {
            video->StopBoosterSequence();
        }
    }
    if (_showVideoAds) {
        UpdateVideoButton(true);
    }
}

void GameStartAlert::UpdateVideoButton(bool autoCacheVideo) {
    auto* button = level_ui::Find<BoosterVideoButton>(GetObject(), kVideoButton);
    if (!_showVideoAds || !button || _videoReward) {
        return;
    }
    RefreshVideoButton(button, autoCacheVideo);
}

bool GameStartAlert::HasLives() const {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return !user || user->LivesData()->CanStartLevel();
}

void GameStartAlert::VideoAction() {
    if (!IsEnabled() || !_showVideoAds || VideoPlaying() || _videoReward) {
        return;
    }
    level_ui::SetActive(GetObject(), "Container/Note", false);
    if (!HasLives()) {
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    ShowVideoAd();
}

void GameStartAlert::ClaimVideoAdReward() {
    if (!_showVideoAds || _videoReward || !_gameData) {
        EnableMenuForVideoAd();
        return;
    }
    if (VideoAdData* record = BoosterVideoRecord(_gameData.get())) {
        record->DidWatchCompleted();
        DataManager::SaveUserData();
        if (VideoAdReporter* reporter = VideoAdReporter::Instance()) {
            reporter->VideoAdCompleted(kVideoSceneFreeBooster, record->WatchedCount(), _gameData->LevelType());
        }
    }
    const auto& cycle = BoosterVideoButton::kCycle;
    const BoosterType won = cycle[static_cast<std::size_t>(VTRandom::RandomIntBetween(0, cycle.size() - 1))];
    ShowVideoReward(won);
}

void GameStartAlert::ShowVideoReward(BoosterType type) {
    // The popup takes no input from here on: the level starts by itself when the booster has been shown.
    SetEnabled(false);
    if (auto* button = level_ui::Find<BoosterVideoButton>(GetObject(), kVideoButton)) {
        button->StopBoosterSequence();
    }
    Object* overlay = level_ui::Build(kVideoReward, &GetObject());
    if (overlay) {
        _videoReward = Handle<Object>(overlay);
        overlay->SetAsLastSibling();
        if (Object* shade = overlay->Find("Shadow")) {
            Handle<Object> h(shade);
            Sequence(this)
                .Append(FadeTo(h, 0.0f, 0.0f))
                .Append(FadeTo(h, kRewardShadeOpacity, kRewardShadeSeconds))
                .RealTime();
        }
        if (auto* icon = level_ui::Find<VTImage>(*overlay, "Reward/Icon")) {
            const glm::vec2 size = icon->GetObject().SizeDelta();
            icon->SetAtlasName(BoosterVideoButton::kIconPrefix + std::to_string(static_cast<int>(type)));
            icon->GetObject().SetSizeDelta(size);
        }
        SetLabel(std::string(overlay->Name()) + "/Title/Label", level_ui::Text("GameStart.freeBoosterTitle"));
        for (const char* part : {"Title", "Reward"}) {
            if (Object* o = overlay->Find(part)) {
                Handle<Object> h(o);
                o->SetLocalScale2D(glm::vec2(0.3f));
                ScaleTo(h, 1.0f, 0.4f).Ease(Ease::OutBack).RealTime();
            }
        }
        if (Object* rays = overlay->Find("Reward/Rays")) {
            RotateTo(Handle<Object>(rays), 360.0f, 6.0f, RotateMode::Relative).Loops(-1).RealTime();
        }
    } else {
        _videoReward = Handle<Object>(&GetObject());  // no picture: the level still starts on time
    }
    World& world = GetWorld();
    world.Timers().After(
        this, kRewardSoundSeconds, [] { SoundManager::PlayEffect(SoundEffect::UnlockedRoom); }, Clock::Real);
    world.Timers().After(
        this, kRewardSeconds,
        [this, type] {
            if (!TakeChoice(true)) {
                return;
            }
            _gameData->PreBoosters().push_back(MakePreBooster(type, false, false, true));
            DidPlay();
        },
        Clock::Real);
}

void GameStartAlert::EnableMenuForVideoAd() {
    // The video's close must not hand the controls back while the won booster is on show.
    if (_videoReward) {
        return;
    }
    LevelAlert::EnableMenuForVideoAd();
}

bool GameStartAlert::OnKeyBackClicked() {
    return VideoPlaying() || VideoDidCompleted() || _videoReward ? true : LevelAlert::OnKeyBackClicked();
}

void GameStartAlert::OnAlertClickedOutside() {
    if (VideoPlaying() || VideoDidCompleted() || _videoReward) {
        return;
    }
    LevelAlert::OnAlertClickedOutside();
}

BoosterButton* GameStartAlert::GetBoosterButton(BoosterType type) const {
    auto found = _boosterButtons.find(type);
    return found == _boosterButtons.end() ? nullptr : found->second.Get();
}

void GameStartAlert::BoosterButtonAction(BoosterButton* button) {
    if (!button || !IsEnabled()) {
        return;
    }
    level_ui::SetActive(GetObject(), "Container/Note", false);
    if (button->IsLocked()) {
        const BoosterCfg* cfg = button->GetBooster() ? button->GetBooster()->GetBoosterCfg() : nullptr;
        ShowNote(level_ui::TextFormat("GameScene.boosterLocked", std::to_string(cfg ? cfg->UnlockLevelID : 0)));
        return;
    }
    const bool free = button->IsGuide() || button->IsUnlimited();
    if (button->IsBoosterSelected()) {
        if (!free) {
            button->UnselectedBooster();
        }
        return;
    }
    if (free || (button->GetBooster() && button->GetBooster()->Count() > 0)) {
        button->SelectedBooster();
        return;
    }
    BuyBoosterAlert* buy = BuyBoosterAlert::Create(button->Type(), _gameData);
    if (!buy) {
        return;
    }
    Handle<BoosterButton> handle(button);
    buy->OnAlertDidDismiss.Add(this, [this, handle](VTAlertBase* dismissed) {
        if (auto* done = dynamic_cast<BuyBoosterAlert*>(dismissed)) {
            _gameData->AddUsedCoins(done->UsedCoins());
        }
        // Bought boosters are not chosen by themselves; the button shows the new stock.
        if (BoosterButton* b = handle.Get()) {
            b->Refresh();
        }
    });
    PushAlert(buy);
}

void GameStartAlert::ShowNote(const std::string& text) {
    if (Object* note = GetObject().Find("Container/Note")) {
        SetLabel("Container/Note", text);
        note->SetActive(true);
        note->SetLocalScale2D(glm::vec2(0.6f));
        ScaleTo(*note, 1.0f, 0.25f).Ease(Ease::OutBack).RealTime();
    }
}

void GameStartAlert::CheckUsePreBooster() {
    for (auto& [type, button] : _boosterButtons) {
        if (button && button->IsBoosterSelected()) {
            _gameData->PreBoosters().push_back(MakePreBooster(type, button->IsGuide(), button->IsUnlimited()));
        }
    }
}

void GameStartAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    if (!HasLives()) {
        // The player gets lives in the shop and presses play again.
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    if (TakeChoice()) {
        DidPlay();
    }
}

void GameStartAlert::DidPlay() {
    CheckUsePreBooster();
    SetEnabled(false);
    if (auto* button = level_ui::Find<BoosterVideoButton>(GetObject(), kVideoButton)) {
        button->StopBoosterSequence();
    }
    if (!OnGameStartAlertDidPlay.IsEmpty()) {
        OnGameStartAlertDidPlay.Raise(_gameData);
    } else {
        LevelLauncher::ReplaceGameScene(_gameData);
    }
}

void GameStartAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    if (_videoReward && _videoReward.Get() != &GetObject()) {
        _videoReward->Destroy();
    }
    _videoReward = {};
    OnGameStartAlertDidPlay.Clear();
}

const ComponentRegistrar<GameStartAlert> kGameStartAlert("GameStartAlert", [](ComponentFields<GameStartAlert>& f) {
    f.Field("type", &GameStartAlert::SetType)
        .Operation("PlayAction", &GameStartAlert::PlayAction)
        .Operation("VideoAction", &GameStartAlert::VideoAction)
        .Operation("CloseButtonAction", &GameStartAlert::CloseButtonAction);
});

}  // namespace lb
