#pragma once
// Scene switches: the parameter of the next scene is stored, the loading screen covers the switch (at least
// 1.2 s before the load, 0.5 s with it and its dismissal after), the new scene's root takes the parameter
// once when it wakes and hears TransitionDidFinish when the screen has gone. A request during a switch is
// ignored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Diagnostics.h"
#include "engine/time/Routine.h"
#include "framework/assets/AddressableRes.h"
#include "framework/input/VTTouchHandler.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTImage.h"

namespace lb {

class AnimationNode;

// The root component of every scene; a scene that reads raw touches calls UpdateInput each frame.
class VTSceneBase : public VTTouchHandler {
  public:
    void OnCreate() override;
    // The stored parameter, or null when the scene was opened without one.
    virtual void AwakeWithData(std::shared_ptr<SceneParam> data) = 0;
    virtual void TransitionDidFinish() {}

  protected:
    // The parameter as the kind the scene expects; null (and a report) for a missing or other kind.
    template <class T>
    T* ParamAs(const std::shared_ptr<SceneParam>& data) const {
        T* param = dynamic_cast<T*>(data.get());
        if (!param) {
            Diagnostics::Report(ProblemKind::Logic, GetObject().Path(),
                                data ? "the scene was opened with a parameter of another kind"
                                     : "the scene was opened without its parameter");
        }
        return param;
    }
};

class VTTransitionBase;

struct VTSceneManager {
    static constexpr float kFadeSeconds = 0.5f;

    // Switches to the scene by name under a black fade, without a parameter (the designers' tools).
    static void LoadScene(std::string_view sceneName);
    // Starts the given transition; nothing for none, a destroyed one, or while a switch is under way.
    static void LoadScene(VTTransitionBase* transition);
    static std::shared_ptr<SceneParam> CachedParamObject();
    static void SetCachedParamObject(std::shared_ptr<SceneParam> param);
    static void ClearCachedParamObject();
};

struct GameSceneManager : VTSceneManager {
    // Ignored without a parameter or while a switch is under way.
    static void LoadScene(std::shared_ptr<SceneParam> param);
};

class LoadingScene final : public Component {
  public:
    static constexpr const char* kAddress = AddressableRes::CommonPrefab_LoadingScene;
    static constexpr const char* kAtlas = "LoadingScene/LoadingScene.png";
    static constexpr const char* kCanvasName = "TransitionCanvas";
    static constexpr float kMinimumLoadSeconds = 0.5f;
    static constexpr int kTipCount = 5;
    static constexpr const char* kLoadingKey = "Common.Loading";
    static constexpr const char* kBrokenDismissClip = "Dismiss";
    // The first broken rooms arrive through the dust cloud, which takes longer to clear.
    static constexpr int kBrokenRoomsWithDust = 2;
    static constexpr float kDustDismissSeconds = 1.5f;
    static constexpr float kDismissSeconds = 0.5f;

    // Made on first use under the persistent transition canvas, from its template when there is one.
    static LoadingScene& Instance();
    static LoadingScene& Create(std::shared_ptr<SceneParam> param);

    void Init(std::shared_ptr<SceneParam> param);
    void StartTransition();
    // Shows the screen for the switch and stays: for a first scene that this build does not have.
    void Hold(std::shared_ptr<SceneParam> param);
    bool IsTransitioning() const { return _transitioning; }
    bool IsTransitioningToBroken() const;
    bool IsTransitioningToMerge() const;
    int BackgroundIndex() const { return _bgIndex; }
    int TipIndex() const { return _tipIndex; }
    int BackgroundLoads() const { return _backgroundLoads; }
    float DismissDuration() const { return _dismissDuration; }
    float Scale() const { return _scale; }
    // The number of the room the broken-room building has reached; the story registers it at start-up.
    // Without it a broken room arrives without the dust cloud.
    void SetBrokenRoomNumber(std::function<int()> source) { _brokenRoomNumber = std::move(source); }
    // Starts the background load of the pictures of the room a switch to a room scene leads to, and gives the
    // test of their arrival, asked once a frame; none when there is nothing to wait for. The scene shown is
    // destroyed before it is asked, so that its pictures are given back first. The rooms register it at
    // start-up; without it the room scene decodes its pictures itself.
    using RoomPreload = std::function<std::function<bool()>(SceneType)>;
    void SetRoomPreload(RoomPreload preload) { _roomPreload = std::move(preload); }

    Handle<Object> _bgImage;
    Handle<VTText> _loadingText;
    Handle<Object> _tipAnimation;
    Handle<Object> _brokenAnimation;
    Handle<Object> _brokenItemImage;
    Handle<Object> _mergeLoadingTip;
    float _showDuration = 1.2f;
    float _dismissDuration = kDismissSeconds;

  private:
    Routine DoTransition();
    bool HasViews() const { return _bgImage && _loadingText && _tipAnimation; }
    void ShowLoading();
    void DismissLoading();
    void Finish();
    void LoadBackground(const std::string& address);
    void FitToScreenOnce();
    bool DustClearsTheWay() const;
    Handle<Object> LoadingLine() const;

    std::shared_ptr<SceneParam> _sceneParam;
    std::function<int()> _brokenRoomNumber;
    RoomPreload _roomPreload;
    bool _transitioning = false;
    bool _sceneLoaded = false;  // the switch under way brought a new scene
    bool _didInit = false;
    float _scale = 1.0f;
    int _bgIndex = 0;
    int _tipIndex = 1;
    int _backgroundLoads = 0;
};

}  // namespace lb
