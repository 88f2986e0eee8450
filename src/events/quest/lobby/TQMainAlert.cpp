/*
 * Runs the quest's main screen: the stage view with its pillars, the info board, the speech bubble
 * and the rules popup over it. With _isAutoPop set the screen is a show that a tap, a stage
 * button, help or close skips; otherwise the stage buttons open the bubble. Init draws the round's
 * display figures, and once the screen is open AlertDidShow plays the step from those to the real
 * ones if the round is not yet marked. The call to Syned must come after the figures have been
 * read. Timers and tweens set here run in real time.
 */
#include "events/quest/lobby/TQMainAlert.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/QuestLobby.h"
#include "events/quest/lobby/TQStage.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {

namespace {

// The bubble's measures for ShowDialogue: the raise lifts it above the stage, the pads are added
// to the size of the laid-out text, and kBubbleScale shrinks it on top of the container's scale.
constexpr float kBubbleRaise = 70.0f;
constexpr float kBubbleWidthPad = 70.0f;
constexpr float kBubbleHeightPad = 100.0f;
constexpr float kBubbleScale = 0.8f;
// How long a splash object lives before it is destroyed; a longer animation would be cut off.
constexpr float kSplashSeconds = 1.2f;

float RoundTo2(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// The bar is part of the text handed to the label: 3 of 7 gives "3|7".
std::string Ratio(int value, int of) {
    return fmt::format("{}|{}", value, of);
}

// Every object under `root`, `root` first.
void CollectObjects(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectObjects(root.Child(i), out);
    }
}

}  // namespace

// ---- TQInfoBoard ----

void TQInfoBoard::FindChildren() {
    // Init and DisplayAnimation both call this, so either may come first. The flag is set whatever
    // was found, and a missing child is not searched for again.
    if (_found) {
        return;
    }
    _found = true;
    Object* self = &GetObject();
    _levels = Handle<Object>(self->Find("Levels"));
    _players = Handle<Object>(self->Find("Players"));
    _levelsLabel = quest_lobby::Child<VTUILabel>(self, "Levels/Label");
    _playersLabel = quest_lobby::Child<VTUILabel>(self, "Players/Label");
    _timePanel = quest_lobby::Child<TimePanel>(self, "TimePanel");
    _failInfo = quest_lobby::Child<VTLocalizedText>(self, "FailInfo");
    _levelsShine = quest_lobby::Child<VTSkeletonGraphic>(self, "Levels/Shine");
    _playersShine = quest_lobby::Child<VTSkeletonGraphic>(self, "Players/Shine");
}

// A lost round swaps the two counters for the fail text. Otherwise the labels start from the
// display figures, the same side DisplayAnimation counts from.
void TQInfoBoard::Init(bool isFailed, bool isAutoPop) {
    FindChildren();
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    auto show = [](const Handle<Object>& node, bool on) {
        if (node) {
            node->SetActive(on);
        }
    };
    show(_levels, !isFailed);
    show(_players, !isFailed);
    if (_failInfo) {
        _failInfo->GetObject().SetActive(isFailed);
    }
    if (!isFailed && round) {
        if (_levelsLabel) {
            _levelsLabel->SetText(Ratio(round->GetLevelPassedDisplay(), events::TreasureQuestCfg::kTotalLevelNum));
        }
        if (_playersLabel) {
            // The round counts the others here, so one is added for the player: 41 others give 42.
            _playersLabel->SetText(
                Ratio(round->GetCurrentOtherPlayersDisplay() + 1, events::TreasureQuestCfg::kTotalPlayersNum));
        }
    }
    TimePanel* panel = _timePanel.Get();
    if (!panel) {
        return;
    }
    // After a loss the clock is left out when the screen came up by itself; opened by hand, it
    // still shows the round's remaining time.
    if (isFailed && isAutoPop) {
        panel->GetObject().SetActive(false);
        return;
    }
    panel->GetObject().SetActive(true);
    panel->Init();
    // Captures nothing and looks the quest up at each call, so the panel never holds on to the
    // board or to old quest data.
    panel->OnGetRemainSeconds = [] {
        events::TreasureQuestData* q = quest_lobby::PlayerQuest();
        return q ? q->GetRemainRoundTime() : 0;
    };
    panel->StartUpdateTime();
}

int TQInfoBoard::GetRemainTime() const {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    return quest ? quest->GetRemainRoundTime() : 0;
}

// Runs two tweens side by side for the same time: one moves the number, the other scales the label
// by the curve. Here t goes from 0 to 1 and is stretched over the curve's length, so for a curve
// of 0.4 seconds t = 0.5 reads it at 0.2. Without a curve the size stays put.
void TQInfoBoard::Count(const Handle<VTUILabel>& label, int from, int to, int of, float seconds,
                        const CurvePtr& curve) {
    if (!label) {
        return;
    }
    Handle<VTUILabel> target = label;
    Handle<Object> node(&label->GetObject());
    // Read once at the start and multiplied by the curve afterwards, so begin a count with the
    // label at its normal size. The curve's last value sets the size the label keeps.
    const glm::vec2 rest = glm::vec2(node->LocalScale());
    Sequence(this)
        .Append(To<float>(
                    this, [from] { return static_cast<float>(from); },
                    [target, of](const float& value) {
                        if (target) {
                            target->SetText(Ratio(static_cast<int>(value), of));
                        }
                    },
                    static_cast<float>(to), seconds)
                    .Ease(Ease::OutSine))
        .Join(To<float>(
            this, [] { return 0.0f; },
            [node, rest, curve, seconds](const float& t) {
                if (node) {
                    const float k = curve ? curve->Evaluate(t * curve->Duration()) : 1.0f;
                    node->SetLocalScale2D(rest * k);
                }
            },
            1.0f, seconds))
        .RealTime();
}

// The levels count from 0.1 to 0.6 seconds and the players from 1.3 to 2.5, each followed by its
// shine. With no round nothing plays.
void TQInfoBoard::DisplayAnimation() {
    FindChildren();
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    if (!round) {
        return;
    }
    // All four figures are read now and copied into the timers, because the caller marks the round
    // right after this method returns, before either timer fires.
    const int levelsFrom = round->GetLevelPassedDisplay();
    const int levelsTo = round->LevelPassed();
    const int playersFrom = round->GetCurrentTotalPlayersDisplay();
    const int playersTo = round->GetCurrentTotalPlayers();
    Handle<TQInfoBoard> board(this);
    Timers().After(
        this, 0.1f,
        [board, levelsFrom, levelsTo] {
            if (!board) {
                return;
            }
            board->Count(board->_levelsLabel, levelsFrom, levelsTo, events::TreasureQuestCfg::kTotalLevelNum, 0.5f,
                         board->LevelsCurve);
            // Starts together with the count and lasts as long, so the shine meets the final
            // number; keep both at 0.5.
            board->Timers().After(
                board.Get(), 0.5f,
                [board] {
                    if (board && board->_levelsShine) {
                        board->_levelsShine->SetAnimation("Show1", false);
                    }
                },
                Clock::Real);
        },
        Clock::Real);
    Timers().After(
        this, 1.3f,
        [board, playersFrom, playersTo] {
            if (!board) {
                return;
            }
            board->Count(board->_playersLabel, playersFrom, playersTo, events::TreasureQuestCfg::kTotalPlayersNum, 1.2f,
                         board->PlayersCurve);
            // The same pairing for the players: the 1.2 seconds here match the length of their
            // count.
            board->Timers().After(
                board.Get(), 1.2f,
                [board] {
                    if (board && board->_playersShine) {
                        board->_playersShine->SetAnimation("Show2", false);
                    }
                },
                Clock::Real);
        },
        Clock::Real);
}

std::string TQInfoBoard::LevelsText() const {
    return _levelsLabel ? _levelsLabel->Text() : std::string();
}

std::string TQInfoBoard::PlayersText() const {
    return _playersLabel ? _playersLabel->Text() : std::string();
}

bool TQInfoBoard::IsFailInfoShown() const {
    return _failInfo && _failInfo->GetObject().ActiveSelf();
}

// ---- TQHelpAlert ----

TQHelpAlert* TQHelpAlert::Create() {
    // The rules popup draws from the main screen's atlas and has none of its own here.
    return BuildAlert<TQHelpAlert>(kAddress, {TQMainAlert::kAtlas}, [](TQHelpAlert& alert) { alert.Init(); });
}

void TQHelpAlert::Init() {
    HelpAlert::Init();
    LoadWebpTexture("TipNode_1/Icon");
    LoadWebpTexture("TipNode_3/Icon");
}

// ---- TQMainAlert ----

TQMainAlert* TQMainAlert::Create(bool isAutoPop, bool isJustMatched) {
    // The callback captures both flags by reference, so it is valid just while Create is running.
    return BuildAlert<TQMainAlert>(kAddress, {kAtlas, kProfileAtlas, TimePanel::kAtlas},
                                   [&](TQMainAlert& alert) { alert.Init(isAutoPop, isJustMatched); });
}

void TQMainAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kProfileAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

// Must run once: the pillars and buttons are appended, and a second pass would double both lists.
// A missing pillar still takes an empty slot, which keeps pillar n at index n - 1.
void TQMainAlert::FindChildren() {
    if (_found) {
        return;
    }
    _found = true;
    Object* self = &GetObject();
    _bg = Handle<Object>(self->Find("Bg"));
    _topUI = quest_lobby::Child<BaseUIPanel>(self, "TopUI");
    _treasureQuestStage = quest_lobby::Child<TreasureQuestStage>(self, "Container/Stage");
    _infoBoard = quest_lobby::Child<TQInfoBoard>(self, "Container/InfoBoard");
    _remindInfo = quest_lobby::Child<VTLocalizedText>(self, "Container/RemindInfo");
    _tapToContinue = quest_lobby::Child<VTLocalizedText>(self, "Container/TapToContinue");
    _dialogueFrame = Handle<Object>(self->Find("Container/DialogueFrame"));
    _dialogueText = quest_lobby::Child<VTLocalizedText>(self, "Container/DialogueFrame/Text");
    for (int n = 1; n <= kPillarCount; ++n) {
        _pillars.emplace_back(self->Find(fmt::format("Bg/Pillar{}", n)));
    }
    // The stage buttons are the eight of their own row, start first; help and close live in the top bar.
    for (int n = 0; n < kStageCount; ++n) {
        _dialogueButtons.push_back(
            quest_lobby::Child<VTButton>(self, fmt::format("Container/StageButtons/Stage{}", n).c_str()));
    }
}

void TQMainAlert::Init(bool isAutoPop, bool isJustMatched) {
    VTAlertBase::Init();
    FindChildren();
    _isAutoPop = isAutoPop;
    _isJustMatched = isJustMatched;
    AlertOptions().TouchOutsideClose = false;
    if (_tapToContinue) {
        // The hint belongs to the self-opened show, where a tap skips ahead; opened by hand, a tap
        // closes the bubble instead.
        _tapToContinue->GetObject().SetActive(_isAutoPop);
    }
    if (BaseUIPanel* top = _topUI.Get()) {
        top->Init();
        if (VTDeviceUtil::IsPadResolution()) {
            top->SetUIPanelScale(AlertContainerScaleForPad);
        }
    }
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    if (round) {
        const bool lost = round->IsLevelFailed();
        if (TQInfoBoard* board = _infoBoard.Get()) {
            board->Init(lost, _isAutoPop);
        }
        // Kept for the life of the screen and not refreshed when the round is marked, so pillars,
        // stage buttons and bubble texts go on using the stage the screen opened with.
        _levelPassedDisplay = round->GetLevelPassedDisplay();
        if (VTLocalizedText* remind = _remindInfo.Get()) {
            // A win is tested first, a loss hides the line, and a running round with an unplayed
            // result gets its own text. A running round that is already marked keeps the text of
            // the prefab.
            if (round->IsWin()) {
                remind->SetLocalized("TreasureQuest.mainmenuInfo_8", LocalizedFileTag::Game);
            } else if (lost) {
                remind->GetObject().SetActive(false);
            } else if (!round->IsSyned()) {
                remind->SetLocalized("TreasureQuest.mainmenuInfo_7", LocalizedFileTag::Game);
            }
        }
    }
    if (TreasureQuestStage* stage = _treasureQuestStage.Get()) {
        stage->InitPlayers(_levelPassedDisplay);
        // The stage decides when and where a player falls in; this screen draws the splash, since
        // it owns the background the splash goes into.
        stage->OnShowBubbleAction.Add(this, &TQMainAlert::ShowBubbleAnimation);
    }
    for (int n = 1; n <= kPillarCount; ++n) {
        if (Object* pillar = Pillar(n)) {
            // With 3 levels passed pillars 1 and 2 are gone and 3 onwards stand. Pillar 3 has to
            // stand still, as it is the one AlertDidShow collapses.
            pillar->SetActive(n >= _levelPassedDisplay);
        }
    }
    for (int n = 0; n < kStageCount; ++n) {
        VTButton* button = _dialogueButtons[static_cast<std::size_t>(n)].Get();
        if (!button) {
            continue;
        }
        // The index is captured by value, so each button reports its own stage.
        button->SetOperation(
            Operation("Stage", *this, [n](Component& c) { static_cast<TQMainAlert&>(c).OnStageButton(n); }));
        // In the self-opened show all the stage buttons are on, because a tap on one means skip.
        // Otherwise the stages behind the player are off: with 3 passed, 0 to 2.
        button->GetObject().SetActive(_isAutoPop || n >= _levelPassedDisplay);
    }
    if (_dialogueFrame) {
        _dialogueFrame->SetActive(false);
    }
    if (Object* bg = _bg.Get()) {
        for (const char* picture : {"TQBg1", "TQBg2"}) {
            if (Object* child = bg->Find(picture)) {
                if (auto* webp = child->Get<VTRawImageWebp>()) {
                    webp->LoadWebpTexture();
                }
            }
        }
    }
    FitResolution();
}

// Numbers start at 1. Zero, which stands for the start, and numbers past the last pillar give
// null, so callers test the result.
Object* TQMainAlert::Pillar(int number) const {
    if (number < 1 || number > static_cast<int>(_pillars.size())) {
        return nullptr;
    }
    return _pillars[static_cast<std::size_t>(number - 1)].Get();
}

Object* TQMainAlert::TapToContinue() const {
    return _tapToContinue ? &_tapToContinue->GetObject() : nullptr;
}

// Scales the picture down on narrow screens, but not below kSmallestScale, and widens its parts on
// broad ones.
void TQMainAlert::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    _fitScale = w < kNarrowWidth ? RoundTo2(w / kNarrowWidth) : 1.0f;
    Object* bg = _bg.Get();
    if (!bg) {
        return;
    }
    const float scale = std::max(_fitScale, kSmallestScale);
    bg->SetLocalScale2D(glm::vec2(scale));
    // A screen wider than the picture sees past its sides: the sky and the sea grow to cover it (keeping their
    // shape), the waves run the whole width and the start cliff reaches the left edge. The stages stay in place.
    const float extra = (w / scale - bg->Size().x) / 2.0f;
    // The overhang is per side and in the picture's own units: a width of 2400 at scale 1 over a
    // picture of 2000 gives 200. _widened matters because the sizes below are added to the current
    // ones, and another pass would grow them again.
    if (extra <= 0.0f || _widened) {
        return;
    }
    _widened = true;
    if (Object* sky = bg->Find("TQBg1")) {
        // In the same example 2400 / 1 / 2000 = 1.2, applied to both axes.
        sky->SetLocalScale2D(glm::vec2(w / scale / bg->Size().x));
    }
    if (Object* waves = bg->Find("TQBg2")) {
        // The waves take the overhang of both sides, 400 in the example.
        waves->SetSize({waves->Size().x + 2.0f * extra, waves->Size().y});
    }
    if (Object* cliff = bg->Find("Cliff")) {
        cliff->SetSize({cliff->Size().x + extra, cliff->Size().y});
        // The cliff grows by one side's overhang and moves left by half of it, which with a
        // centred pivot leaves its right edge where it was.
        cliff->SetLocalPosition2D(cliff->LocalPosition2D() - glm::vec2(extra / 2.0f, 0.0f));
    }
}

// The same value FitResolution gives the background, so the stages in Container stay lined up with
// the pillars in Bg.
float TQMainAlert::AlertContainerScale() const {
    return std::max(_fitScale, kSmallestScale);
}

void TQMainAlert::OnStageButton(int index) {
    if (_isAutoPop) {
        OnAlertClicked();
    } else {
        ShowDialogue(index);
    }
}

// The position is in world space, and the index sets the splash's depth among the background's
// children. Without a background or a splash object the sound is left out too.
void TQMainAlert::ShowBubbleAnimation(glm::vec2 position, int index) {
    Object* bg = _bg.Get();
    if (!bg) {
        return;
    }
    VTSkeletonGraphic* splash =
        BuildFromTemplate<VTSkeletonGraphic>(GetWorld(), bg, kSplashAddress, {}, [](VTSkeletonGraphic&) {});
    if (!splash) {
        return;
    }
    Object& object = splash->GetObject();
    object.SetSiblingIndex(index);
    object.SetWorldPosition(position);
    splash->SetAnimation("Splash", false);
    // In real time, as the splash plays: the level scene shows this screen with its game time stopped.
    Handle<Object> played(&object);
    // Holds a handle, since the splash may already be gone with the background when the time is
    // up.
    Timers().After(
        this, kSplashSeconds,
        [played] {
            if (played) {
                played->Destroy();
            }
        },
        Clock::Real);
    SoundManager::PlayEffect(SoundEffect::TQAvatarFall);
}

void TQMainAlert::ShowDialogue(int id) {
    if (_showDialogue) {
        // Compared before HideDialogue, which resets the stored id. A second tap on the same stage
        // thus closes the bubble, while a tap on another moves it there.
        const bool same = _showDialogueID == id;
        HideDialogue();
        if (same) {
            return;
        }
    }
    Object* frame = _dialogueFrame.Get();
    // An index outside the row gives no button, and the method ends with no bubble shown; one that
    // was open has been closed by then.
    VTButton* button = id >= 0 && id < kStageCount ? _dialogueButtons[static_cast<std::size_t>(id)].Get() : nullptr;
    if (!frame || !button) {
        return;
    }
    _showDialogue = true;
    _showDialogueID = id;
    frame->SetActive(true);
    const glm::vec2 at = button->GetObject().LocalPosition2D();
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    if (VTLocalizedText* text = _dialogueText.Get()) {
        // The player's own stage is tested first, so when the player stands on the last stage the
        // bubble gives the player count and not the text for the goal. Without a round the full
        // number of players is used.
        if (id == _levelPassedDisplay) {
            text->SetLocalizedFormat(
                "TreasureQuest.mainmenuInfo_4", LocalizedFileTag::Game,
                round ? round->GetCurrentTotalPlayersDisplay() : events::TreasureQuestCfg::kTotalPlayersNum);
        } else if (id == events::TreasureQuestCfg::kTotalLevelNum) {
            text->SetLocalized("TreasureQuest.mainmenuInfo_6", LocalizedFileTag::Game);
        } else {
            text->SetLocalized("TreasureQuest.mainmenuInfo_5", LocalizedFileTag::Game);
        }
        // The layout is rebuilt before the size is read; otherwise the frame would be fitted to
        // the previous text. A text of 300 by 80 gives a frame of 370 by 180.
        text->RebuildLayout();
        const glm::vec2 size = text->GetObject().Size();
        frame->SetSize({size.x + kBubbleWidthPad, size.y + kBubbleHeightPad});
    }
    // The bubble's tail points down at the stage: its middle stands half its grown height above that.
    const float grown = AlertContainerScale() * kBubbleScale;
    // With a container scale of 1, a stage at y = 100 and a frame 180 high, the middle comes to
    // 100 + 70 + 180 * 0.5 * 0.8 = 242.
    frame->SetLocalPosition2D({at.x, at.y + AlertContainerScale() * kBubbleRaise + frame->Size().y * 0.5f * grown});
    Handle<Object> node(frame);
    // A bubble that is still closing has tweens running towards zero; left alive, they would work
    // against the opening ones.
    KillTweens(frame);
    frame->SetLocalScale2D(glm::vec2(0.0f));
    frame->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    // Brings the bubble in front of its siblings in the container.
    frame->SetAsLastSibling();
    ScaleTo(node, AlertContainerScale() * kBubbleScale, 0.3f).Ease(Ease::OutBack).RealTime();
    FadeTo(node, 1.0f, 0.2f).Ease(Ease::OutSine).RealTime();
}

// The state is cleared at once while the frame shrinks and fades. The object stays active at scale
// and opacity zero, and ShowDialogue starts it again from there.
void TQMainAlert::HideDialogue() {
    if (!_showDialogue) {
        return;
    }
    _showDialogue = false;
    _showDialogueID = -1;
    if (Object* frame = _dialogueFrame.Get()) {
        Handle<Object> node(frame);
        KillTweens(frame);
        FadeTo(node, 0.0f, 0.15f).Ease(Ease::OutSine).RealTime();
        ScaleTo(node, 0.0f, 0.25f).Ease(Ease::OutSine).RealTime();
    }
}

void TQMainAlert::OnAlertClicked() {
    if (_isAutoPop) {
        Skip();
    } else {
        HideDialogue();
    }
}

// Tweens and timers are kept by owner, so the screen, everything beneath it and each of their
// components are asked one by one. That ends the board's counts and the stage's moves as well as
// this screen's own timers.
void TQMainAlert::StopOwnWork() {
    std::vector<Object*> objects;
    CollectObjects(GetObject(), objects);
    Scheduler& timers = Timers();
    for (Object* object : objects) {
        KillTweens(object);
        timers.StopAll(object);
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            KillTweens(&component);
            timers.StopAll(&component);
        }
    }
}

void TQMainAlert::Skip() {
    // A second skip during the dismissal does nothing.
    if (IsDismissing()) {
        return;
    }
    // Still opening: the opening ends first (a popup cannot go before), then the screen goes at once.
    if (IsShowing()) {
        // StopOwnWork would also stop the timer that leads to AlertDidShow, so a skip during the
        // opening is just noted here and carried out there.
        _skipWhenShown = true;
        return;
    }
    // This order matters: the dismissal starts animations of its own, and stopping the work
    // afterwards would kill them too.
    StopOwnWork();
    DismissAlert();
}

// Called by the help button and, for a player who has not been guided yet, by AlertDidShow.
void TQMainAlert::HelpAction() {
    if (_isAutoPop) {
        Skip();
        return;
    }
    // Over the screen, which stays as it stands beneath the rules.
    if (TQHelpAlert* help = TQHelpAlert::Create()) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void TQMainAlert::CloseButtonAction() {
    if (_isAutoPop) {
        Skip();
    } else {
        VTAlertBase::CloseButtonAction();
    }
}

// Replaces the base animation without calling it, whichever kind was asked for, and so does the
// shadow, the scale and the sound itself. The timer is what leads to AlertDidShow; without it no
// result would play and a noted skip would never be carried out.
void TQMainAlert::PlayShowAnimation(AlertAnimation) {
    if (BaseUIPanel* top = _topUI.Get()) {
        top->ShowUI(true);
    }
    ShowShadowLayer();
    if (VTNode* container = Container()) {
        container->SetScale(AlertContainerScale());
    }
    if (VTLocalizedText* remind = _remindInfo.Get(); remind && remind->GetObject().ActiveSelf()) {
        AnimationExtensions::DelayShowAction(*remind, ShowActionDuration);
    }
    Timers().After(
        this, ShowActionDuration, [this] { AlertDidShow(); }, Clock::Real);
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
}

void TQMainAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (BaseUIPanel* top = _topUI.Get()) {
        top->HiddenUI(true);
    }
    // After a loss Init has hidden this line, so there is nothing to send away.
    if (VTLocalizedText* remind = _remindInfo.Get(); remind && remind->GetObject().ActiveSelf()) {
        AnimationExtensions::DismissAction(*remind);
    }
}

void TQMainAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    // A noted skip leaves before the result is played and before Syned is called, so this opening
    // does not mark the round.
    if (_skipWhenShown) {
        _skipWhenShown = false;
        Skip();
        return;
    }
    // The opening and its result play once.
    if (_didOpen) {
        return;
    }
    _didOpen = true;
    if (_isJustMatched) {
        SoundManager::PlayEffect(SoundEffect::TQJokerLaugh);
    }
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return;
    }
    // Marked as guided before the rules open. There is no return here, so an unplayed result goes
    // on beneath them.
    if (!quest->IsGuided() && !_isAutoPop) {
        quest->DidGuide();
        HelpAction();
    }
    events::TreasureQuestRound* round = quest->QuestRound();
    // A marked round has nothing new to show, and the screen stays as Init drew it.
    if (!round || round->IsSyned()) {
        return;
    }
    // How long the pillar waits before it falls, set by the outcome so that it fits the stage's
    // animation for a loss or a win.
    float delay = 0.0f;
    TreasureQuestStage* stage = _treasureQuestStage.Get();
    if (round->IsLevelFailed()) {
        SoundManager::PlayEffect(SoundEffect::TQFail);
        if (stage) {
            stage->PlayLevelEndAnimation(true);
        }
        delay = kLostDelay;
    } else {
        SoundManager::PlayEffect(SoundEffect::TQWin);
        if (TQInfoBoard* board = _infoBoard.Get()) {
            board->DisplayAnimation();
        }
        if (stage) {
            stage->PlayLevelEndAnimation(false);
        }
        delay = kWonDelay;
    }
    // At stage 0 the player stood at the start, where no pillar can fall.
    if (_levelPassedDisplay > 0) {
        if (Object* pillar = Pillar(_levelPassedDisplay)) {
            Handle<Object> collapsing(pillar);
            Timers().After(
                this, delay,
                [this, collapsing] {
                    if (!collapsing) {
                        return;
                    }
                    if (auto* skeleton = collapsing->Get<VTSkeletonGraphic>()) {
                        skeleton->SetAnimation("Collapse", false);
                    }
                    // The pop follows the start of the collapse by a tenth of a second.
                    Timers().After(
                        this, 0.1f, [] { SoundManager::PlayEffect(SoundEffect::TQPillarPop); }, Clock::Real);
                },
                Clock::Real);
        }
    }
    // Has to stay behind DisplayAnimation, which needs the display and the real figures while they
    // still differ. The round is marked as the animations start, not when they end, so closing the
    // screen halfway does not bring them back.
    quest->Syned();
}

namespace {
// The curves are filled in by these field names. Both are optional, as Count treats a missing
// curve as a constant 1.
const ComponentRegistrar<TQInfoBoard> kTQInfoBoard("TQInfoBoard", [](ComponentFields<TQInfoBoard>& f) {
    f.Field("levelsCurve", &TQInfoBoard::LevelsCurve).Field("playersCurve", &TQInfoBoard::PlayersCurve);
});
const ComponentRegistrar<TQHelpAlert> kTQHelpAlert("TQHelpAlert", [](ComponentFields<TQHelpAlert>& f) {
    f.Field("ScaleCurve", &TQHelpAlert::ScaleCurve);
});
// Help and close are bound by name; the stage buttons get their operations in Init, because each
// carries an index.
const ComponentRegistrar<TQMainAlert> kTQMainAlert("TQMainAlert", [](ComponentFields<TQMainAlert>& f) {
    f.Operation("CloseButtonAction", &TQMainAlert::CloseButtonAction).Operation("HelpAction", &TQMainAlert::HelpAction);
});
}  // namespace

}  // namespace lb
