#include "framework/scenes/GameSceneManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Heap.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/assets/VTSpriteAtlasCache.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/scenes/VTTransition.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

// The parameter waiting for the next scene root: on the persistent canvas, so that it belongs to the run.
class SceneParamHolder final : public Component {
  public:
    std::shared_ptr<SceneParam> param;
};

Object& TransitionCanvas() {
    Object& canvas = VTTransitionCanvas::Instance().GetObject();
    canvas.GetOrAdd<SceneParamHolder>();
    return canvas;
}

// Whether a switch is under way on the canvas: the loading screen's or a transition's.
bool SwitchUnderWay() {
    Object& canvas = TransitionCanvas();
    if (auto* loading = canvas.GetInChildren<LoadingScene>(true); loading && loading->IsTransitioning()) {
        return true;
    }
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        Object& child = canvas.Child(i);
        if (auto* transition = child.Get<VTTransitionBase>();
            transition && !child.IsDying() && transition->IsTransitioning()) {
            return true;
        }
    }
    return false;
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

void Show(const Handle<Object>& target, bool shown) {
    if (target) {
        target->SetActive(shown);
    }
}

// Destroys every object of the scene shown (at the end of this frame); the persistent ones stay.
void EndShownScene(World& world) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        if (Object& root = world.Root(i); !root.IsPersistent()) {
            root.Destroy();
        }
    }
}

constexpr const char* kBrokenTipAddress = "Webp/LoadingSceneBg/BrokenLoadingTip.bytes";
// The tips are a little larger than designed; narrow screens shrink them, down to this.
constexpr float kTipScale = 1.1f;
constexpr float kNarrowestScale = 0.75f;
// The tip and the loading line start this far into the show.
constexpr float kTipDelaySeconds = 0.15f;
constexpr float kMergeTipFadeSeconds = 0.3f;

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

void VTSceneManager::LoadScene(std::string_view sceneName) {
    if (SwitchUnderWay()) {
        return;
    }
    VTTransitionFade::Create(sceneName, kFadeSeconds, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)).StartTransition();
}

void VTSceneManager::LoadScene(VTTransitionBase* transition) {
    if (transition == nullptr || transition->GetObject().IsDying() || SwitchUnderWay()) {
        return;
    }
    transition->StartTransition();
}

void GameSceneManager::LoadScene(std::shared_ptr<SceneParam> param) {
    // A second request while the loading screen is up would start a second switch on top of the first.
    if (!param || SwitchUnderWay()) {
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
    if (VTSpriteAtlasCache* common = VTSpriteAtlasCache::Instance()) {
        common->LoadCommonSpriteAtlasAssets();  // the screen draws from the kit, and every scene after it
    }
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Load(kAtlas);  // the screen lives for the whole run, and so does its atlas
    }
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
        // The old picture goes before the new one loads (nothing is drawn in between): two full-screen pictures
        // held at once would take a texture layer more than the game needs anywhere else.
        if (raw->Texture() && raw->Texture()->Name() != address) {
            raw->SetTexture(nullptr);
        }
        raw->SetTexture(Assets::Instance().LoadTexture(address));
    }
}

void LoadingScene::FitToScreenOnce() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    const float fit = VTDeviceUtil::GetFitWinWidth();
    _scale =
        fit < VTDeviceUtil::DesignWinWidth ? std::max(kNarrowestScale, fit / VTDeviceUtil::DesignWinWidth) : kTipScale;
    for (const Handle<Object>& tip : {_tipAnimation, _mergeLoadingTip}) {
        if (tip) {
            tip->SetLocalScale2D(glm::vec2(_scale));
        }
    }
}

void LoadingScene::Init(std::shared_ptr<SceneParam> param) {
    _sceneParam = std::move(param);
    FitToScreenOnce();
    Show(_brokenAnimation, false);
    Show(_brokenItemImage, false);
    Show(_mergeLoadingTip, false);
    SetAlpha(_mergeLoadingTip, 0.0f);
    if (IsTransitioningToBroken()) {
        _bgIndex = 0;
        LoadBackground("Webp/LoadingSceneBg/BrokenRoom.bytes");
        Show(_tipAnimation, false);
        if (_brokenItemImage) {
            Show(_brokenItemImage, true);
            if (auto* raw = _brokenItemImage->Get<RawImage>(); raw && Assets::HasInstance()) {
                raw->SetTexture(Assets::Instance().LoadTexture(kBrokenTipAddress));
            }
            _brokenItemImage->SetLocalScale2D(glm::vec2(2.0f * _scale));
            SetAlpha(_brokenItemImage, 0.0f);
        }
        Show(_brokenAnimation, true);
        SetAlpha(_brokenAnimation, 0.0f);
    } else {
        if (_sceneParam->SceneBg() != _bgIndex) {
            _bgIndex = _sceneParam->SceneBg();
            LoadBackground("Webp/LoadingSceneBg/" + std::to_string(_bgIndex) + ".bytes");
        }
        Show(_tipAnimation, true);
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
    // The load is timed on the real clock; the screen's own waits run on game time.
    const double start = world.Time().realSeconds;
    const SceneType type = _sceneParam->GetSceneType();
    if (_roomPreload && (type == SceneType::Room || type == SceneType::BrokenRoom)) {
        if (world.HasScene(_sceneParam->SceneName())) {
            // The scene still shown gives its pictures back before the next room's load, so that two rooms are
            // never held at once; the loading screen covers the frames without a scene.
            EndShownScene(world);
            co_await NextFrame();
        }
        std::function<bool()> arrived = _roomPreload(type);
        // The last room's pictures are given back by now (the preload lets go of the room it held): the
        // texture space they leave goes too, before the next room's pictures arrive.
        if (TextureStore::HasInstance()) {
            TextureStore::Instance().ReleaseUnused();
        }
        ReturnFreeHeap();  // and so does the heap the last room's pictures and nodes held
        if (arrived) {
            co_await WaitUntil(std::move(arrived));
        }
    }
    _sceneLoaded = false;
    if (std::string name = _sceneParam->SceneName(); !name.empty()) {
        // An unknown scene is reported by the world; the switch still ends, so nothing waits for ever, and the
        // scene still shown hears nothing of it.
        _sceneLoaded = world.HasScene(name);
        world.LoadScene(name);
        co_await NextFrame();  // the swap happens at the end of the frame that asked for it
    }
    if (!_sceneLoaded) {
        VTSceneManager::ClearCachedParamObject();  // no scene root woke to take it
    }
    ReturnFreeHeap();  // the last scene is gone by now; what it left free goes back before play resumes
    const double elapsed = world.Time().realSeconds - start;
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
    const Handle<Object> text = LoadingLine();
    SetAlpha(_bgImage, 0.0f);
    SetAlpha(text, 0.0f);
    SetAlpha(_tipAnimation, 0.0f);
    Fade(_bgImage, 1.0f, 0.5f, Ease::OutSine);
    if (IsTransitioningToBroken()) {
        Fade(_brokenItemImage, 1.0f, 0.5f, Ease::OutSine);
    }
    Fade(text, 1.0f, 0.5f, Ease::InSine, kTipDelaySeconds);
    if (IsTransitioningToBroken()) {
        return;
    }
    GetWorld().Timers().After(this, kTipDelaySeconds, [this] {
        if (IsTransitioningToMerge() && _mergeLoadingTip) {
            Show(_tipAnimation, false);
            Show(_mergeLoadingTip, true);
            Fade(_mergeLoadingTip, 1.0f, kMergeTipFadeSeconds, Ease::Linear);
            return;
        }
        Show(_tipAnimation, true);
        SetAlpha(_tipAnimation, 1.0f);
        if (auto* tip = _tipAnimation->Get<AnimationNode>()) {
            tip->PlaySpineGraphic("LoadingTip_" + std::to_string(_tipIndex), "", false, false);
        }
    });
}

Handle<Object> LoadingScene::LoadingLine() const {
    // The text fades with the plate it sits on.
    Object& text = _loadingText->GetObject();
    Object* plate = text.Parent();
    return Handle<Object>(plate != nullptr && plate != &GetObject() ? plate : &text);
}

bool LoadingScene::DustClearsTheWay() const {
    return _brokenAnimation && _brokenRoomNumber && _brokenRoomNumber() < kBrokenRoomsWithDust;
}

void LoadingScene::DismissLoading() {
    if (!HasViews()) {
        return;
    }
    const Handle<Object> text = LoadingLine();
    if (IsTransitioningToBroken() && DustClearsTheWay()) {
        // The dust gathers over the screen, the screen goes, and the dust blows apart over the room.
        _dismissDuration = kDustDismissSeconds;
        Fade(_brokenAnimation, 1.0f, 0.4f, Ease::Linear, 0.1f);
        GetWorld().Timers().After(this, 0.5f, [this, text] {
            SetAlpha(_bgImage, 0.0f);
            SetAlpha(text, 0.0f);
            SetAlpha(_brokenItemImage, 0.0f);
            if (IAnimationSkeleton* dust = IAnimationSkeleton::OnObject(*_brokenAnimation, true)) {
                dust->PlayAnimation(kBrokenDismissClip, false);
            }
        });
        return;
    }
    _dismissDuration = kDismissSeconds;
    Fade(_bgImage, 0.0f, 0.4f, Ease::Linear, 0.1f);
    Fade(text, 0.0f, 0.3f, Ease::Linear);
    if (IsTransitioningToBroken()) {
        Fade(_brokenItemImage, 0.0f, 0.4f, Ease::Linear, 0.1f);
        return;
    }
    Fade(_mergeLoadingTip, 0.0f, 0.3f, Ease::Linear);
    Fade(_tipAnimation, 0.0f, 0.3f, Ease::Linear);
    _tipIndex = _tipIndex % kTipCount + 1;
}

void LoadingScene::Finish() {
    if (VTSceneBase* scene = _sceneLoaded ? VTTransitionBase::SceneRoot(GetWorld()) : nullptr) {
        scene->TransitionDidFinish();
    }
    _transitioning = false;
    GetObject().SetActive(false);
}

namespace {

const ComponentRegistrar<LoadingScene> kLoadingScene("LoadingScene", [](ComponentFields<LoadingScene>& f) {
    f.Field("bgImage", &LoadingScene::_bgImage)
        .Field("loadingText", &LoadingScene::_loadingText)
        .Field("tipAnimation", &LoadingScene::_tipAnimation)
        .Field("brokenAnimation", &LoadingScene::_brokenAnimation)
        .Field("brokenItemImage", &LoadingScene::_brokenItemImage)
        .Field("mergeLoadingTip", &LoadingScene::_mergeLoadingTip)
        .Field("showDuration", &LoadingScene::_showDuration)
        .Field("dismissDuration", &LoadingScene::_dismissDuration);
});

}  // namespace
}  // namespace lb
