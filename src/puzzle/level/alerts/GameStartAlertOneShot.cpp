/*
 * Runs the start popup of a single-attempt level on top of GameStartAlert: it finds the variant's
 * own parts, animates shine and badge along with the sheet, and drives a two-step lesson. The
 * lesson works by reparenting: parts of the sheet move onto the shade layer and later return to a
 * remembered sibling index. CheckGuide starts it and DismissGuide advances or ends it. EndGuide is
 * the single teardown, and it also runs on dismissal and recycling, so the parts are back on the
 * sheet before the layer goes.
 */
#include "puzzle/level/alerts/GameStartAlertOneShot.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/skeleton/VTSkeleton.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/level/alerts/LevelTag.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

namespace {

// Null without a data manager, a user or a record. The pointer is borrowed from the user's data,
// so fetch it anew instead of keeping it.
OneShotData* OneShotRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->OneShotData().get() : nullptr;
}

}  // namespace

GameStartAlertOneShot* GameStartAlertOneShot::Create(std::shared_ptr<GameData> gameData) {
    // Asked before the next line moves gameData away.
    const bool video = OfferBoosterVideo(gameData.get());
    // Null as well when the template's root holds another class.
    return dynamic_cast<GameStartAlertOneShot*>(CreateAt(kAddress, std::move(gameData), video));
}

GuideContent* GameStartAlertOneShot::GuideText() const {
    return _guideContent.Get();
}

// A part absent from the template leaves an empty handle, so each later use tests its handle
// first.
void GameStartAlertOneShot::InitVariantContent() {
    Object& self = GetObject();
    _oneShotTitle = Handle<Object>(self.Find(kTitlePath));
    _oneShotStars = Handle<Object>(self.Find(kStarsPath));
    _alertShine = Handle<VTSkeletonGraphic>(level_ui::Find<VTSkeletonGraphic>(self, kShinePath));
    _oneShotIcon = Handle<VTSkeletonGraphic>(level_ui::Find<VTSkeletonGraphic>(self, kBadgePath));
    SetLabel(std::string(kTitlePath) + "/Label", level_ui::Text("GameStart.oneShotTitle"));
}

void GameStartAlertOneShot::PlayShowAnimation(AlertAnimation animation) {
    GameStartAlert::PlayShowAnimation(animation);
    if (VTSkeletonGraphic* shine = _alertShine.Get()) {
        AnimationExtensions::ShowAction(*shine);
    }
    VTSkeletonGraphic* badge = _oneShotIcon.Get();
    if (!badge) {
        return;
    }
    AnimationExtensions::ShowAction(*badge);
    // Holds the badge in its resting pose until the timer below plays the stamp.
    badge->SetAnimation("Idle", false);
    // The badge stamps down just before the sheet comes to rest.
    Handle<VTSkeletonGraphic> shot = _oneShotIcon;
    // With a lead of 0.1 the stamp starts a tenth of a second before ShowActionDuration is over.
    // The callback holds a handle, not a pointer, because the badge may be gone by then.
    Timers().After(
        this, ShowActionDuration - kShotLead,
        [shot] {
            if (VTSkeletonGraphic* b = shot.Get()) {
                b->SetAnimation("Shot", false);
            }
        },
        Clock::Real);
}

void GameStartAlertOneShot::PlayDismissAnimation(AlertAnimation animation) {
    GameStartAlert::PlayDismissAnimation(animation);
    for (VTSkeletonGraphic* part : {_alertShine.Get(), _oneShotIcon.Get()}) {
        if (part) {
            AnimationExtensions::DismissAction(*part);
        }
    }
}

void GameStartAlertOneShot::CheckGuide() {
    OneShotData* record = OneShotRecord();
    if (_guideLayer || !record || record->IsGuided()) {
        return;
    }
    Object* layer = BuildGuideLayer();
    if (!layer) {
        return;
    }
    // Marked only once the layer exists, so a template that fails to build leaves the lesson for
    // another showing.
    record->DidGuide();
    _oneShotGuideStep = 1;
    // Both places are taken before either part leaves.
    _titleIndex = _oneShotTitle ? _oneShotTitle->SiblingIndex() : 0;
    // With the title at 3 and the stars at 4, lifting the title first would make the stars read 3.
    _starsIndex = _oneShotStars ? _oneShotStars->SiblingIndex() : 0;
    Lift(_oneShotTitle);
    Lift(_oneShotStars);
    if (GuideContent* content = GuideContent::CreateOneShot(layer)) {
        _guideContent = Handle<GuideContent>(content);
        // The text box hangs under the layer, not the scaled sheet, so its size and its position
        // both take the fit scale: at 0.9, (-120, -225) becomes (-108, -202.5).
        content->GetObject().SetLocalScale2D(glm::vec2(_fitScale));
        ShowGuideText(kFirstTextAt, kFirstText);
    }
}

void GameStartAlertOneShot::ShowGuideText(glm::vec2 at, const char* key) {
    GuideContent* content = _guideContent.Get();
    if (!content) {
        return;
    }
    content->GetObject().SetAnchoredPosition(at * _fitScale);
    content->HiddenAction(false);
    content->UpdateContent(key, false, LocalizedFileTag::Guide);
    content->ShowAction(true);
}

void GameStartAlertOneShot::Lift(const Handle<Object>& part) {
    if (Object* o = part.Get(); o && _guideLayer) {
        o->SetParent(_guideLayer.Get(), true);
    }
}

void GameStartAlertOneShot::PutBackRibbon() {
    // The lower place first, so that the other one's index still counts the same children.
    if (_starsIndex < _titleIndex) {
        // With the stars from 3 and the title from 5, putting the title back first would let the
        // stars push it on to 6.
        PutBack(_oneShotStars, _starsIndex);
        PutBack(_oneShotTitle, _titleIndex);
    } else {
        PutBack(_oneShotTitle, _titleIndex);
        PutBack(_oneShotStars, _starsIndex);
    }
}

void GameStartAlertOneShot::PutBack(const Handle<Object>& part, int index) {
    Object* o = part.Get();
    VTNode* container = Container();
    // A part already on the sheet is left alone, so EndGuide can repeat the return that step 2
    // made.
    if (!o || !container || o->Parent() == &container->GetObject()) {
        return;
    }
    o->SetParent(&container->GetObject(), true);
    o->SetSiblingIndex(index);
}

void GameStartAlertOneShot::DismissGuide() {
    if (!_guideLayer) {
        return;
    }
    LevelTag* tag = GetLevelTag();
    const bool tagShown = tag && tag->GetObject().ActiveSelf();
    if (_oneShotGuideStep == 1 && tagShown) {
        // The ribbon and stars go back; the tag comes up with its explanation open.
        PutBackRibbon();
        _levelTagNode = Handle<Object>(&tag->GetObject());
        // Read after the ribbon is back, so the index counts the sheet's full set of children.
        _tagIndex = tag->GetObject().SiblingIndex();
        Lift(_levelTagNode);
        _oneShotGuideStep = 2;
        // Called on the base by name: this class's own override would see the layer and end the
        // lesson at once.
        GameStartAlert::LevelTagAction();
        ShowGuideText(kSecondTextAt, kSecondText);
        return;
    }
    // Past the last step, or no tag to explain on this level.
    const bool bubbleOpen = _oneShotGuideStep == 2;
    // Resets the step to 0, which is why bubbleOpen is read before it.
    EndGuide();
    if (bubbleOpen) {
        GameStartAlert::LevelTagAction();  // closes the explanation the lesson opened
    }
}

void GameStartAlertOneShot::EndGuide() {
    Object* layer = _guideLayer.Get();
    if (!layer) {
        return;
    }
    PutBackRibbon();
    PutBack(_levelTagNode, _tagIndex);
    _levelTagNode = {};
    _guideContent = {};
    _guideLayer = {};
    _oneShotGuideStep = 0;
    // Last, once the lifted parts have left the layer and no handle refers to it.
    layer->Destroy();
}

void GameStartAlertOneShot::LevelTagAction() {
    // During the lesson a tap on the tag counts as the tap that moves it on.
    if (_guideLayer) {
        DismissGuide();
        return;
    }
    GameStartAlert::LevelTagAction();
}

void GameStartAlertOneShot::DismissAlert() {
    // Before the base, so that the lifted parts leave together with the sheet.
    EndGuide();
    GameStartAlert::DismissAlert();
}

void GameStartAlertOneShot::OnRecycle() {
    // Covers a popup recycled in mid-lesson; after DismissAlert there is no layer left and this
    // does nothing.
    EndGuide();
    GameStartAlert::OnRecycle();
}

const ComponentRegistrar<GameStartAlertOneShot> kGameStartAlertOneShot(
    "GameStartAlertOneShot", [](ComponentFields<GameStartAlertOneShot>& f) {
        f.Field("type", &GameStartAlertOneShot::SetType)
            .Operation("PlayAction", &GameStartAlertOneShot::PlayAction)
            .Operation("VideoAction", &GameStartAlertOneShot::VideoAction)
            .Operation("CloseButtonAction", &GameStartAlertOneShot::CloseButtonAction);
    });

}  // namespace lb
