/*
 * Runs the popup that starts a level: it fills the sheet from the game data, lets the player
 * choose boosters, and hands the same game data on with the choices added. A factory builds the
 * template and calls Setup once; after that, control comes from taps, from the end of a video and
 * from real-time timers. Play and the won booster both pass through TakeChoice and end in DidPlay.
 * Two handles double as state: while _videoReward is set the won booster is on show, and while
 * _guideLayer is set a lesson is running, and the input handlers test both before acting.
 */
#include "puzzle/level/alerts/GameStartAlert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DoubleRewardData.h"
#include "economy/LivesData.h"
#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/BoosterVideoButton.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/alerts/LevelTag.h"
#include "puzzle/level/guide/GuideLayer.h"
#include "puzzle/level/guide/GuideWidgets.h"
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

// How far the first-try ribbon's folded tails reach in from each end (they keep their width as it stretches),
// and the room kept inside its flat band at each end and between its parts.
constexpr float kRibbonTail = 86.0f;
constexpr float kRibbonBodyInset = 18.0f;
constexpr float kRibbonGap = 8.0f;
// The locked tip keeps this far inside the sheet's cream panel.
constexpr float kLockedTipMargin = 40.0f;

void PlaceX(Object& object, float x) {
    object.SetAnchoredPosition({x, object.AnchoredPosition().y});
}

// Caption, tulip and count as one group, centred on the ribbon and kept inside its flat body: the caption's box
// takes what the tulip and the count leave, so best fit shrinks a long one, and a caption still too wide at its
// smallest size shrinks the whole group. Right to left, the caption leads from the right.
void LayoutFirstTryRibbon(Object& ribbon) {
    // The parts are read first and nothing is moved unless the icon and both texts are there, so a
    // template without one keeps its own layout.
    Object* caption = ribbon.Find("Caption");
    Object* icon = ribbon.Find("Icon");
    Object* count = ribbon.Find("Count");
    VTText* captionText = caption ? caption->Get<VTText>() : nullptr;
    VTText* countText = count ? count->Get<VTText>() : nullptr;
    if (!captionText || !icon || !countText) {
        return;
    }
    // Each end loses 86 + 18 = 104, so a ribbon 600 wide has a body of 392.
    const float body = ribbon.Size().x - 2.0f * (kRibbonTail + kRibbonBodyInset);
    const float wi = icon->Size().x;
    // The count is measured by its text but never wider than its box, so a short "+5" leaves more
    // room to the caption.
    const float wn = std::min(countText->Text().PreferredSize().x, count->Size().x);
    // With a body of 392, a tulip of 60 and a count of 50, the caption gets 392 - 60 - 50 - 16 =
    // 266.
    const float room = std::max(0.0f, body - wi - wn - 2.0f * kRibbonGap);
    caption->SetSizeDelta({room, caption->SizeDelta().y});
    // Measured only after the box has its new width, since best fit depends on the room the text
    // is given.
    const float wc = captionText->Text().PreferredSize().x;
    // At its smallest size the caption may want more than the room: its box grows to hold it.
    const float box = std::max(room, std::ceil(wc));
    caption->SetSizeDelta({box, caption->SizeDelta().y});
    // The sum takes the text's width, not the box's, so unused box space does not push the group
    // off centre. A caption of 300 in the example gives 426, and all parts shrink by 392 / 426,
    // about 0.92.
    float total = wc + wi + wn + 2.0f * kRibbonGap;
    const float a = total > body ? body / total : 1.0f;
    total *= a;
    const bool rtl = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    const float m = rtl ? -1.0f : 1.0f;
    // The caption's box ends where its text ends, on the tulip's side.
    captionText->Text().SetAnchor(rtl ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
    countText->Text().SetAnchor(rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    for (Object* part : {caption, icon, count}) {
        part->SetLocalScale2D(glm::vec2(a));
    }
    // Positions are worked out left to right and mirrored by m. With a caption text of 200 in its
    // box of 266 the total is 326 and left is -163; the caption's centre is -163 + 200 - 133 =
    // -96, its box ends at 37, and the tulip, centred at 75, starts at 45, one gap further on.
    const float left = -total / 2.0f;
    PlaceX(*caption, m * (left + a * (wc - box / 2.0f)));
    PlaceX(*icon, m * (left + a * (wc + kRibbonGap + wi / 2.0f)));
    // Uses the full box rather than the measured width, because the text is anchored to the box's
    // inner edge and must start right after the gap.
    PlaceX(*count, m * (left + a * (wc + wi + 2.0f * kRibbonGap + count->Size().x / 2.0f)));
}

// Gives null when the data manager, user, ad data or game data is absent, so callers need a single
// check.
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
    // A video that is not ready is requested, but the answer is still no: this opening goes
    // without the button, and a later one can offer it once the video is cached.
    if (manager->IsVideoCached(true)) {
        return true;
    }
    manager->PrepareVideo();
    return false;
}

GameStartAlert* GameStartAlert::Create(std::shared_ptr<GameData> gameData) {
    // Must be asked before the move on the next line empties gameData.
    const bool video = OfferBoosterVideo(gameData.get());
    return Create(std::move(gameData), video);
}

GameStartAlert* GameStartAlert::Create(std::shared_ptr<GameData> gameData, bool showVideoAds) {
    if (!gameData) {
        return nullptr;
    }
    GameStartAlert* alert = Build<GameStartAlert>(TemplateFor(kLooks, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->Setup(std::move(gameData), showVideoAds);
    return alert;
}

GameStartAlert* GameStartAlert::CreateAt(std::string_view address, std::shared_ptr<GameData> gameData,
                                         bool showVideoAds) {
    if (!gameData) {
        return nullptr;
    }
    GameStartAlert* alert = Build<GameStartAlert>(std::string(address));
    if (!alert) {
        return nullptr;
    }
    alert->Setup(std::move(gameData), showVideoAds);
    return alert;
}

// The factories have already refused null game data, and the steps below use it unchecked. Several
// of them are virtual, so a derived popup must have its own handles ready before calling this.
// FitResolution comes last, when the content it fits is in place.
void GameStartAlert::Setup(std::shared_ptr<GameData> gameData, bool showVideoAds) {
    _gameData = std::move(gameData);
    // A caller's true is not enough: without a record there would be nothing to count the watched
    // video on.
    _showVideoAds = showVideoAds && BoosterVideoRecord(_gameData.get()) != nullptr;
    Reload();
    CheckLevelTag();
    InitStickerEventContent();
    InitFirstTryContent();
    AttachFeaturePanels(PanelKind(), _gameData.get());
    InitVariantContent();
    FitResolution();
}

// Multiplies the collection reward by the level's kind and by a running double period. A super
// hard level gives 3, or 6 when doubled; a plain one gives 1, which hides the tag, or 2 when
// doubled. One-shot levels give 5 whatever their difficulty.
void GameStartAlert::CheckLevelTag() {
    int multiply = 1;
    if (_gameData->LevelType() == LevelType::OneShot) {
        multiply = 5;
    } else if (_gameData->Level) {
        switch (_gameData->Level->LevelDifficulty) {
            case LevelDifficulty::SuperHard:
                multiply = 3;
                break;
            case LevelDifficulty::Hard:
                multiply = 2;
                break;
            default:
                break;
        }
    }
    // A collection type of 0 means there is nothing to multiply, so the tag is hidden even on a
    // hard level.
    if (_gameData->CollectionType != 0) {
        if (_gameData->CollectionDouble) {
            multiply *= 2;
        }
        if (multiply > 1) {
            ShowLevelTag(_gameData->CollectionType, multiply);
            return;
        }
    }
    HideLevelTag();
}

void GameStartAlert::InitFirstTryContent() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // A missing user does not rule out the first-try look; only a user whose broken room is still
    // locked does.
    _isFirstTry = _gameData->LevelType() == LevelType::Main && _gameData->IsFirstTry && _gameData->Goal &&
                  !_gameData->Goal->IsBonusLevel() && (!user || user->IsBrokenRoomUnlocked());
    // Both states are written out for each node, so a popup set up again for a repeated try loses
    // the ribbon and gets its usual goals panel back.
    level_ui::SetActive(GetObject(), kFirstTryBadge, _isFirstTry);
    level_ui::SetActive(GetObject(), "Container/FirstTryGoalSet", _isFirstTry);
    level_ui::SetActive(GetObject(), "Container/GoalsPanel", !_isFirstTry);
    if (_isFirstTry) {
        if (auto* goals = level_ui::Find<LevelGoalsNode>(GetObject(), "Container/FirstTryGoalSet/GoalsPanel")) {
            goals->Init(_gameData->Goal.get());
        }
        SetLabel("Container/FirstTryGoalSet/Tulips/Caption", level_ui::Text("GameStart.firstTry"));
        SetLabel("Container/FirstTryGoalSet/Tulips/Count", "+" + std::to_string(_gameData->GetLevelTulips()));
        // Laid out after both labels are set, because the layout measures their texts.
        if (Object* ribbon = GetObject().Find("Container/FirstTryGoalSet/Tulips")) {
            LayoutFirstTryRibbon(*ribbon);
        }
    }
    if (Object* boosters = GetObject().Find("Container/Boosters")) {
        boosters->SetAnchoredPosition({boosters->AnchoredPosition().x, _isFirstTry ? kFirstTryBoostersY : kBoostersY});
    }
    if (Object* title = GetObject().Find("Container/BoosterTitle")) {
        title->SetAnchoredPosition(
            {title->AnchoredPosition().x, _isFirstTry ? kFirstTryBoosterTitleY : kBoosterTitleY});
    }
}

void GameStartAlert::PlayShowAnimation(AlertAnimation animation) {
    LevelEntryAlert::PlayShowAnimation(animation);
    Object* badge = _isFirstTry ? GetObject().Find(kFirstTryBadge) : nullptr;
    if (!badge) {
        return;
    }
    // The badge pops in with the sheet and stamps itself down as the sheet settles.
    Handle<Object> h(badge);
    // A tween left from an earlier showing would go on changing the scale set below.
    KillTweens(badge);
    badge->SetLocalScale2D(glm::vec2(0.0f));
    // The first leg is shorter than the sheet's entrance by kBadgeShotLead, so the stamp begins
    // that long before the sheet is due to settle.
    Sequence(badge)
        .Append(ScaleTo(h, 1.0f, ShowActionDuration - kBadgeShotLead).Ease(Ease::OutBack))
        .Append(ScaleTo(h, kBadgeShotScale, kBadgeShotSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(h, 1.0f, kBadgeShotSeconds).Ease(Ease::InSine))
        .RealTime();
}

void GameStartAlert::PlayDismissAnimation(AlertAnimation animation) {
    LevelEntryAlert::PlayDismissAnimation(animation);
    // The badge is faded by itself alongside the inherited animation, after any unfinished stamp
    // has been stopped.
    if (Object* badge = _isFirstTry ? GetObject().Find(kFirstTryBadge) : nullptr) {
        KillTweens(badge);
        FadeTo(Handle<Object>(badge), 0.0f, DismissActionDuration).RealTime();
    }
}

std::string GameStartAlert::PlayButtonTitle() const {
    return level_ui::Text("Common.Play", LocalizedFileTag::Common);
}

void GameStartAlert::LoadResources() {
    LevelEntryAlert::LoadResources();
    // The goal icons live with the board's pieces, which the lobby and the rooms do not hold.
    LoadSpriteAtlas(ElementRes::kAtlas);
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
    LoadSpriteAtlas(GuideLayer::kAtlas);  // the booster lesson's text box
}

// Fills the title, goals, booster buttons and the play and video buttons from _gameData. The level
// may be missing, in which case the title falls back to the word for play. PlayButtonPath and
// PlayButtonTitle are virtual, so the fail popup's retry button goes through the same code.
void GameStartAlert::Reload() {
    if (!_gameData->Level) {
        SetTitle(level_ui::Text("Common.Play", LocalizedFileTag::Common));
    } else if (_gameData->LevelType() == LevelType::TreasureChallenge) {
        SetTitle(
            level_ui::TextFormat("RazodavavIzevaze.levelTitle", std::to_string(_gameData->Level->DisplayLevelID())));
    } else {
        SetTitle(level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                      LocalizedFileTag::Common));
    }
    SetLabel("Container/BoosterTitle", level_ui::Text("GameStart.selectBoosters"));
    SetLabel(std::string(PlayButtonPath()) + "/ButtonTitle", PlayButtonTitle());
    DismissLockedTip(true);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(GetObject(), "Container/GoalsPanel")) {
        goals->Init(_gameData->Goal.get());
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    _boosterButtons.clear();
    Object* boosters = GetObject().Find("Container/Boosters");
    // The buttons are found by walking the container's children, so the template decides which
    // boosters are offered; a child that is not a BoosterButton is skipped.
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
        // Taught and unlimited boosters start out chosen, and BoosterButtonAction will not
        // unselect them. A locked one stays unchosen even then.
        if ((guide || button->IsUnlimited()) && !locked) {
            button->SelectedBooster();
        }
        // The handler keeps a handle instead of the raw pointer; if the button is gone by the time
        // of a tap, BoosterButtonAction receives null and returns.
        Handle<BoosterButton> handle(button);
        button->OnClickedEvent.Add(this, [this, handle] { BoosterButtonAction(handle.Get()); });
    }
    // With the video on offer, play moves aside for its button.
    if (Object* play = GetObject().Find(PlayButtonPath())) {
        // The centred place is written as well, so play returns to the middle when there is no
        // video.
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
    // Once a booster is won the button stays as it is, since refreshing it could offer a second
    // video.
    if (!_showVideoAds || !button || _videoReward) {
        return;
    }
    RefreshVideoButton(button, autoCacheVideo);
}

void GameStartAlert::VideoAction() {
    if (!IsEnabled() || !_showVideoAds || VideoPlaying() || _videoReward) {
        return;
    }
    DismissLockedTip();
    HideLevelTagBubble();
    // Lives are checked before the video, not after it: the won booster starts the level by
    // itself, and that path does not check lives again.
    if (PlaysOnMainLives() && !HasLives()) {
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    ShowVideoAd();
}

// Called with the reward due. The record is advanced and saved before the prize is shown, so
// closing the game during the show does not give the view back.
void GameStartAlert::ClaimVideoAdReward() {
    // With a booster already won, or no video on offer, no second prize is given; the controls are
    // handed back instead, which EnableMenuForVideoAd still refuses while a prize is on show.
    if (!_showVideoAds || _videoReward || !_gameData) {
        EnableMenuForVideoAd();
        return;
    }
    if (VideoAdData* record = BoosterVideoRecord(_gameData.get())) {
        record->DidWatchCompleted();
        DataManager::SaveUserData();
        // Reported after DidWatchCompleted, so the count sent includes this video.
        if (VideoAdReporter* reporter = VideoAdReporter::Instance()) {
            reporter->VideoAdCompleted(kVideoSceneFreeBooster, record->WatchedCount(), _gameData->LevelType());
        }
    }
    const auto& cycle = BoosterVideoButton::kCycle;
    const BoosterType won = cycle[static_cast<std::size_t>(VTRandom::RandomIntBetween(0, cycle.size() - 1))];
    ShowVideoReward(won);
}

// Shows the won booster over the popup, then starts the level after kRewardSeconds. Setting
// _videoReward is what blocks a second video, the back key and taps outside in the meantime, so it
// is set whether or not the overlay could be built.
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
            // The zero-length fade makes the shade transparent before the visible fade starts.
            Sequence(this)
                .Append(FadeTo(h, 0.0f, 0.0f))
                .Append(FadeTo(h, kRewardShadeOpacity, kRewardShadeSeconds))
                .RealTime();
        }
        if (auto* icon = level_ui::Find<VTImage>(*overlay, "Reward/Icon")) {
            // The size is kept and put back after the picture changes, so the icon stays in the
            // box its template gives it.
            const glm::vec2 size = icon->GetObject().SizeDelta();
            icon->SetAtlasName(BoosterVideoButton::kIconPrefix + std::to_string(static_cast<int>(type)));
            icon->GetObject().SetSizeDelta(size);
        }
        // The path starts with the overlay's own name because labels are looked up from the
        // popup's root, and the overlay is its child.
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
    // Both timers use the real clock, as the tweens above do, so picture, sound and start keep
    // step whatever the game clock does.
    World& world = GetWorld();
    world.Timers().After(
        this, kRewardSoundSeconds, [] { SoundManager::PlayEffect(SoundEffect::UnlockedRoom); }, Clock::Real);
    world.Timers().After(
        this, kRewardSeconds,
        [this, type] {
            // The popup may have been closed or played in the meantime; if the choice is already
            // taken, the won booster must not start the level as well.
            if (!TakeChoice(true)) {
                return;
            }
            // The won booster is added here directly, because it belongs to no button. DidPlay
            // then adds the boosters chosen on the buttons, so both kinds reach the level.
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
    LevelEntryAlert::EnableMenuForVideoAd();
}

// Answers true without doing anything while a video, its reward or a lesson is up, so the back key
// cannot close the popup beneath them.
bool GameStartAlert::OnKeyBackClicked() {
    return VideoPlaying() || VideoDidCompleted() || _videoReward || _guideLayer ? true
                                                                                : LevelEntryAlert::OnKeyBackClicked();
}

void GameStartAlert::OnAlertClickedInside() {
    // During a lesson the tap is used up by ending it; tips and the tag's bubble are left for the
    // next one.
    if (_guideLayer) {
        DismissGuide();
        return;
    }
    DismissLockedTip();
    HideLevelTagBubble();
}

void GameStartAlert::OnAlertClickedOutside() {
    // Tested before the lesson, so nothing at all reacts to an outside tap while a video or its
    // reward is on.
    if (VideoPlaying() || VideoDidCompleted() || _videoReward) {
        return;
    }
    if (_guideLayer) {
        DismissGuide();
        return;
    }
    LevelEntryAlert::OnAlertClickedOutside();
}

void GameStartAlert::AlertDidShow() {
    LevelEntryAlert::AlertDidShow();
    // The lesson is tried before the tag is looked at, because _guideLayer tells the code below
    // whether one has started. Other level types skip it.
    if (_gameData && (_gameData->LevelType() == LevelType::Main || _gameData->LevelType() == LevelType::OneShot)) {
        CheckGuide();
    }
    // Once per double period the tag explains itself, unless a booster is being taught.
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    const auto& period = user ? user->DoubleRewardData() : nullptr;
    LevelTag* tag = GetLevelTag();
    if (!_guideLayer && tag && tag->GetObject().ActiveSelf() && period && period->IsDouble() && period->AutoShow()) {
        // Marked as shown before the bubble opens, so the next popup in the same period stays
        // quiet.
        period->DidAutoShow();
        LevelTagAction();
    }
}

// Starts a lesson when one of the buttons unlocks at exactly this level: a booster with
// UnlockLevelID 12 is taught on level 12 and not on 13. The running-lesson test keeps the button
// places from being recorded twice.
void GameStartAlert::CheckGuide() {
    if (_guideLayer || !_gameData || !_gameData->Level) {
        return;
    }
    const bool taught = std::any_of(_boosterButtons.begin(), _boosterButtons.end(), [this](const auto& entry) {
        const BoosterButton* button = entry.second.Get();
        const BoosterCfg* cfg = button && button->GetBooster() ? button->GetBooster()->GetBoosterCfg() : nullptr;
        return cfg && cfg->UnlockLevelID == _gameData->LevelID();
    });
    Object* layer = taught ? BuildGuideLayer() : nullptr;
    if (!layer) {
        return;
    }
    // The buttons stand above the shade where they were; the taught one is already chosen and free.
    for (auto& [type, handle] : _boosterButtons) {
        if (BoosterButton* button = handle.Get()) {
            Object& o = button->GetObject();
            // The place is recorded before the move, since keeping the button still on screen
            // under a new parent can change its local position and scale. DismissGuide needs the
            // old values.
            _guidePlaces.push_back({Handle<Object>(&o), o.AnchoredPosition(), o.LocalScale()});
            o.SetParent(layer, true);
        }
    }
    if (GuideContent* content = GuideContent::Create(layer)) {
        content->GetObject().SetAnchoredPosition({0.0f, kGuideContentY});
        content->GetObject().SetLocalScale2D(glm::vec2(_fitScale));
        // Hidden without animation first, so the text is already in place when the box appears.
        // Level 12 uses the text key "Level_12_1".
        content->HiddenAction(false);
        content->UpdateContent("Level_" + std::to_string(_gameData->LevelID()) + "_1", false, LocalizedFileTag::Guide);
        content->ShowAction(true);
    }
}

// Sets _guideLayer, which marks the lesson as running for the input handlers. When the layer
// cannot be built the handle stays empty and the popup works as usual.
Object* GameStartAlert::BuildGuideLayer() {
    Object* layer = level_ui::Build(kGuideLayer, &GetObject());
    if (!layer) {
        return nullptr;
    }
    layer->SetAsLastSibling();
    _guideLayer = Handle<Object>(layer);
    if (Object* shade = layer->Find("Shadow")) {
        Handle<Object> h(shade);
        Sequence(layer)
            .Append(FadeTo(h, 0.0f, 0.0f))
            .Append(FadeTo(h, kGuideShadeOpacity, kGuideShadeSeconds))
            .RealTime();
    }
    return layer;
}

// Ends the lesson and is harmless when none is running. The buttons must leave the layer before it
// is destroyed, or they would go with it as its children.
void GameStartAlert::DismissGuide() {
    Object* layer = _guideLayer.Get();
    if (!layer) {
        return;
    }
    Object* boosters = GetObject().Find("Container/Boosters");
    for (const GuidePlace& place : _guidePlaces) {
        if (Object* button = place.button.Get(); button && boosters) {
            KillTweens(button);
            // The world place is not kept here, because the recorded local position and scale are
            // put back right after.
            button->SetParent(boosters, false);
            button->SetAnchoredPosition(place.position);
            button->SetLocalScale(place.scale);
        }
    }
    _guidePlaces.clear();
    _guideLayer = {};
    layer->Destroy();
}

BoosterButton* GameStartAlert::GetBoosterButton(BoosterType type) const {
    auto found = _boosterButtons.find(type);
    return found == _boosterButtons.end() ? nullptr : found->second.Get();
}

// Decides what a tap on a booster does: it ends a lesson, shows a locked tip, toggles the choice,
// or opens the purchase popup when the stock is empty.
void GameStartAlert::BoosterButtonAction(BoosterButton* button) {
    if (!button || !IsEnabled()) {
        return;
    }
    HideLevelTagBubble();
    // While a booster is taught, a tap only ends the lesson.
    if (_guideLayer) {
        DismissGuide();
        return;
    }
    // A second tap on the same locked booster only closes its tip.
    const bool sameTip = _lockedTip && _lockedTip->Type() == button->Type();
    DismissLockedTip();
    if (button->IsLocked()) {
        if (!sameTip) {
            ShowLockedTip(*button);
        }
        return;
    }
    // Free boosters skip the stock test when chosen and cannot be unselected, so a tap on a chosen
    // one changes nothing.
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
    // Runs when the purchase popup closes, bought or not; UsedCoins is 0 without a purchase, so
    // adding it needs no test. The button is held by handle because it may be gone by then.
    buy->OnAlertDidDismiss.Add(this, [this, handle](VTAlertBase* dismissed) {
        if (auto* done = dynamic_cast<BuyBoosterAlert*>(dismissed)) {
            _gameData->AddUsedCoins(done->UsedCoins());
        }
        // Bought boosters are not chosen by themselves; the button shows the new stock.
        if (BoosterButton* b = handle.Get()) {
            b->Refresh();
        }
        if (_showVideoAds) {
            UpdateVideoButton(true);
        }
    });
    PushAlert(buy);
}

void GameStartAlert::ShowLockedTip(BoosterButton& button) {
    Object* boosters = GetObject().Find("Container/Boosters");
    BoosterLockedTip* tip = boosters ? BoosterLockedTip::Create(kLockedTip, button.Type(), boosters) : nullptr;
    if (!tip) {
        return;
    }
    _lockedTip = Handle<BoosterLockedTip>(tip);
    // The template gives the line; the button gives the x, held inside the cream panel with a margin.
    Object& o = tip->GetObject();
    float x = button.GetObject().AnchoredPosition().x;
    if (const Object* container = GetObject().Find("Container")) {
        // The button's x is relative to the boosters' container, so that container's own x is
        // taken off both limits. With a panel 900 wide and a tip 300 wide, reach is 450 - 40 - 150
        // = 260; a button at -300 then gives -260, or -280 if the container stands at 20. The tip
        // must fit between the margins, since std::clamp needs its lower limit not above the
        // upper.
        const float reach = container->Size().x / 2.0f - kLockedTipMargin - o.Size().x / 2.0f;
        const float at = boosters->AnchoredPosition().x;
        x = std::clamp(x, -reach - at, reach - at);
    }
    o.SetAnchoredPosition({x, o.AnchoredPosition().y});
    tip->ShowAction();
}

// Destroys the tip at once, or lets it play its exit. The handle is emptied either way, so a new
// tip can open while the old one is still leaving.
void GameStartAlert::DismissLockedTip(bool now) {
    if (BoosterLockedTip* tip = _lockedTip.Get()) {
        if (now) {
            tip->GetObject().Destroy();
        } else {
            tip->HiddenAction();
        }
    }
    _lockedTip = {};
}

// Appends each chosen booster to the game data, along with whether it was taught or unlimited.
// Nothing is cleared first, so a second call would add them twice; it relies on DidPlay running
// once per opening.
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
    HideLevelTagBubble();
    // Tested before TakeChoice, so the popup can still be played after the visit to the shop.
    if (PlaysOnMainLives() && !HasLives()) {
        // The player gets lives in the shop and presses play again.
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    if (TakeChoice()) {
        DidPlay();
    }
}

// Stops the button's cycling and, on request, removes the reward overlay. When that overlay could
// not be built, _videoReward points at the popup itself, which must not be destroyed here.
void GameStartAlert::StopVideoButton(bool dropReward) {
    if (auto* button = level_ui::Find<BoosterVideoButton>(GetObject(), kVideoButton)) {
        button->StopBoosterSequence();
    }
    if (dropReward && _videoReward && _videoReward.Get() != &GetObject()) {
        _videoReward->Destroy();
    }
}

// The boosters are added first because the listener or the launcher receives this same _gameData.
// The reward is kept on screen, so it does not vanish before the scene changes.
void GameStartAlert::DidPlay() {
    CheckUsePreBooster();
    SetEnabled(false);
    StopVideoButton(false);
    StopLevelTag();
    if (!OnGameStartAlertDidPlay.IsEmpty()) {
        OnGameStartAlertDidPlay.Raise(_gameData);
    } else {
        LevelLauncher::ReplaceGameScene(_gameData);
    }
}

// Brings the popup back to a state it can be reused in. The reward is destroyed before its handle
// is emptied, since StopVideoButton finds it through that handle, and DismissGuide returns the
// buttons to their container so they survive the layer.
void GameStartAlert::OnRecycle() {
    LevelEntryAlert::OnRecycle();
    DismissLockedTip(true);
    StopVideoButton(true);
    _videoReward = {};
    DismissGuide();
}

// The registry knows these handlers by the quoted names, so renaming a method here does not rename
// its operation.
const ComponentRegistrar<GameStartAlert> kGameStartAlert("GameStartAlert", [](ComponentFields<GameStartAlert>& f) {
    f.Field("type", &GameStartAlert::SetType)
        .Operation("PlayAction", &GameStartAlert::PlayAction)
        .Operation("VideoAction", &GameStartAlert::VideoAction)
        .Operation("CloseButtonAction", &GameStartAlert::CloseButtonAction);
});

}  // namespace lb
