#include "rooms/minigame/BrokenActivity.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {

void BrokenActivity::Init(float scale) {
    _fitScale = std::max(scale, kMinFitScale);
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Init();
            panel->SetUIPanelScale(_fitScale);
        }
    }
    if (SkipButton* skip = _skipButton.Get()) {
        skip->Init();
        skip->SetAnchoredPositionX(skip->Width() * -0.5f - kSkipButtonMargin - VTDeviceUtil::GetSafeHorizontalEdge());
    }
}

void BrokenActivity::StartGame() {
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->ShowUI(true);
        }
    }
    if (_activityType == lb::ActivityType::Alert) {
        if (Object* container = _container.Get()) {
            if (auto* node = container->Get<VTNode>()) {
                AnimationExtensions::ShowAction(*node);
            }
        }
    }
}

void BrokenActivity::EndGame(bool notSkip) {
    if (_ending) {
        return;
    }
    _ending = true;
    _updateInput = false;
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
            panel->HiddenUI(true);
        }
    }
    if (_activityType == lb::ActivityType::Alert) {
        if (Object* container = _container.Get()) {
            if (auto* node = container->Get<VTNode>()) {
                AnimationExtensions::DismissAction(*node);
            }
        }
    }
    const float title = notSkip ? ShowWellDone() : 0.0f;
    RaiseEndAfter(title, true);
}

void BrokenActivity::SkipButtonAction() {
    OnSkipButtonPressed.Raise();
    _updateInput = false;
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
        }
    }
}

float BrokenActivity::ShowWellDone() {
    return 0.0f;
}

void BrokenActivity::ShowShadowLayer() {
    if (VTImage* shadow = _shadowLayer.Get()) {
        FadeTo(Handle<Object>(&shadow->GetObject()), kShadowOpacity, kShadowShowSeconds).RealTime();
    }
}

void BrokenActivity::DismissShadowLayer() {
    if (VTImage* shadow = _shadowLayer.Get()) {
        FadeTo(Handle<Object>(&shadow->GetObject()), 0.0f, kShadowDismissSeconds).RealTime();
    }
}

bool BrokenActivity::OnTouchBegan(const Touch&) {
    return false;
}
void BrokenActivity::OnTouchMoved(const Touch&) {}
void BrokenActivity::OnTouchEnded(const Touch&) {}
void BrokenActivity::OnTouchCancelled(const Touch&) {}

void BrokenActivity::Update(float) {
    if (!_updateInput) {
        _held.clear();
        return;
    }
    const auto& touches = GetWorld().GetInput().Touches();
    for (const Touch& touch : touches) {
        auto it = std::find_if(_held.begin(), _held.end(), [&](const Held& h) { return h.id == touch.id; });
        if (touch.phase == TouchPhase::Began) {
            if (it == _held.end()) {
                _held.push_back({touch.id, OnTouchBegan(touch)});
            }
            continue;
        }
        if (it == _held.end() || !it->accepted) {
            if (it != _held.end() && touch.IsEnd()) {
                _held.erase(it);
            }
            continue;
        }
        if (touch.IsMove()) {
            OnTouchMoved(touch);
        } else if (touch.IsEnd()) {
            _held.erase(it);
            if (touch.phase == TouchPhase::Ended) {
                OnTouchEnded(touch);
            } else {
                OnTouchCancelled(touch);
            }
        }
        if (!_updateInput) {
            break;
        }
    }
}

void BrokenActivity::RaiseEndAfter(float seconds, bool realTime) {
    GetWorld().Timers().After(
        this, seconds,
        [this] {
            if (!_ended) {
                _ended = true;
                OnActivityEnd.Raise();
            }
        },
        realTime ? Clock::Real : Clock::Scaled);
}

}  // namespace lb
