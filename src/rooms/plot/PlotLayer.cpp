/*
 * Runs one story plot on top of a room, step by step, until it ends or is skipped. Create builds
 * the layer and StartPlot begins at step 1; from there NextSetp sends each step to the portraits
 * and box, to a phone or item, or to a cut to black. Clicks move it on, but phone and item report
 * back through events and black steps advance by themselves. A list of running sequences and a few
 * flags block clicks until a step has settled. Both endings save the plot's status, raise the same
 * two events and destroy the layer's object.
 */
#include "rooms/plot/PlotLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/random/VTRandom.h"
#include "rooms/model/RoomData.h"
#include "rooms/plot/PlotCallNode.h"
#include "rooms/plot/PlotContentNode.h"
#include "rooms/plot/PlotRoleNode.h"
#include "rooms/plot/PlotScreen.h"

namespace lb {
namespace {

// Entry i fills _roles[i] in Init, so the list needs an entry for each element of that array.
constexpr const char* kRolePaths[] = {"LeftRoles/Role_1", "LeftRoles/Role_2", "RightRoles/Role_1", "RightRoles/Role_2"};
constexpr float kSkipMargin = 50.0f;
// The skip button's room beside its word: the label's insets (the arrows on its right included) and a little
// more for the letters' ink.
constexpr float kSkipLabelInsets = 120.0f;
// Create loads this list and OnDestroy unloads the same one, so the two stay matched when an entry
// is added.
constexpr const char* kAtlases[] = {"ui/Kit.png", "MainScene/PlotLayer/PlotLayer.png"};
constexpr float kBoxShake = 15.0f;
constexpr float kRoleShakeX = 10.0f;
constexpr float kRoleShakeY = 15.0f;

// A null step also counts as having no portraits, so the first step finds nothing to clear away.
bool HasPortraits(const PlotStepCfg* step) {
    return step && !step->IsCutToBlack();
}

std::shared_ptr<PlotRoleCfg> PlacementOf(const PlotStepCfg* step, const PlotRoleNode& role) {
    return step ? step->GetPlotRoleCfg(role.Direction(), role.RoleIndex()) : nullptr;
}

// Shakes a node about where it stands for the shake's length, then puts it back.
void Shake(const Tracked* owner, Handle<Object> target, glm::vec2 amount, std::function<void()> done = {}) {
    // `done` does not run for an empty target, so a caller that relies on it has to check first,
    // as PlayShakeAnimation does for the box.
    if (!target) {
        return;
    }
    const glm::vec2 home = target->LocalPosition2D();
    // This value moves nothing; it only keeps the shake going for kShakeSeconds. It is shared
    // because the lambdas outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    FloatTo(
        owner, [progress] { return *progress; }, [progress](const float& v) { *progress = v; }, 1.0f,
        PlotLayer::kShakeSeconds)
        .Ease(Ease::Linear)
        .OnUpdate(
            owner,
            [target, home, amount] {
                // Each offset is taken from the saved position, not the last one, so the node
                // cannot drift: with home 100 and amount 15 it stays between 85 and 115. The
                // handle is tested because the node may be destroyed meanwhile.
                if (target) {
                    target->SetLocalPosition2D(home + glm::vec2(VTRandom::RandomFloatBetween(-amount.x, amount.x),
                                                                VTRandom::RandomFloatBetween(-amount.y, amount.y)));
                }
            })
        .Then(owner, [target, home, done = std::move(done)] {
            if (target) {
                target->SetLocalPosition2D(home);
            }
            if (done) {
                done();
            }
        });
}

}  // namespace

// The returned pointer is not the caller's to delete: the layer destroys its own object when the
// plot ends. Nothing plays until StartPlot is called.
PlotLayer* PlotLayer::Create(std::shared_ptr<RoomData> roomData, std::shared_ptr<PlotData> plotData, Object* parent) {
    World* world = World::InstanceOrNull();
    if (Assets::HasInstance()) {
        for (const char* atlas : kAtlases) {
            Assets::Instance().Atlases().Load(atlas);
        }
    }
    Object* built = world && TemplateLoader::HasInstance()
                        ? TemplateLoader::Instance().Instantiate(kAddress, *world, parent)
                        : nullptr;
    auto* layer = built ? built->Get<PlotLayer>() : nullptr;
    if (!layer) {
        Diagnostics::Report(ProblemKind::MissingAsset, kAddress, "no plot layer is built there");
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    built->SetName("PlotLayer");
    layer->_holdsAtlases = Assets::HasInstance();
    layer->Init(std::move(roomData), std::move(plotData));
    return layer;
}

void PlotLayer::Init(std::shared_ptr<RoomData> roomData, std::shared_ptr<PlotData> plotData) {
    _roomData = std::move(roomData);
    _plotData = std::move(plotData);
    _plotCfg = _plotData ? _plotData->PlotCfg() : nullptr;
    _fitScale = PlotScreen::FitScale();
    Object& object = GetObject();
    object.GetOrAdd<NodePointerForwarder>();

    for (std::size_t i = 0; i < _roles.size(); ++i) {
        Object* child = object.Find(kRolePaths[i]);
        _roles[i] = child ? &child->GetOrAdd<PlotRoleNode>() : nullptr;
        _roleHandles[i] = _roles[i];
        if (_roles[i]) {
            _roles[i]->Init(_fitScale);
        } else {
            Diagnostics::Report(ProblemKind::BadContent, kAddress, std::string("no portrait at ") + kRolePaths[i]);
        }
    }
    if (Object* content = object.Find("Content")) {
        _content = &content->GetOrAdd<PlotContentNode>();
        _content->Init(_fitScale);
    }
    if (Object* top = object.Find("TopMask")) {
        _topMask = &top->GetOrAdd<VTNode>();
        if (Object* skip = top->Find("SkipButton")) {
            _skipButton = &skip->GetOrAdd<VTButton>();
            if (Object* label = skip->Find("Label")) {
                VTText& text = label->GetOrAdd<VTText>();
                text.SetTextString(VTLocalizedText::GetLocalizedString("Plot.Skip", LocalizedFileTag::Game));
                // A longer word than the template's widens the button, so it never runs into the arrows.
                const float needed = text.Text().PreferredSize().x + kSkipLabelInsets;
                if (needed > _skipButton->Width()) {
                    _skipButton->SetWidth(needed);
                }
            }
            // Has to follow the widening, since it uses the final width. A width of 300 with no
            // safe edge gives -150 - 50 = -200.
            _skipButton->SetAnchoredPositionX(-(_skipButton->Width() / 2.0f) - kSkipMargin - PlotScreen::SafeEdge());
        }
    }
    if (Object* bottom = object.Find("BottomMask")) {
        _bottomMask = &bottom->GetOrAdd<VTNode>();
    }
    // Puts the bars outside the view without a tween. It has to follow both lookups, since
    // MoveBars does nothing unless it has both bars.
    HiddenMask(false);
    if (Object* black = object.Find("BlackLayer")) {
        _blackLayer = &black->GetOrAdd<VTImage>();
        _blackLayer->SetActive(false);
    }
    if (Object* text = object.Find("BlackLayerText")) {
        _blackText = &text->GetOrAdd<VTText>();
        _blackText->SetScale(_fitScale);
        // The inset shrinks with the text: 100 at a fit scale of 0.8 gives 80 on each side.
        _blackText->SetOffsetLeft(_blackLayerTextInset * _fitScale);
        _blackText->SetOffsetRight(_blackLayerTextInset * _fitScale);
        _blackText->SetActive(false);
    }
    if (Object* call = object.Find("PlotCall")) {
        _call = &call->GetOrAdd<PlotCallNode>();
        // Added once, as the phone node is reused; an item is a new object each time and gets its
        // listener in NextSetp.
        _call->OnDidCall.Add(this, &PlotLayer::OnDidCall);
    }
}

void PlotLayer::StartPlot() {
    for (PlotRoleNode* role : _roles) {
        if (role) {
            role->SetActive(false);
        }
    }
    if (_content) {
        _content->SetActive(false);
    }
    // NextSetp counts up before it looks, so 0 makes step 1 the first.
    _stepNumber = 0;
    NextSetp();
}

void PlotLayer::UpdateStepCfgs() {
    // Has to run just once per step: a second call with the same number would make the previous
    // step equal the current one, and changes between steps would go unseen.
    _previousStep = _currentStep;
    _currentStep = _plotCfg ? _plotCfg->GetPlotStepCfg(_stepNumber) : nullptr;
    _nextStep = _plotCfg ? _plotCfg->GetPlotStepCfg(_stepNumber + 1) : nullptr;
}

bool PlotLayer::IsTransitioning() const {
    return std::any_of(_running.begin(), _running.end(), [](const TweenRef& r) { return r.IsActive(); });
}

bool PlotLayer::IsBlackShown() const {
    return _blackLayer && _blackLayer->Active();
}

void PlotLayer::Track(SequenceBuilder sequence) {
    const Tween* tween = sequence.Get();
    _running.push_back(sequence);
    sequence.Then([this, tween] { Forget(tween); });
}

void PlotLayer::Forget(const Tween* tween) {
    // Matched by pointer, so a sequence can remove itself from within its own callback whether or
    // not it still counts as active there. Ended ones are swept out on the way.
    std::erase_if(_running, [tween](const TweenRef& r) { return !r.IsActive() || r.Get() == tween; });
}

bool PlotLayer::Speaks(const PlotRoleCfg* placement) const {
    return placement && _currentStep && placement->RoleID == _currentStep->ActiveRoleID;
}

void PlotLayer::NextSetp() {
    if (_ended) {
        return;
    }
    ++_stepNumber;
    UpdateStepCfgs();
    if (!_currentStep) {
        PlotDidFinished();
        return;
    }
    const PlotStepCfg& step = *_currentStep;
    const PlotStepCfg* previous = _previousStep.get();
    float d = 0.0f;
    // An event opens only when the step before had none. In a run of event steps the later ones
    // play as plain lines while the phone or item stays up, and it is put away at the first step
    // without an event.
    if (step.EventCfg && !(previous && previous->EventCfg)) {
        if (HasPortraits(previous)) {
            HiddenMask(true);
            if (_content) {
                _content->DismissContent();
            }
            for (PlotRoleNode* role : _roles) {
                if (role && role->Status() != PlotRoleNode::RoleStatus::None) {
                    // Back to None, so that ReloadPlot later finds empty places and slides the
                    // speakers in again.
                    role->SetStatus(PlotRoleNode::RoleStatus::None);
                    role->MoveOutAction(0.0f);
                }
            }
            d = kEventDelay;
        }
        const PlotEventID id = step.EventCfg->EventID;
        if ((id == PlotEventID::IncomingCall || id == PlotEventID::Calling) && _call) {
            _call->SetActive(true);
            _call->Init(_currentStep, _fitScale);
            _call->ShowAction(kCallShowDelay);
            _callShowing = true;
            // The step's line has not been shown yet: OnDidCall continues this same step through
            // ReloadPlot, and until then _callShowing blocks clicks.
            return;
        }
        // Without an item template the step falls through and plays as an ordinary line.
        if (id == PlotEventID::ShowItem && !_itemTemplate.address.empty() && TemplateLoader::HasInstance()) {
            if (Object* built = TemplateLoader::Instance().Instantiate(_itemTemplate, GetObject())) {
                auto& item = built->GetOrAdd<PlotItemNode>();
                _item = &item;
                if (_content) {
                    // Aims for one place below the box among its siblings: a box at index 5 gives
                    // 4, and one at index 0 still gives 0.
                    built->SetSiblingIndex(std::max(0, _content->GetObject().SiblingIndex() - 1));
                }
                item.Init(_currentStep, _fitScale);
                item.OnDidShow.Add(this, &PlotLayer::OnDidShowItem);
                item.ShowAction(kItemShowDelay);
                _itemShowing = true;
                return;
            }
        }
    } else if (!step.EventCfg && previous && previous->EventCfg) {
        if (_call && _call->Active()) {
            _call->DismissAction();
        } else if (_item) {
            _item->DismissAction();
        }
    }

    if (HasPortraits(&step) && !_barsShown) {
        ShowMask(true);
        d = kBarsDelay;
    }
    // `recast` means a place passed from one role to another; `sameCast` also falls when a place
    // fills or empties. If one place keeps role 3 and another goes from empty to role 7, both end
    // up false.
    bool recast = false;
    bool sameCast = true;
    for (PlotRoleNode* role : _roles) {
        if (!role) {
            continue;
        }
        auto now = PlacementOf(&step, *role);
        auto before = PlacementOf(previous, *role);
        if (now && before && now->RoleID != before->RoleID) {
            recast = true;
        }
        if (static_cast<bool>(now) != static_cast<bool>(before) || (now && before && now->RoleID != before->RoleID)) {
            sameCast = false;
        }
        ReloadRole(*role, now, d);
    }
    if (!HasPortraits(&step)) {
        CutToBlack();
        // The black screen moves on by its own sequence, so no box or shake is set up for it.
        return;
    }
    if (recast || step.Clear) {
        d += kRecastDelay;
    }
    // Comes after the loop, which sets the active roles and may have raised a second portrait over
    // the speaker.
    BringSpeakersToFront();
    PrepareSpeaker();
    // When this is false the box does not unfold again and only its line changes.
    const bool animated = !previous || !previous->CheckTalkingRole(&step) || step.Clear;
    if (_content) {
        _content->ShowContent(GetContentText(), d, animated);
    }
    if (step.Shake) {
        // A changed cast or speaker makes the shake wait longer than the box. From a delay of 0, a
        // step with a recast shows its box after kRecastDelay and shakes after twice that.
        if (!sameCast || !previous || previous->ActiveRoleID != step.ActiveRoleID) {
            d += kRecastDelay;
        }
        PlayShakeAnimation(d);
    }
}

void PlotLayer::BringSpeakersToFront() {
    for (PlotRoleNode* role : _roles) {
        if (role && role->ActiveRole()) {
            role->GetObject().SetAsLastSibling();
        }
    }
}

void PlotLayer::PrepareSpeaker() {
    // A step without an active role leaves the box with the last speaker's name and side.
    if (_content && _currentStep && _currentStep->ActiveRole) {
        const PlotRoleCfg& speaker = *_currentStep->ActiveRole;
        _content->Reload(speaker.RoleID, speaker.Direction, speaker.RoleIndex);
    }
}

// Takes one portrait from what it shows to what the step wants. An empty place fills, a filled one
// empties, a role is swapped or shown afresh after a Clear, or the same role stays and only its
// face or status changes. The sliding cases are tracked, so clicks wait for them; the last one is
// not.
void PlotLayer::ReloadRole(PlotRoleNode& role, std::shared_ptr<PlotRoleCfg> placement, float delay) {
    if (role.RoleIndex() == 2) {
        role.GetObject().SetAsLastSibling();
    }
    const bool speaks = Speaks(placement.get());
    role.SetActiveRole(speaks);
    const bool cleared = _previousStep && _currentStep && _currentStep->Clear;
    const auto spoken = speaks ? PlotRoleNode::RoleStatus::Talking : PlotRoleNode::RoleStatus::Listening;
    Handle<PlotRoleNode> portrait(&role);
    using Status = PlotRoleNode::RoleStatus;

    if (role.Status() == Status::None) {
        if (!placement) {
            return;
        }
        auto sequence = Sequence(this);
        if (cleared) {
            sequence.AppendInterval(kRecastDelay);
        }
        sequence.Then([portrait, placement, spoken, delay] {
            portrait->SetActive(true);
            portrait->Reload(placement);
            portrait->ReloadRoleImage();
            portrait->UpdateStatus(spoken, false);
            portrait->MoveInAction(delay);
        });
        // Stands for the time of the slide, so the tracked sequence does not end as soon as the
        // slide is started and let clicks through.
        sequence.AppendInterval(PlotConstant::RoleMoveInOutTime);
        Track(sequence);
        return;
    }
    if (!placement) {
        role.SetStatus(Status::None);
        role.MoveOutAction(0.0f);
        Track(Sequence(this).AppendInterval(PlotConstant::RoleMoveInOutTime));
        return;
    }
    if (placement->RoleID != role.RoleID() || cleared) {
        // The new placement is handed over at once, but the picture is swapped only between the
        // two slides, once the old one has moved out. The whole change takes the delay plus twice
        // RoleMoveInOutTime.
        role.Reload(placement);
        Track(Sequence(this)
                  .AppendInterval(delay)
                  .Then([portrait] { portrait->MoveOutAction(0.0f); })
                  .AppendInterval(PlotConstant::RoleMoveInOutTime)
                  .Then([portrait, spoken] {
                      portrait->ReloadRoleImage();
                      portrait->UpdateStatus(spoken, false);
                      portrait->MoveInAction(0.0f);
                  })
                  .AppendInterval(PlotConstant::RoleMoveInOutTime));
        return;
    }
    if (placement->FaceID != role.FaceID()) {
        role.Reload(placement);
        role.ReloadRoleImage();
    }
    // Only a real change of status is animated; a portrait that goes on listening is left alone.
    if (role.Status() == Status::Listening && speaks) {
        role.UpdateStatus(Status::Talking, true);
    } else if (role.Status() == Status::Talking && !speaks) {
        role.UpdateStatus(Status::Listening, true);
    }
}

void PlotLayer::CutToBlack() {
    if (_blackLayer) {
        _blackLayer->SetActive(true);
    }
    if (_blackText) {
        _blackText->SetActive(true);
        _blackText->SetTextString(GetContentText());
    }
    auto sequence = Sequence(this);
    // The flag holds through a run of black steps: the first one fades in, the others only change
    // the text and hold it.
    if (!_blackUp) {
        if (_barsShown) {
            HiddenMask(true);
        }
        if (_content && _content->Active()) {
            _content->DismissContent();
        }
        if (_blackLayer) {
            _blackLayer->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        }
        if (_blackText) {
            _blackText->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        }
        sequence.AppendInterval(kBlackWait);
        if (_blackLayer) {
            sequence.Append(FadeTo(&_blackLayer->GetObject(), 1.0f, kBlackFadeIn).Ease(Ease::InOutSine));
        } else {
            // Intervals replace the fades of a missing node, so the step keeps its timing.
            sequence.AppendInterval(kBlackFadeIn);
        }
        if (_blackText) {
            sequence.Append(FadeTo(&_blackText->GetObject(), 1.0f, kBlackTextFade).Ease(Ease::InOutSine));
        } else {
            sequence.AppendInterval(kBlackTextFade);
        }
        _blackUp = true;
    }
    sequence.AppendInterval(kBlackHold);
    // The black lifts only before a step with portraits or at the end; otherwise the next text
    // follows on the same black.
    if (!_nextStep || HasPortraits(_nextStep.get())) {
        if (_blackLayer) {
            sequence.Append(FadeTo(&_blackLayer->GetObject(), 0.0f, kBlackFadeOut).Ease(Ease::InSine));
        } else {
            sequence.AppendInterval(kBlackFadeOut);
        }
        if (_blackText) {
            sequence.Join(FadeTo(&_blackText->GetObject(), 0.0f, kBlackTextFade).Ease(Ease::InSine));
        }
        const Tween* self = sequence.Get();
        sequence.Then([this, self] {
            // Has to come before NextSetp, so the finished sequence no longer counts while the
            // next step is set up. Track would add its removal after this callback, which is why
            // the sequence is listed by hand below.
            Forget(self);
            _blackUp = false;
            if (_blackLayer) {
                _blackLayer->SetActive(false);
            }
            if (_blackText) {
                _blackText->SetActive(false);
            }
            NextSetp();
        });
    } else {
        const Tween* self = sequence.Get();
        sequence.Then([this, self] {
            Forget(self);
            NextSetp();
        });
    }
    _running.push_back(sequence);
}

void PlotLayer::OnDidCall() {
    _callShowing = false;
    ReloadPlot();
}

void PlotLayer::OnDidShowItem() {
    _itemShowing = false;
    ReloadPlot();
}

// Second half of an event step: the phone or item is up, and the line of the same step now plays.
// The step number stays as it is.
void PlotLayer::ReloadPlot() {
    if (_ended || !_currentStep) {
        return;
    }
    ShowMask(true);
    for (PlotRoleNode* role : _roles) {
        if (role) {
            ReloadRole(*role, PlacementOf(_currentStep.get(), *role), kEventDialogueDelay);
        }
    }
    BringSpeakersToFront();
    PrepareSpeaker();
    if (_content) {
        _content->ShowContent(GetContentText(), kEventDialogueDelay, true);
    }
}

void PlotLayer::PlayShakeAnimation(float delay) {
    // Set before the wait, so a click cannot move the plot on between the line and its shake.
    _shaking = true;
    Timers().After(this, delay, [this] {
        OnShake.Raise();
        if (_content) {
            // The box alone clears the flag; the portraits shake for the same length and need no
            // callback.
            Shake(this, &_content->GetObject(), {kBoxShake, kBoxShake}, [this] { _shaking = false; });
        } else {
            _shaking = false;
        }
        for (PlotRoleNode* role : _roles) {
            // The picture shakes inside its portrait, so a portrait still sliding keeps its way.
            if (role && role->RoleID() != 0 && role->RoleImage()) {
                Shake(this, &role->RoleImage()->GetObject(), {kRoleShakeX, kRoleShakeY});
            }
        }
    });
}

void PlotLayer::ShowMask(bool animated) {
    MoveBars(true, animated);
}

void PlotLayer::HiddenMask(bool animated) {
    MoveBars(false, animated);
}

// Shown, the bars hang in from the top and bottom edges; hidden, they wait just outside them.
void PlotLayer::MoveBars(bool shown, bool animated) {
    if (!_topMask || !_bottomMask) {
        return;
    }
    // Positions count from the middle. With a height of 1000 and bars of 120, the top bar rests at
    // 500 shown and 620 hidden, the bottom bar at -500 and -620.
    const float h = GetObject().Size().y;
    const float topIn = h / 2.0f;
    const float topOut = topIn + _topMask->Height();
    const float bottomIn = -h / 2.0f;
    const float bottomOut = bottomIn - _bottomMask->Height();
    const float topTo = shown ? topIn : topOut;
    const float bottomTo = shown ? bottomIn : bottomOut;
    if (animated) {
        // An animated move starts from the opposite end wherever the bars stood, so asking for a
        // state they are already in makes them jump first. NextSetp tests _barsShown for that
        // reason.
        _topMask->SetPositionY(shown ? topOut : topIn);
        _bottomMask->SetPositionY(shown ? bottomOut : bottomIn);
        MoveYTo(&_topMask->GetObject(), topTo, kBarSeconds).Ease(Ease::OutSine);
        MoveYTo(&_bottomMask->GetObject(), bottomTo, kBarSeconds).Ease(Ease::OutSine);
    } else {
        _topMask->SetPositionY(topTo);
        _bottomMask->SetPositionY(bottomTo);
    }
    _barsShown = shown;
}

void PlotLayer::OnPointerClick(PointerEvent&) {
    if (_ended || IsTransitioning() || !_currentStep) {
        return;
    }
    // A cut to black plays on by itself; an event step without portraits waits for a click like any line.
    if (_currentStep->IsCutToBlack() && !_currentStep->EventCfg) {
        return;
    }
    if ((_content && _content->TextShowing()) || _callShowing || _itemShowing || _shaking) {
        return;
    }
    if (_content && _content->TextPrinting()) {
        // The first click completes the line; it takes another to go on.
        _content->StopTextPrint();
        return;
    }
    NextSetp();
}

void PlotLayer::Save() {
    if (_roomData && !_roomData->Save()) {
        Diagnostics::Log(LogLevel::Warning, "PlotLayer: the room's progress could not be written");
    }
}

void PlotLayer::SkipAction() {
    // PlotDidFinished sets the status to Finished, so a skip during the ending does nothing and
    // the closing events are not raised twice.
    if (_ended || !_plotData || _plotData->Status() == PlotStatus::Finished) {
        return;
    }
    _ended = true;
    _plotData->SetStatus(PlotStatus::Skipped);
    Save();
    StopAllActions();
    // A listener may destroy the layer, so the handle is tested before its members are used again.
    Handle<PlotLayer> self(this);
    OnRecoverBuildingLayerScale.Raise();
    if (self) {
        OnPlotLayerDidFinished.Raise();
    }
    if (self) {
        GetObject().Destroy();
    }
}

void PlotLayer::PlotDidFinished() {
    if (_plotData) {
        // Set and saved before the closing animation, so the result does not depend on that
        // playing to its end.
        _plotData->SetStatus(PlotStatus::Finished);
    }
    Save();
    for (PlotRoleNode* role : _roles) {
        if (role && role->Status() != PlotRoleNode::RoleStatus::None) {
            role->MoveOutAction(0.0f);
        }
    }
    if (_content && _content->Active()) {
        _content->DismissContent();
    }
    // The last played step is already in _previousStep, and NextSetp returned before its own
    // dismissal, so the phone or item is put away here.
    if (_previousStep && _previousStep->EventCfg) {
        if (_call && _call->Active()) {
            _call->DismissAction();
        }
        if (_item) {
            _item->DismissAction();
        }
    }
    auto sequence = Sequence(this).AppendInterval(kEndingWait).Then([this] {
        _ended = true;
        OnRecoverBuildingLayerScale.Raise();
    });
    if (_barsShown) {
        sequence.Then([this] { HiddenMask(true); }).AppendInterval(kEndingBarsWait);
    }
    const Tween* self = sequence.Get();
    // Listeners are told first, and the object goes kEndingDestroyWait later.
    sequence.Then([this] { OnPlotLayerDidFinished.Raise(); }).AppendInterval(kEndingDestroyWait).Then([this, self] {
        Forget(self);
        GetObject().Destroy();
    });
    _running.push_back(sequence);
}

std::string PlotLayer::GetContentText() const {
    if (!_plotData || !_currentStep) {
        return {};
    }
    const RoomKey& room = _plotData->Room();
    // Type 1, building 2, room 3, plot 4 and step 5 give the key 1_2_3_4_5, looked up in
    // PlotText/PlotText_1_2_3/PlotText_1_2_3.xml.
    const std::string roomKey = fmt::format("{}_{}_{}", static_cast<int>(room.Type), room.BuildingID, room.RoomID);
    const std::string key = fmt::format("{}_{}_{}", roomKey, _plotData->PlotID(), _currentStep->Step);
    return VTLocalizedText::GetLocalizedString(key, "PlotText/PlotText_" + roomKey + "/PlotText_" + roomKey + ".xml");
}

void PlotLayer::OnDestroy() {
    VTNode::OnDestroy();
    if (_holdsAtlases && Assets::HasInstance()) {
        for (const char* atlas : kAtlases) {
            Assets::Instance().Atlases().Unload(atlas);
        }
    }
}

void PlotLayer::StopAllActions() {
    VTNode::StopAllActions();
    for (const TweenRef& running : _running) {
        running.Kill();
    }
    _running.clear();
    // Reaches tweens owned by the layer that are not in _running, such as the shakes. The timer
    // call below drops a shake that has not begun.
    KillTweens(this);
    Timers().StopAll(this);
}

namespace {

const ComponentRegistrar<PlotLayer> kPlotLayer("PlotLayer", [](ComponentFields<PlotLayer>& f) {
    f.Field("itemTemplate", &PlotLayer::SetItemTemplate)
        .Field("blackLayerTextInset", &PlotLayer::SetBlackLayerTextInset)
        .Operation("SkipAction", &PlotLayer::SkipAction);
});

}  // namespace
}  // namespace lb
