/*
 * Builds the album popup and plays the player's way from the progress last shown to the true
 * progress. Init binds the template parts once, then Build lays out bar, rank panels, labels and
 * pictures from the Temp values of AlbumData. If progress was made, AlertDidShow first runs
 * ShowProgressAnimation, which schedules the whole show on one sequence, brings the Temp values up
 * to date and finally calls AlertDidShow again. Taps on panels and pictures open a shared dialogue
 * bubble or the picture itself. A third piece opens the gallery, whose dismissal hands control
 * back and may rebuild the popup for the next album.
 */
#include "merge/album/ProgressAlbumAlert.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/animation/AnimationPools.h"
#include "framework/layout/VTScrollRect.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "merge/album/AlbumPictures.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb::merge {

namespace {

// Gives an empty handle when the root, the path or the component is missing, so Bind can run on an
// incomplete template and users of a part test it first.
template <class T>
Handle<T> Part(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// Rounds to two decimals, ties going to the even digit under the default floating-point rounding
// mode: 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 0.38.
float RoundHalfEven2(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0)) / 100.0f;
}

void SetShown(const Handle<Object>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Shows an effect node of the popup's templates looping its clip.
void ShowLooping(Object* object, const char* clip) {
    if (!object) {
        return;
    }
    object->SetActive(true);
    if (AnimationNode* effect = object->Get<AnimationNode>()) {
        effect->PlaySpineGraphic(clip, "", true, false);
    }
}

}  // namespace

// The album data is captured by reference and Init keeps a pointer to it, so it has to outlive the
// popup.
ProgressAlbumAlert* ProgressAlbumAlert::Create(AlbumData& albumData) {
    return BuildAlert<ProgressAlbumAlert>(kAddress, {kKitAtlas, kAtlas, kItemsAtlas, kRewardAtlas},
                                          [&albumData](ProgressAlbumAlert& alert) { alert.Init(albumData); });
}

// Lets another object hold the popup's pictures. The atlas list is the same as the one Create
// passes, and a new atlas has to be added in both places.
void ProgressAlbumAlert::HoldPictures(Object& holder, int32_t albumID) {
    const std::string picture = AlbumPictureAddress(albumID);
    holder.GetOrAdd<PopupPictures>().Hold({kKitAtlas, kAtlas, kItemsAtlas, kRewardAtlas},
                                          {AlbumPictureButton::kBackPicture, picture, kClaimAllPicture});
}

void ProgressAlbumAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

Object* ProgressAlbumAlert::ContainerObject() const {
    return Container() ? &Container()->GetObject() : nullptr;
}

// Runs its body once per popup. A second pass would add the close handler twice and list each
// picture button twice.
void ProgressAlbumAlert::Bind() {
    if (_bound) {
        return;
    }
    // Set before the base Init, so a nested call to Bind returns at once.
    _bound = true;
    VTAlertBase::Init();
    Object* c = ContainerObject();
    _scrollRect = Part<VTScrollRect>(c, "Scroll");
    _scrollContent = Handle<Object>(c ? c->Find("Scroll/Content") : nullptr);
    _progressSlider = Part<Slider>(c, "Scroll/Content/Progress");
    _starLight = Handle<Object>(c ? c->Find("Scroll/Content/Progress/Fill/StarLight") : nullptr);
    _rewardPanelPrefab = Handle<Object>(c ? c->Find("Scroll/Content/RewardPanel") : nullptr);
    _progressLabelPrefab = Handle<Object>(c ? c->Find("Scroll/Content/ProgressLabel") : nullptr);
    _titleLabel = Part<VTLocalizedText>(c, "TitlePlate/TitleLabel");
    _progressBubble = Handle<Object>(c ? c->Find("ProgressBubble") : nullptr);
    _cashNode = Handle<Object>(c ? c->Find("CashNode") : nullptr);
    _cashLabel = Part<VTText>(c, "CashNode/CashLabel");
    _pictureButtonsNode = Handle<Object>(c ? c->Find("Pictures") : nullptr);
    _claimAllNode = Handle<Object>(c ? c->Find("ClaimAll") : nullptr);
    _claimAllBg = Part<VTRawImageWebp>(c, "ClaimAll/Bg");
    _claimAllButton = Part<VTButton>(c, "ClaimAll/ClaimAllButton");
    _claimAllText = Part<VTLocalizedText>(c, "ClaimAll/Text");
    _dialogueFrame = Handle<Object>(c ? c->Find("Dialogue") : nullptr);
    _dialogueText = Part<VTLocalizedText>(c, "Dialogue/Text");
    _closeButton = Part<VTButton>(c, "CloseButton");
    _pictureShinePrefab = Handle<Object>(c ? c->Find("PictureShine") : nullptr);
    // The panel, label and shine nodes are templates: they stay hidden and their clones are
    // switched on one by one. The dialogue, bubble and star light are hidden until something shows
    // them.
    SetShown(_rewardPanelPrefab, false);
    SetShown(_progressLabelPrefab, false);
    SetShown(_pictureShinePrefab, false);
    SetShown(_dialogueFrame, false);
    SetShown(_progressBubble, false);
    SetShown(_starLight, false);
    if (_closeButton) {
        _closeButton->OnClickedEvent.Add(this, &ProgressAlbumAlert::OnCloseButtonClicked);
    }
    if (_scrollRect) {
        Handle<ProgressAlbumAlert> me(this);
        // The dialogue frame lies outside the scroll area, so it would not follow the panel it
        // points at once the content moves.
        _scrollRect->OnBeginDragCallback = [me] {
            if (me) {
                me->HideDialogue();
            }
        };
    }
    // Keeps the buttons in child order. PlayClaimAllBgAnimation relies on this order to choose the
    // direction in which each one flies.
    if (_pictureButtonsNode) {
        for (std::size_t i = 0; i < _pictureButtonsNode->ChildCount(); ++i) {
            if (auto* button = _pictureButtonsNode->Child(i).Get<AlbumPictureButton>()) {
                _pictureButtons.emplace_back(button);
            }
        }
    }
}

// Only shrinks: a window at 80% of kFitWidth gives 0.8, a wider one stays at 1. The scale is also
// stored, because the lifted piece and its shine leave the scaled container and have to apply it
// themselves.
void ProgressAlbumAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    _fitScale = width < kFitWidth ? RoundHalfEven2(width / kFitWidth) : 1.0f;
    if (Container()) {
        Container()->SetScale(_fitScale);
    }
}

void ProgressAlbumAlert::Init(AlbumData& albumData) {
    _albumData = &albumData;
    Bind();
    FitResolution();
    // Checked before Build, so that the title, ranks and pictures are laid out from the album
    // state after the check.
    if (albumData.CheckNewAlbum()) {
        OnUpdateAlbumButton.Raise();
    }
    Build();
}

// Can run again on a bound popup, as it does when the gallery closes on a newly opened album.
// InitScroll clears the old panels and labels itself.
void ProgressAlbumAlert::Build() {
    if (!_albumData) {
        return;
    }
    const int32_t n = _albumData->MaxRank();
    // The share of the bar taken by both end margins together. The divisor is the same width
    // InitScroll gives the content, so half the share is always 110 units: rank 1 stands 110 from
    // the left end and the last rank 110 from the right. It has to be set before InitScroll, which
    // places everything through MarkValue.
    _adjustment = 220.0f / (static_cast<float>(n) * kPanelStep + kBarMargin);
    if (_titleLabel) {
        _titleLabel->SetLocalizedFormat("PhotoAlbum.title", LocalizedFileTag::Merge, _albumData->AlbumID());
    }
    LoadWebpTexture("Bg");
    InitScroll();
    InitAlbumPictures();
}

// The place of a rank on the bar, from 0 to 1, with ranks counted from 1 and spread evenly between
// the margins. With 5 ranks and an adjustment of 0.2 the marks are 0.1, 0.3, 0.5, 0.7 and 0.9. One
// rank alone stands in the middle, which also avoids dividing by n - 1 = 0.
float ProgressAlbumAlert::MarkValue(int32_t rank) const {
    const int32_t n = _albumData ? _albumData->MaxRank() : 0;
    if (n <= 1) {
        return 0.5f;
    }
    return _adjustment / 2.0f + (1.0f - _adjustment) * static_cast<float>(rank - 1) / static_cast<float>(n - 1);
}

// Turns a reached rank and the amount collected towards the next one into a bar value. With 5
// ranks and an adjustment of 0.2, rank 2 with 5 of 10 collected gives 0.3 + 0.5 * 0.2 = 0.4.
float ProgressAlbumAlert::GetProgressValue(int32_t rank, int32_t collectNum) const {
    if (!_albumData) {
        return 0.0f;
    }
    const int32_t n = _albumData->MaxRank();
    // Anything collected beyond the last rank fills the bar to its end, past the last mark. With
    // nothing collected the code goes on and starts from the last rank's mark.
    if (collectNum >= 1 && rank >= n) {
        return 1.0f;
    }
    // Before the first rank the bar covers just the left margin: 5 of 10 with an adjustment of 0.2
    // gives 0.05, capped at 0.1. The divisor is at least 1, so a zero requirement does not divide
    // by zero.
    if (rank < 1) {
        const int32_t first = std::max(1, _albumData->GetCollectNum(1));
        return std::min(_adjustment / 2.0f,
                        (_adjustment / 2.0f) * static_cast<float>(collectNum) / static_cast<float>(first));
    }
    float value = MarkValue(rank);
    const int32_t next = _albumData->GetCollectNum(rank + 1);
    if (next >= 1 && n >= 2) {
        value += std::min(1.0f, static_cast<float>(collectNum) / static_cast<float>(next)) * (1.0f - _adjustment) /
                 static_cast<float>(n - 1);
    }
    return std::clamp(value, 0.0f, 1.0f);
}

const VTLocalizedText* ProgressAlbumAlert::DialogueText() const {
    return _dialogueText.Get();
}

float ProgressAlbumAlert::BarValue() const {
    return _progressSlider ? _progressSlider->Value() : 0.0f;
}

// Remembers the number besides showing it, so the end of the progress animation has a value to
// fall back on when there is no album data.
void ProgressAlbumAlert::SetShownCash(int32_t cash) {
    _shownCash = cash;
    if (_cashLabel) {
        _cashLabel->SetTextString(std::to_string(cash));
    }
}

void ProgressAlbumAlert::InitScroll() {
    // Sequences are killed before their panels are destroyed, so none goes on working on a panel
    // that is gone.
    for (Handle<AlbumRewardPanel>& panel : _panels) {
        if (panel) {
            panel->KillSequence();
            panel->GetObject().Destroy();
        }
    }
    _panels.clear();
    for (Handle<Object>& label : _labels) {
        if (label) {
            label->Destroy();
        }
    }
    _labels.clear();
    if (!_albumData || !_scrollContent) {
        return;
    }
    const int32_t n = _albumData->MaxRank();
    _contentWidth = static_cast<float>(n) * kPanelStep + kBarMargin;
    _scrollContent->SetSizeDelta({_contentWidth, _scrollContent->SizeDelta().y});
    Handle<ProgressAlbumAlert> me(this);
    for (int32_t rank = 1; rank <= n; ++rank) {
        const float x = MarkValue(rank) * _contentWidth;
        // The status decides both the look of the panel and whether the label below is shown: the
        // total needed is displayed for locked ranks only.
        const AlbumPanelStatus status = _albumData->GetRewardStaus(rank);
        if (_rewardPanelPrefab) {
            Object& copy = _rewardPanelPrefab->Clone(_scrollContent.Get());
            copy.SetName("RewardPanel_" + std::to_string(rank));
            copy.SetActive(true);
            copy.SetAnchoredPosition({x, _rewardPanelPrefab->AnchoredPosition().y});
            if (auto* panel = copy.Get<AlbumRewardPanel>()) {
                panel->Reload(_albumData->GetBonusCfg(rank), status);
                Handle<AlbumRewardPanel> handle(panel);
                // The callbacks hold handles and test them, since either the popup or the panel
                // may be gone when the event arrives.
                panel->OnClickedEvent.Add(this, [me, handle] {
                    if (me && handle) {
                        me->RewardPanelAction(handle.Get());
                    }
                });
                panel->DidClaimReward.Add(this, [me](int32_t r, MergeReward reward) {
                    if (me) {
                        me->DidClaimReward(r, reward);
                    }
                });
                _panels.emplace_back(panel);
            }
        }
        if (_progressLabelPrefab) {
            Object& copy = _progressLabelPrefab->Clone(_scrollContent.Get());
            copy.SetActive(status == AlbumPanelStatus::Locked);
            copy.SetAnchoredPosition({x, _progressLabelPrefab->AnchoredPosition().y});
            if (auto* text = copy.Get<VTText>()) {
                text->SetTextString(std::to_string(_albumData->GetTotalCollectNum(rank)));
            }
            _labels.emplace_back(&copy);
        }
    }
    if (_progressSlider) {
        Object& bar = _progressSlider->GetObject();
        bar.SetSizeDelta({_contentWidth - 40.0f, bar.SizeDelta().y});
        bar.SetAnchoredPosition({_contentWidth / 2.0f, bar.AnchoredPosition().y});
        // Placed first among its siblings so that the panels and labels are drawn over the bar.
        bar.SetAsFirstSibling();
        // Starts at the progress last shown, not at the true one. ShowProgressAnimation later
        // reads this value back as the start of its run.
        _progressSlider->SetValueSilently(GetProgressValue(_albumData->TempRank(), _albumData->TempCollect()));
    }
    if (_scrollRect) {
        _scrollRect->SetContent(_scrollContent);
        _scrollRect->SetVertical(false);
        _scrollRect->SetHorizontal(true);
        _scrollRect->SetMovementType(MovementType::Clamped);
        // Opens on the next rank to reach, or on the last one when all are reached. With 5 ranks,
        // a shown rank of 2 gives index 2 and so the mark of rank 3, while a shown rank of 5 gives
        // index 4 and the mark of rank 5.
        const int32_t index = std::min(n, _albumData->TempRank() + 1) - 1;
        const float target = MarkValue(index + 1) * _contentWidth;
        _scrollRect->ScrollToPosition({target, 0.0f}, false);
    }
    SetShownCash(_albumData->GetTempTotalCollectNum());
}

// Shows either the piece buttons or the claim-all picture, going by the maximum last shown. A
// maximum reached since then is left for the animation to reveal.
void ProgressAlbumAlert::InitAlbumPictures() {
    if (!_albumData) {
        return;
    }
    if (_albumData->IsTempMax()) {
        SetShown(_pictureButtonsNode, false);
        SetShown(_claimAllNode, true);
        if (_claimAllNode) {
            // Puts alpha and scale back to rest, because PlayClaimAllBgAnimation starts the node
            // at alpha 0 and scale 1.1, and its button at scale 2.
            _claimAllNode->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
            _claimAllNode->SetLocalScale2D({1.0f, 1.0f});
        }
        if (_claimAllBg) {
            _claimAllBg->LoadWebpTexture();
        }
        // The last album has no next one to go on to, so it gets its own text and no claim-all
        // button.
        const bool last = _albumData->AlbumID() >= MergeCfgConstant::MaxAlbumID;
        if (_claimAllText) {
            _claimAllText->SetLocalized(last ? "PhotoAlbum.info_5" : "PhotoAlbum.info_6", LocalizedFileTag::Merge);
        }
        if (_claimAllButton) {
            _claimAllButton->GetObject().SetActive(!last);
            _claimAllButton->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
            _claimAllButton->GetObject().SetLocalScale2D({1.0f, 1.0f});
        }
        return;
    }
    SetShown(_pictureButtonsNode, true);
    SetShown(_claimAllNode, false);
    for (Handle<AlbumPictureButton>& button : _pictureButtons) {
        if (button) {
            button->Reload(_albumData->AlbumID(), _albumData->IsPictureCollected(button->PictureID()));
        }
    }
}

bool ProgressAlbumAlert::IsClaimAllShown() const {
    return _claimAllNode && _claimAllNode->ActiveSelf();
}

bool ProgressAlbumAlert::IsClaimAllButtonShown() const {
    return IsClaimAllShown() && _claimAllButton && _claimAllButton->GetObject().ActiveSelf();
}

// Looks the button up by its own picture ID, not by its position in the list, and gives null when
// no button has it.
AlbumPictureButton* ProgressAlbumAlert::PictureButton(int32_t pictureID) const {
    for (const Handle<AlbumPictureButton>& button : _pictureButtons) {
        if (button && button->PictureID() == pictureID) {
            return button.Get();
        }
    }
    return nullptr;
}

// Decides before the popup appears whether there is progress to play, and keeps input off
// meanwhile. AlertDidShow picks the decision up when the show animation ends.
void ProgressAlbumAlert::PlayShowAnimation(AlertAnimation animation) {
    SetEnabled(false);
    _progressPending = _albumData && _albumData->CanShowProgressAnimation();
    VTAlertBase::PlayShowAnimation(animation);
}

// Reached twice when progress is pending: first at the end of the show animation, then from the
// end of the progress animation. The flag is cleared before ShowProgressAnimation, otherwise the
// second call would start the animation over instead of reaching the base class.
void ProgressAlbumAlert::AlertDidShow() {
    if (_progressPending) {
        // The show animation has ended: the way to the true progress plays before the popup takes input.
        _progressPending = false;
        ShowProgressAnimation();
        return;
    }
    _progressRunning = false;
    VTAlertBase::AlertDidShow();
}

// Schedules one leg of the cash counter. The tween is created when its moment comes, not in
// advance, and sets the label to the leg's start first, so consecutive legs join without depending
// on where the previous one stopped.
void ProgressAlbumAlert::CountCash(SequenceBuilder& sequence, float at, int32_t from, int32_t to, float seconds,
                                   Ease ease) {
    Handle<ProgressAlbumAlert> me(this);
    // Shared because the tween's getter and setter both need the running value after this method
    // has returned. It is kept as a float, and only the label gets the rounded number.
    auto value = std::make_shared<float>(static_cast<float>(from));
    sequence.InsertCallback(at, [me, value, from, to, seconds, ease] {
        if (!me) {
            return;
        }
        *value = static_cast<float>(from);
        me->SetShownCash(from);
        To<float>(
            me.Get(), [value] { return *value; },
            [me, value](const float& v) {
                *value = v;
                if (me) {
                    me->SetShownCash(static_cast<int32_t>(std::lround(v)));
                }
            },
            static_cast<float>(to), std::max(0.01f, seconds))
            .Ease(ease);
    });
}

// Sends four copies of the cash icon up and then into the counter, each on a sequence of its own.
// They start 0.15 s apart and need 0.3 + 0.4 s, so they land at 0.7, 0.85, 1.0 and 1.15 s, each
// giving the counter a short bump and then destroying itself.
void ProgressAlbumAlert::FlyCashIcons(SequenceBuilder& sequence) {
    Object* container = ContainerObject();
    if (!_cashNode || !container) {
        return;
    }
    // The copies become children of the container, so the counter's position is first converted to
    // the container's space.
    const glm::vec2 node = container->WorldToLocal(_cashNode->WorldPosition());
    const float width = _cashNode->SizeDelta().x;
    const float height = _cashNode->SizeDelta().y;
    Object* icon = _cashNode->Find("Icon");
    if (!icon) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        Object& copy = icon->Clone(container);
        ShowLooping(copy.Find("StarLightAnimation"), kStarLightClip);
        copy.SetLocalPosition2D({node.x - 100.0f, node.y - 60.0f});
        copy.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        copy.SetLocalScale2D({0.4f, 0.4f});
        Handle<Object> cash(&copy);
        const glm::vec2 rise = copy.LocalPosition2D() + glm::vec2{-40.0f, 30.0f};
        // The landing point is 40 units in from half the node's width to the left: for a node 200
        // wide that is 60 left of its position.
        const glm::vec2 land{node.x - width / 2.0f + 40.0f, node.y + height / 8.0f};
        Handle<Object> counter(_cashNode.Get());
        Sequence(&copy)
            .AppendInterval(0.15f * static_cast<float>(i))
            .Append(MoveTo(cash, rise, 0.3f).Ease(Ease::OutSine))
            .Join(FadeTo(cash, 1.0f, 0.3f).Ease(Ease::OutSine))
            .Join(ScaleTo(cash, 1.1f, 0.3f).Ease(Ease::OutSine))
            .Append(MoveTo(cash, land, 0.4f).Ease(Ease::InSine))
            .Join(ScaleTo(cash, 0.4f, 0.4f).Ease(Ease::InSine))
            .Then([cash, counter] {
                if (counter) {
                    Sequence(counter.Get())
                        .Append(ScaleTo(counter, 0.9f, 0.05f).Ease(Ease::OutSine))
                        .Append(ScaleTo(counter, 1.0f, 0.05f).Ease(Ease::InSine));
                }
                if (cash) {
                    cash->Destroy();
                }
            });
    }
    (void)sequence;
}

// Takes an index from 0, so rank 1 has label 0. Alpha goes back to 1 once the label is inactive,
// so a label switched on again is not invisible.
void ProgressAlbumAlert::HideCumulativeLabel(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(_labels.size()) && _labels[index]) {
        Handle<Object> label = _labels[index];
        FadeTo(label, 0.0f, 0.2f).Then(this, [label] {
            if (label) {
                label->SetActive(false);
                label->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
            }
        });
    }
}

// Computes all times up front from distances on the bar, then places callbacks on one sequence.
// Legs of the counter, panel unlocks and the bar therefore stay in step as long as they use the
// same delays. It ends in AlertDidShow, either directly or after the gallery.
void ProgressAlbumAlert::ShowProgressAnimation() {
    if (!_albumData) {
        AlertDidShow();
        return;
    }
    AlbumData& album = *_albumData;
    _progressRunning = true;
    SetEnabled(false);
    const int32_t n = album.MaxRank();
    const float start = BarValue();
    const float end = GetProgressValue(album.CurrentRank(), album.CurrentCollect());
    // The bar runs at constant speed, so time is distance times kBarSeconds. With 5 ranks and an
    // adjustment of 0.2, going from 0.05 to 0.5 takes 0.45 of kBarSeconds, the first mark at 0.1
    // is reached after 0.05 of it, and each further rank takes 0.2. Negative distances count as no
    // time.
    const float progressTime = std::max(0.0f, (end - start) * kBarSeconds);
    const float firstDelay = std::max(0.0f, (GetProgressValue(album.TempRank() + 1, 0) - start) * kBarSeconds);
    const float rankDelay = n > 1 ? (1.0f - _adjustment) * kBarSeconds / static_cast<float>(n - 1) : 0.0f;
    const int32_t tempRank = album.TempRank();
    const int32_t currentRank = album.CurrentRank();
    const int32_t d = currentRank - tempRank;
    // Grows into the moment when everything has been played: 1 s more when a rank is gained,
    // kPieceSeconds for each piece and 0.9 s for the claim-all picture.
    float wait = progressTime + kStartDelay;
    Handle<ProgressAlbumAlert> me(this);
    // Stops an earlier run first, as the gallery's dismissal can start this animation again on the
    // same popup.
    _progressSequence.Kill();
    SequenceBuilder sequence = Sequence(this);
    _progressSequence = sequence;

    SoundManager::PlayEffect(SoundEffect::MergeAlbumCollectCash);
    FlyCashIcons(sequence);
    // The bar moves forward only. The sparkle on its tip is shown for exactly the run and hidden
    // when the tween completes.
    if (start < end && _progressSlider) {
        Handle<Slider> slider = _progressSlider;
        Handle<Object> sparkle = _starLight;
        sequence.InsertCallback(kStartDelay, [me, slider, sparkle, start, end, progressTime] {
            if (!me || !slider) {
                return;
            }
            ShowLooping(sparkle.Get(), kStarLightClip);
            To<float>(
                me.Get(), [slider] { return slider ? slider->Value() : 0.0f; },
                [slider](const float& v) {
                    if (slider) {
                        slider->SetValueSilently(v);
                    }
                },
                end, std::max(0.01f, progressTime))
                .Ease(Ease::Linear)
                .Then(me.Get(), [sparkle] { SetShown(sparkle, false); });
            (void)start;
        });
    }
    const int32_t shownTotal = album.GetTempTotalCollectNum();
    const int32_t trueTotal = album.GetCurrentTotalCollectNum();
    bool granted = false;
    if (d >= 1) {
        const float scrollAt = 2.5f;
        // Counts from 0, so the target is the rank after the one just reached, held at the last
        // rank: with 5 ranks, current rank 3 scrolls to rank 4 and current rank 5 to rank 5.
        const int32_t scrollIndex = std::min(currentRank, n - 1);
        sequence.InsertCallback(scrollAt, [me, scrollIndex, progressTime] {
            if (me && me->_scrollRect) {
                const float target = me->MarkValue(scrollIndex + 1) * me->_contentWidth;
                me->_scrollRect->ScrollToPosition({target, 0.0f}, true, std::max(0.01f, progressTime), Ease::OutSine);
            }
        });
        // Continues from the piece last shown, so several pieces gained in one go get consecutive
        // IDs: from 1, two pieces play as 2 and 3.
        int32_t picture = album.TempPictureID();
        int32_t scheduledPieces = 0;
        // Goes through the newly reached ranks in order. From shown rank 1 to current rank 3 it
        // handles ranks 2 and 3, whose panels and labels have the indices 1 and 2.
        for (int32_t k = 0; k < d; ++k) {
            const int32_t index = tempRank + k;
            const int32_t rank = index + 1;
            const MergeAlbumBonusCfg* row = album.GetBonusCfg(rank);
            const bool piece = row && row->Reward.Type == static_cast<int32_t>(MergeRewardType::MergePicture);
            if (piece) {
                // The piece is the player's before any of its animation plays.
                album.DidClaim(rank, row->Reward);
            }
            // Copied by value for the callback, so it does not depend on the config row when it
            // runs.
            const MergeReward reward = row ? row->Reward : MergeReward();
            const float at = firstDelay + kStartDelay + rankDelay * static_cast<float>(k);
            // Fires as the bar passes the rank's mark. A piece is already claimed, so its panel
            // goes straight to the claimed look and the claim is announced, while other rewards
            // only unlock and wait for the player's tap.
            sequence.InsertCallback(at, [me, index, piece, reward] {
                if (!me) {
                    return;
                }
                if (AlbumRewardPanel* panel = me->GetRewardPanel(index)) {
                    if (piece) {
                        panel->PlayClaimedAnimation();
                    } else {
                        panel->PlayUnlockAnimation();
                    }
                }
                if (piece) {
                    me->OnClaimReward.Raise(reward);
                }
                me->HideCumulativeLabel(index);
            });
            // Splits the count at every rank passed. With totals of 10 and 25 for two gained
            // ranks, 4 shown and 30 true, the legs are 4 to 10, 10 to 25 and, after the loop, 25
            // to 30, each starting when the bar reaches the mark before it.
            if (k == 0) {
                wait += 1.0f;
                CountCash(sequence, kStartDelay, shownTotal, album.GetTotalCollectNum(rank), firstDelay, Ease::Linear);
            } else {
                CountCash(sequence, firstDelay + kStartDelay + rankDelay * static_cast<float>(k - 1),
                          album.GetTotalCollectNum(rank - 1), album.GetTotalCollectNum(rank), rankDelay, Ease::OutQuad);
            }
            if (piece) {
                ++picture;
                // Pieces play one after another once the bar has stopped, each slot lasting
                // kPieceSeconds. A piece on the first gained rank starts 1.0 s after the bar, the
                // others are offset by 1.2 s plus the slots before them.
                const float pieceAt =
                    k == 0 && scheduledPieces == 0
                        ? progressTime + 1.0f + kStartDelay
                        : static_cast<float>(scheduledPieces) * kPieceSeconds + progressTime + 1.2f + kStartDelay;
                const int32_t p = picture;
                sequence.InsertCallback(pieceAt, [me, p] {
                    if (me) {
                        me->PlayClaimPictureAnimation(p);
                    }
                });
                ++scheduledPieces;
                granted = true;
                _didClaimPicture = true;
                TAManager::MergeAlbum(TAEventMergeAlbum(album.AlbumID(), p));
                wait += kPieceSeconds;
            }
        }
        if (album.CurrentCollect() > 0) {
            const float at = firstDelay + rankDelay * static_cast<float>(d - 1) + kStartDelay;
            CountCash(sequence, at, album.GetTotalCollectNum(currentRank), trueTotal,
                      std::max(0.1f, progressTime - firstDelay - rankDelay * static_cast<float>(d)), Ease::Linear);
        }
    } else {
        CountCash(sequence, kStartDelay, shownTotal, trueTotal, progressTime, Ease::Linear);
    }
    // The claim-all picture is revealed here only if no piece was granted, since the pieces' own
    // animations occupy this time. The added 0.9 s matches the longest part of the reveal, the
    // button: 0.5 + 0.2 + 0.1 + 0.1.
    if (!granted && album.IsMax() && !IsClaimAllShown()) {
        sequence.InsertCallback(wait, [me] {
            if (me) {
                me->PlayClaimAllBgAnimation();
            }
        });
        wait += 0.9f;
    }
    sequence.InsertCallback(wait, [me, granted] {
        if (!me) {
            return;
        }
        // Sets the exact total, whatever the counting legs have left on the label.
        me->SetShownCash(me->_albumData ? me->_albumData->GetCurrentTotalCollectNum() : me->_shownCash);
        // When the third piece has asked for the gallery, the popup is not finished yet, and the
        // gallery's dismissal calls AlertDidShow instead. The flag must therefore be set before
        // this callback runs.
        if (!me->_showCollectAlbum) {
            me->AlertDidShow();
        }
        if (granted && me->_progressBubble) {
            me->_progressBubble->SetActive(true);
            if (auto* node = me->_progressBubble->Get<VTNode>()) {
                AnimationExtensions::DelayShowAction(*node, 1.2f);
            }
        }
    });
    // Comes last because the schedule above is worked out from the Temp values. The callbacks use
    // captured copies and are not affected by the change.
    album.SyncProgress();
    album.SyncPicture();
}

// Lifts a granted piece out of its row onto a temporary layer over a dimmed popup, adds the shine
// around it, and puts it back after kPieceSeconds. Nothing happens when no button has the given
// ID.
void ProgressAlbumAlert::PlayClaimPictureAnimation(int32_t pictureID) {
    AlbumPictureButton* button = PictureButton(pictureID);
    Object* root = &GetObject();
    if (!button) {
        return;
    }
    SoundManager::PlayEffect(SoundEffect::MergePictureCollect);
    button->PlayCollectAnimation(_fitScale);
    // The layer above the popup: a dimming shade, and the piece lifted over it.
    Object& stage = root->AddChild("AnimationLayer");
    stage.EnsureRect();
    // Anchored to all four corners with no extra size, so the layer covers the whole popup root.
    // It is a child of the root and not of the container, hence the separate use of _fitScale.
    stage.SetAnchorMin({0.0f, 0.0f});
    stage.SetAnchorMax({1.0f, 1.0f});
    stage.SetSizeDelta({0.0f, 0.0f});
    stage.SetAsLastSibling();
    Object* layer = &stage;
    Object* dim = nullptr;
    if (ShadowLayer()) {
        dim = &ShadowLayer()->GetObject().Clone(&stage);
        dim->SetName("Shade");
    }
    Handle<Object> shade(layer);
    Handle<Object> dimming(dim);
    Handle<ProgressAlbumAlert> me(this);
    Handle<AlbumPictureButton> piece(button);
    Handle<Object> home(_pictureButtonsNode.Get());
    const int32_t p = pictureID;
    if (layer) {
        if (dim) {
            dim->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        }
        button->SetEnabled(false);
        // Moves the button to the layer while keeping its place on screen. It is disabled
        // meanwhile, so it cannot be tapped while it is lifted.
        button->GetObject().SetParent(layer, true);
        button->GetObject().SetAsLastSibling();
        // The shade takes 0.33 + 1.0 + 0.33 = 1.66 s, which has to fit into kPieceSeconds, when
        // the layer is destroyed.
        Sequence(layer)
            .Append(FadeTo(dimming, 1.0f, 0.33f))
            .AppendInterval(1.0f)
            .Append(FadeTo(dimming, 0.0f, 0.33f))
            .Then([me, p] {
                // The third piece completes the album's pictures, so the gallery opens 0.8 s after
                // the shade has gone. The flag is raised at once to keep the progress sequence
                // from finishing the popup in between.
                if (me && p > 2) {
                    me->_showCollectAlbum = true;
                    me->GetWorld().Timers().After(me.Get(), 0.8f, [me] {
                        if (me) {
                            me->CollectAlbumAction(true);
                        }
                    });
                }
            });
        // The shine's two halves, behind the piece and in front of it.
        const glm::vec2 at = layer->WorldToLocal(button->GetObject().WorldPosition());
        for (const char* clip : {kShineBehindClip, kShineInFrontClip}) {
            AnimationNode* shine = ShowPictureShineAnimation(*layer, at);
            if (!shine) {
                break;
            }
            Object& node = shine->GetObject();
            node.SetLocalScale2D(glm::vec2(node.LocalScale()) * _fitScale);
            // Taking the button's own sibling index puts this half just behind it, while the other
            // half goes to the end and lies in front.
            if (clip == kShineBehindClip) {
                node.SetSiblingIndex(static_cast<int>(button->GetObject().SiblingIndex()));
            } else {
                node.SetAsLastSibling();
            }
            shine->PlaySpineGraphic(clip, "", false, true);
        }
    }
    GetWorld().Timers().After(this, kPieceSeconds, [piece, home, shade] {
        // The piece has to leave the layer before the layer is destroyed, otherwise the button
        // would be destroyed with it.
        if (piece && home) {
            piece->GetObject().SetParent(home.Get(), true);
            piece->SetEnabled(true);
        }
        if (shade) {
            shade->Destroy();
        }
    });
    if (_progressBubble && _progressBubble->ActiveSelf()) {
        _progressBubble->SetActive(false);
    }
}

// Gives a switched-on copy of the shine, or null when there is no template or the copy has no
// animation node. In the latter case the useless copy is destroyed, so nothing stays on the layer.
AnimationNode* ProgressAlbumAlert::ShowPictureShineAnimation(Object& layer, glm::vec2 position) {
    if (!_pictureShinePrefab) {
        return nullptr;
    }
    Object& copy = _pictureShinePrefab->Clone(&layer);
    copy.SetActive(true);
    copy.SetLocalPosition2D(position + glm::vec2{0.0f, kShineRise});
    copy.SetLocalScale2D(glm::vec2(kShineScale));
    AnimationNode* shine = copy.Get<AnimationNode>();
    if (!shine) {
        copy.Destroy();
    }
    return shine;
}

// Swaps the piece buttons for the claim-all picture: the picture settles from scale 1.1 while
// fading in, the button drops in from scale 2, and the pieces fly off.
void ProgressAlbumAlert::PlayClaimAllBgAnimation() {
    if (!_claimAllNode || !_albumData) {
        return;
    }
    Handle<Object> node = _claimAllNode;
    node->SetActive(true);
    node->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    node->SetLocalScale2D({1.1f, 1.1f});
    if (_claimAllBg) {
        _claimAllBg->LoadWebpTexture();
    }
    Sequence(node.Get())
        .AppendInterval(0.33f)
        .Append(ScaleTo(node, 1.0f, 0.37f).Ease(Ease::OutSine))
        .Join(FadeTo(node, 1.0f, 0.37f));
    const bool last = _albumData->AlbumID() >= MergeCfgConstant::MaxAlbumID;
    if (_claimAllText) {
        _claimAllText->SetLocalized(last ? "PhotoAlbum.info_5" : "PhotoAlbum.info_6", LocalizedFileTag::Merge);
    }
    if (_claimAllButton) {
        Handle<Object> button(&_claimAllButton->GetObject());
        button->SetActive(!last);
        button->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        button->SetLocalScale2D({2.0f, 2.0f});
        Sequence(button.Get())
            .AppendInterval(0.5f)
            .Append(ScaleTo(button, 0.9f, 0.2f).Ease(Ease::OutSine))
            .Join(FadeTo(button, 1.0f, 0.2f))
            .Append(ScaleTo(button, 1.05f, 0.1f).Ease(Ease::OutSine))
            .Append(ScaleTo(button, 1.0f, 0.1f).Ease(Ease::OutSine));
    }
    // Runs 1, 0, -1 over three pieces. The first moves 20 right and then to 150 left of its place,
    // the second stays, and the third mirrors the first. An empty entry still takes its step, so
    // the pieces after it keep their direction.
    float a = 1.0f;
    for (Handle<AlbumPictureButton>& piece : _pictureButtons) {
        if (!piece) {
            a -= 1.0f;
            continue;
        }
        Handle<Object> o(&piece->GetObject());
        const float x = o->LocalPosition2D().x;
        Sequence(o.Get())
            .Append(MoveXTo(o, x + 20.0f * a, 0.33f).Ease(Ease::InSine))
            .Append(MoveXTo(o, x - 150.0f * a, 0.37f).Ease(Ease::OutSine))
            .Join(FadeTo(o, 0.0f, 0.37f))
            .Join(ScaleTo(o, 1.05f, 0.37f).Ease(Ease::OutSine))
            .Then([o, x] {
                // Once hidden, the piece gets its place, alpha and scale back, so it is at rest if
                // it is shown again.
                if (o) {
                    o->SetActive(false);
                    o->SetLocalPosition2D({x, o->LocalPosition2D().y});
                    o->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
                    o->SetLocalScale2D({1.0f, 1.0f});
                }
            });
        a -= 1.0f;
    }
}

// Does nothing while the popup is still appearing or already leaving, so repeated calls are
// harmless. Panel sequences are stopped before the base class starts its closing animation.
void ProgressAlbumAlert::Dismiss(AlertAnimation animation) {
    if (IsDismissing() || IsShowing()) {
        return;
    }
    for (Handle<AlbumRewardPanel>& panel : _panels) {
        if (panel) {
            panel->KillSequence();
        }
    }
    VTAlertBase::Dismiss(animation);
}

void ProgressAlbumAlert::OnAlertClicked() {
    VTAlertBase::OnAlertClicked();
    if (_showDialogue) {
        HideDialogue();
    }
}

// Runs when a panel reports a claim. A rank already claimed is ignored, so a repeated event does
// not grant its reward twice.
void ProgressAlbumAlert::DidClaimReward(int32_t rank, const MergeReward& reward) {
    if (!_albumData) {
        return;
    }
    if (_albumData->HasClaimedReward(_albumData->AlbumID(), rank)) {
        return;
    }
    {
        // The batch covers both granting the reward and marking the rank as claimed, and ends with
        // this block, before OnClaimReward is raised.
        MergeData::SaveBatch batch(_albumData->Root());
        Handle<ProgressAlbumAlert> me(this);
        OnGrantReward.Raise(reward);
        // A handler of OnGrantReward may destroy the popup, so the handle is tested before any
        // member is used again.
        if (!me) {
            return;
        }
        _albumData->DidClaim(rank, reward);
    }
    OnClaimReward.Raise(reward);
    // When this claim opens a new album, input is switched off and the popup leaves after
    // kNewAlbumDelay. The handle is tested again after the event, whose handlers may already have
    // removed the popup.
    if (_albumData->CheckNewAlbum()) {
        SetEnabled(false);
        Handle<ProgressAlbumAlert> me(this);
        GetWorld().Timers().After(this, kNewAlbumDelay, [me] {
            if (me) {
                me->OnShowNewAlbum.Raise();
            }
            if (me) {
                me->Dismiss();
            }
        });
    }
}

void ProgressAlbumAlert::RewardPanelAction(AlbumRewardPanel* panel) {
    if (!panel) {
        return;
    }
    ShowDialogue(panel->Rank(), AlbumDialogueType::RewardPanelDialogue, &panel->GetObject());
}

void ProgressAlbumAlert::PictureButtonAction(int32_t buttonID) {
    if (!_albumData) {
        return;
    }
    // Pieces are collected in order, so one comparison is enough: with a current ID of 2, buttons
    // 1 and 2 open their picture and button 3 shows the dialogue.
    if (_albumData->CurrentPictureID() >= buttonID) {
        HideDialogue();
        if (auto* alert = AlbumPictureDisplayAlert::Create(buttonID, _albumData->AlbumID())) {
            alert->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
        }
        return;
    }
    AlbumPictureButton* button = PictureButton(buttonID);
    ShowDialogue(buttonID, AlbumDialogueType::PictureButtonDialogue, button ? &button->GetObject() : nullptr);
}

void ProgressAlbumAlert::ClaimRestRewardAction() {
    if (!IsEnabled()) {
        return;
    }
    // Input goes off before the event is raised, so a second tap is stopped by the check above and
    // does not claim again.
    SetEnabled(false);
    OnClaimAllReward.Raise();
    Dismiss();
}

// Opens the gallery over the popup and shrinks the container out of sight behind it. With
// showAnimation set, this is the step that completes the progress animation, and closing the
// gallery finishes the popup's start.
void ProgressAlbumAlert::CollectAlbumAction(bool showAnimation) {
    if (!_albumData) {
        return;
    }
    HideDialogue();
    CollectAlbumAlert* gallery = CollectAlbumAlert::Create(*_albumData, showAnimation);
    if (!gallery) {
        return;
    }
    // The check runs after the gallery has been created from the album just completed, and is
    // skipped altogether when the gallery is opened without its animation.
    const bool opened = showAnimation && _albumData->CheckNewAlbum();
    Handle<ProgressAlbumAlert> me(this);
    gallery->OnAlertWillDismiss.Add(this, [me, showAnimation, opened](VTAlertBase*) {
        if (!me) {
            return;
        }
        me->HideDialogue();
        if (showAnimation) {
            // With a new album open the whole popup is rebuilt. The gallery flag is cleared before
            // any further run, since the end of ShowProgressAnimation reads it to decide whether
            // to call AlertDidShow. Progress already made in the new album is then played at once,
            // with input off again.
            if (opened) {
                me->OnUpdateAlbumButton.Raise();
                me->Build();
                me->_showCollectAlbum = false;
                me->_didClaimPicture = false;
                me->AlertDidShow();
                if (me->_albumData && me->_albumData->CanShowProgressAnimation()) {
                    me->SetEnabled(false);
                    me->ShowProgressAnimation();
                }
            } else {
                me->_showCollectAlbum = false;
                me->InitAlbumPictures();
                me->AlertDidShow();
            }
        }
        // Brings the container back from half size and fully transparent, undoing the shrink that
        // is started below when the gallery opens.
        if (VTNode* container = me->Container()) {
            Handle<Object> c(&container->GetObject());
            container->SetScale(0.5f);
            c->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
            Sequence(me.Get())
                .Append(ScaleTo(c, me->AlertContainerScale(), ShowActionDuration).Ease(Ease::OutBack))
                .Join(FadeTo(c, 1.0f, ShowActionDuration))
                .RealTime();
        }
    });
    gallery->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    if (VTNode* container = Container()) {
        Handle<Object> c(&container->GetObject());
        Sequence(this)
            .Append(ScaleTo(c, AlertContainerScale() * 0.5f, DismissActionDuration).Ease(Ease::InBack))
            .Join(FadeTo(c, 0.0f, DismissActionDuration))
            .AppendInterval(0.01f)
            .RealTime();
    }
}

void ProgressAlbumAlert::HelpAlertAction() {
    HideDialogue();
    if (auto* help = AlbumHelpAlert::Create()) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void ProgressAlbumAlert::OnCloseButtonClicked() {
    OnClickOnCloseButton.Raise();
}

// One bubble serves panels and pictures. A tap on the same target while it is open just closes it,
// and a tap on another one closes it and opens it there.
void ProgressAlbumAlert::ShowDialogue(int32_t dialogueID, AlbumDialogueType type, Object* target) {
    if (!_dialogueFrame || !_dialogueText || !target || !_albumData) {
        return;
    }
    const bool same = dialogueID == _albumDialogueID && type == _albumDialogueType;
    if (_showDialogue) {
        HideDialogue();
        if (same) {
            return;
        }
    }
    const AlbumPanelStatus status = type == AlbumDialogueType::RewardPanelDialogue
                                        ? _albumData->GetRewardStaus(dialogueID)
                                        : AlbumPanelStatus::Locked;
    // A reward ready to claim has its own button on the panel, so it gets no explanation.
    if (type == AlbumDialogueType::RewardPanelDialogue && status == AlbumPanelStatus::Available) {
        return;
    }
    if (!same) {
        _albumDialogueID = dialogueID;
        _albumDialogueType = type;
        const char* key = type == AlbumDialogueType::PictureButtonDialogue ? "PhotoAlbum.info_2"
                          : status == AlbumPanelStatus::Locked             ? "PhotoAlbum.info_4"
                                                                           : "PhotoAlbum.info_3";
        _dialogueText->SetLocalized(key, LocalizedFileTag::Merge);
    }
    // Raised by half the target's height plus 70: for a target 200 high that is 170.
    PopAlbumBubble(*_dialogueFrame, *target, target->SizeDelta().y / 2.0f + 70.0f);
    _showDialogue = true;
}

// Leaves the dialogue's ID and type as they are, because ShowDialogue compares them to recognise a
// second tap on the same target.
void ProgressAlbumAlert::HideDialogue() {
    if (!_showDialogue || !_dialogueFrame) {
        return;
    }
    _showDialogue = false;
    DropAlbumBubble(this, *_dialogueFrame);
}

// The rank counts from 0 here: 0 scrolls to the mark of rank 1. Without a scroll area the
// completion runs at once, so a caller waiting for it is not left hanging; otherwise it runs after
// kScrollSeconds.
void ProgressAlbumAlert::ScrollToRank(int32_t rank, std::function<void()> onComplete) {
    if (!_scrollRect || !_scrollContent) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    const float target = MarkValue(rank + 1) * _contentWidth;
    _scrollRect->ScrollToPosition({target, 0.0f}, true, kScrollSeconds, Ease::OutSine);
    GetWorld().Timers().After(this, kScrollSeconds, [done = std::move(onComplete)] {
        if (done) {
            done();
        }
    });
}

// Takes an index from 0, so rank 3 is index 2. Null comes back for an index out of range, and
// callers have to test for it.
AlbumRewardPanel* ProgressAlbumAlert::GetRewardPanel(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_panels.size())) {
        return nullptr;
    }
    return _panels[index].Get();
}

namespace {
// Makes the popup and its button operations known by name. The strings are what templates refer
// to, so renaming a method is harmless while renaming a string breaks the link.
const ComponentRegistrar<ProgressAlbumAlert> kProgressAlbumAlert(
    "ProgressAlbumAlert", [](ComponentFields<ProgressAlbumAlert>& f) {
        f.Operation("ClaimRestRewardAction", &ProgressAlbumAlert::ClaimRestRewardAction)
            .Operation("HelpAlertAction", &ProgressAlbumAlert::HelpAlertAction)
            .Operation("GalleryButtonAction", &ProgressAlbumAlert::GalleryButtonAction)
            .Operation("PictureButton1Action", &ProgressAlbumAlert::PictureButton1Action)
            .Operation("PictureButton2Action", &ProgressAlbumAlert::PictureButton2Action)
            .Operation("PictureButton3Action", &ProgressAlbumAlert::PictureButton3Action)
            .Operation("CloseButtonAction", &ProgressAlbumAlert::CloseButtonAction);
    });
}  // namespace

}  // namespace lb::merge
