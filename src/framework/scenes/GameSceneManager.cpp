#include "framework/scenes/GameSceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedText.h"

namespace lb {
namespace {

// The parameter waiting for the next scene root: on the persistent canvas, so that it belongs to the run.
class SceneParamHolder final : public Component {
  public:
    std::shared_ptr<SceneParam> param;
};

Object& TransitionCanvas() {
    World& world = World::Instance();
    if (Object* found = world.Find(LoadingScene::kCanvasName, true); found && !found->IsDying()) {
        return *found;
    }
    Object& canvas = world.CreateObject(LoadingScene::kCanvasName);
    canvas.SetPersistent(true);
    canvas.Add<Canvas>().SetOverlay(true);
    canvas.Add<SceneParamHolder>();
    return canvas;
}

void Fade(const Handle<Object>& target, float to, float seconds, Ease ease, float delay = 0.0f) {
    if (target) {
        target->GetOrAdd<OpacityGroup>();
        FadeTo(target, to, seconds).Ease(ease).Delay(delay);
    }
}

void SetAlpha(const Handle<Object>& target, float alpha) {
    if (target) {
        target->GetOrAdd<OpacityGroup>().SetAlpha(alpha);
    }
}

}  // namespace

void VTSceneBase::OnCreate() {
    GetObject().EnsureRect();
    std::shared_ptr<SceneParam> param = VTSceneManager::CachedParamObject();
    VTSceneManager::ClearCachedParamObject();
    AwakeWithData(std::move(param));
}

std::shared_ptr<SceneParam> VTSceneManager::CachedParamObject() {
    return TransitionCanvas().Get<SceneParamHolder>()->param;
}

void VTSceneManager::SetCachedParamObject(std::shared_ptr<SceneParam> param) {
    TransitionCanvas().Get<SceneParamHolder>()->param = std::move(param);
}

void VTSceneManager::ClearCachedParamObject() {
    SetCachedParamObject(nullptr);
}

void GameSceneManager::LoadScene(std::shared_ptr<SceneParam> param) {
    // A second request while the loading screen is up would start a second switch on top of the first.
    if (!param || LoadingScene::Instance().IsTransitioning()) {
        return;
    }
    SetCachedParamObject(param);
    LoadingScene::Create(std::move(param)).StartTransition();
}

LoadingScene& LoadingScene::Instance() {
    Object& canvas = TransitionCanvas();
    if (LoadingScene* existing = canvas.GetInChildren<LoadingScene>(true)) {
        return *existing;
    }
    Object* built = nullptr;
    if (TemplateLoader::HasInstance() && TemplateLoader::Instance().Exists(kAddress)) {
        built = TemplateLoader::Instance().Instantiate(kAddress, canvas.GetWorld(), &canvas);
    }
    if (!built) {
        built = &canvas.AddChild("LoadingScene");
        built->EnsureRect();
        built->Stretch();
    }
    built->SetActive(false);
    LoadingScene* scene = built->Get<LoadingScene>();
    return scene ? *scene : built->Add<LoadingScene>();
}

LoadingScene& LoadingScene::Create(std::shared_ptr<SceneParam> param) {
    LoadingScene& scene = Instance();
    scene.Init(std::move(param));
    return scene;
}

bool LoadingScene::IsTransitioningToBroken() const {
    return dynamic_cast<const SceneParamBroken*>(_sceneParam.get()) != nullptr;
}

bool LoadingScene::IsTransitioningToMerge() const {
    return dynamic_cast<const SceneParamMerge*>(_sceneParam.get()) != nullptr;
}

void LoadingScene::LoadBackground(const std::string& address) {
    ++_backgroundLoads;
    if (!_bgImage || !Assets::HasInstance()) {
        return;
    }
    if (auto* raw = _bgImage->Get<RawImage>()) {
        raw->SetTexture(Assets::Instance().LoadTexture(address));
    }
}

void LoadingScene::Init(std::shared_ptr<SceneParam> param) {
    _sceneParam = std::move(param);
    if (IsTransitioningToBroken()) {
        _bgIndex = 0;
        LoadBackground("Webp/LoadingSceneBg/BrokenRoom.bytes");
    } else if (_sceneParam->SceneBg() != _bgIndex) {
        _bgIndex = _sceneParam->SceneBg();
        LoadBackground("Webp/LoadingSceneBg/" + std::to_string(_bgIndex) + ".bytes");
    }
    if (_tipAnimation) {
        _tipAnimation->SetActive(!IsTransitioningToBroken());
    }
    if (_loadingText) {
        _loadingText->SetTextString(VTLocalizedText::GetLocalizedString(kLoadingKey, LocalizedFileTag::Common));
    }
    GetObject().SetActive(true);
}

void LoadingScene::Hold(std::shared_ptr<SceneParam> param) {
    Init(std::move(param));
    ShowLoading();
}

void LoadingScene::StartTransition() {
    _transitioning = true;
    GetWorld().Timers().StartRoutine(this, DoTransition());
}

Routine LoadingScene::DoTransition() {
    ShowLoading();
    co_await Wait(_showDuration);
    World& world = GetWorld();
    const double start = world.Time().seconds;
    if (std::string name = _sceneParam->SceneName(); !name.empty()) {
        // An unknown scene is reported by the world; the switch still ends, so nothing waits for ever.
        world.LoadScene(name);
        co_await NextFrame();  // the swap happens at the end of the frame that asked for it
    }
    const double elapsed = world.Time().seconds - start;
    Diagnostics::Log(LogLevel::Info, "======LoadingScene loadingDuration " + std::to_string(elapsed) + " s");
    if (elapsed < kMinimumLoadSeconds) {
        co_await Wait(static_cast<float>(kMinimumLoadSeconds - elapsed));
    }
    DismissLoading();
    co_await Wait(_dismissDuration);
    Finish();
}

void LoadingScene::ShowLoading() {
    if (!HasViews()) {
        return;
    }
    if (_tipAnimation) {
        // The tip's sparkle turns for as long as the screen is up.
        KillTweens(_tipAnimation.Get());
        _tipAnimation->SetRotation(0.0f);
        RotateTo(_tipAnimation, -360.0f, kTipTurnSeconds, RotateMode::Relative).Ease(Ease::Linear).Loops(-1);
    }
    SetAlpha(_bgImage, 0.0f);
    SetAlpha(Handle<Object>(&_loadingText->GetObject()), 0.0f);
    SetAlpha(_tipAnimation, 0.0f);
    Fade(_bgImage, 1.0f, 0.5f, Ease::OutSine);
    Fade(Handle<Object>(&_loadingText->GetObject()), 1.0f, 0.5f, Ease::InSine, 0.15f);
    if (!IsTransitioningToBroken()) {
        Fade(_tipAnimation, 1.0f, 0.01f, Ease::Linear, 0.15f);
        if (auto* tip = _tipAnimation->Get<AnimationNode>()) {
            tip->PlaySpineGraphic("LoadingTip_" + std::to_string(_tipIndex), "", false, false);
        }
    }
}

void LoadingScene::DismissLoading() {
    if (!HasViews()) {
        return;
    }
    _dismissDuration = 0.5f;
    Fade(_bgImage, 0.0f, 0.4f, Ease::Linear, 0.1f);
    Fade(Handle<Object>(&_loadingText->GetObject()), 0.0f, 0.3f, Ease::Linear);
    if (!IsTransitioningToBroken()) {
        Fade(_tipAnimation, 0.0f, 0.3f, Ease::Linear);
        _tipIndex = _tipIndex % kTipCount + 1;
    }
}

void LoadingScene::Finish() {
    World& world = GetWorld();
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        Object& root = world.Root(i);
        if (root.IsPersistent()) {
            continue;
        }
        if (auto* scene = root.GetInChildren<VTSceneBase>(true)) {
            scene->TransitionDidFinish();
            break;
        }
    }
    _transitioning = false;
    if (_tipAnimation) {
        KillTweens(_tipAnimation.Get());
    }
    GetObject().SetActive(false);
}

namespace {

const ComponentRegistrar<LoadingScene> kLoadingScene("LoadingScene", [](ComponentFields<LoadingScene>& f) {
    f.Field("bgImage", &LoadingScene::_bgImage)
        .Field("loadingText", &LoadingScene::_loadingText)
        .Field("tipAnimation", &LoadingScene::_tipAnimation)
        .Field("showDuration", &LoadingScene::_showDuration)
        .Field("dismissDuration", &LoadingScene::_dismissDuration);
});

}  // namespace
}  // namespace lb
