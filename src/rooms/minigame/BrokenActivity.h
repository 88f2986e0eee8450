#pragma once
// The frame shared by the broken rooms' mini-games: touch dispatch while input is on, optional side panels,
// skip button, shadow and container, the success title, and the end event the room completes its task on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/VTNode.h"

namespace lb {

class BaseUIPanel;
class SkipButton;
class VTImage;

enum class ActivityType : int { None = 0, Scene = 1, Alert = 2 };

class BrokenActivity : public VTNode {
  public:
    static constexpr float kMinFitScale = 0.7f;
    static constexpr float kSkipButtonMargin = 50.0f;
    static constexpr float kWellDoneY = -340.0f;
    static constexpr float kWellDoneFadeSeconds = 0.5f;
    static constexpr float kShadowOpacity = 0.7f;
    static constexpr float kShadowShowSeconds = 0.4f;
    static constexpr float kShadowDismissSeconds = 0.25f;
    // What an ended game still shows (the box's flash and its cardboard bits, a fading panel) is over by then.
    static constexpr float kRemoveAfterEndSeconds = 1.0f;

    // Fit scale max(scale, 0.7); side panels and skip button set up.
    void Init(float scale);
    virtual void StartGame();
    // Slides the panels out, plays the success title when notSkip, then raises OnActivityEnd once.
    virtual void EndGame(bool notSkip);
    virtual void SkipButtonAction();
    // Plays the success title of the current language; its length in seconds, 0 when none could be made.
    float ShowWellDone();
    void ShowShadowLayer();
    void DismissShadowLayer();

    virtual bool OnTouchBegan(const Touch& touch);
    virtual void OnTouchMoved(const Touch& touch);
    virtual void OnTouchEnded(const Touch& touch);
    virtual void OnTouchCancelled(const Touch& touch);

    float FitScale() const { return _fitScale; }
    bool UpdateInput() const { return _updateInput; }
    void SetUpdateInput(bool on) { _updateInput = on; }
    lb::ActivityType GetActivityType() const { return _activityType; }
    // True once the end has begun; a game ends once.
    bool Ending() const { return _ending; }

    // Raised once the game has finished (after the success title when one plays).
    Event<> OnActivityEnd;
    Event<> OnSkipButtonPressed;

    void Update(float dt) override;
    void OnDestroy() override;
    // Loads an atlas for as long as the game lives (or until ReleaseAtlases).
    void HoldAtlas(const std::string& atlas);
    void ReleaseAtlases();
    // Takes over a reference to an atlas loaded before the game was built.
    void AdoptAtlas(const std::string& atlas) { _atlases.push_back(atlas); }

    // The point lies in the object's hit shape, or in its rectangle when it has none.
    static bool HitTest(const Object& object, glm::vec2 world);

    // The fields every game's template may set: "topUI", "bottomUI", "skipButton", "shadowLayer",
    // "container", and the skip button's operation "SkipButtonAction".
    template <class T>
    static void DescribeFrame(ComponentFields<T>& f) {
        f.Field("topUI", &BrokenActivity::_topUI)
            .Field("bottomUI", &BrokenActivity::_bottomUI)
            .Field("skipButton", &BrokenActivity::_skipButton)
            .Field("shadowLayer", &BrokenActivity::_shadowLayer)
            .Field("container", &BrokenActivity::_container)
            .Operation("SkipButtonAction", &BrokenActivity::SkipButtonAction);
    }

  protected:
    // True the first time only: every end goes through here, so a game ends once however it is asked.
    bool MarkEnding();
    // The frame's end steps: panels out, the container away for the popup kind, the title when notSkip,
    // then OnActivityEnd.
    void EndFrame(bool notSkip);
    // Raises OnActivityEnd once, after the given delay (0: on a later frame).
    void RaiseEndAfter(float seconds, bool realTime);
    // Raises OnActivityEnd now, unless it was raised already; from then on the game takes no taps.
    void RaiseEnd();
    // Once the game has ended and `seconds` more have passed for its last fades, it goes: nothing of it stays
    // over the room the player goes on in.
    void RemoveAfterEnd(float seconds);
    // The content node: the template's link, else the child "Container".
    Object* Container();

    Handle<BaseUIPanel> _topUI;
    Handle<BaseUIPanel> _bottomUI;
    Handle<SkipButton> _skipButton;
    Handle<VTImage> _shadowLayer;
    lb::ActivityType _activityType = lb::ActivityType::None;
    float _fitScale = 1.0f;
    bool _updateInput = false;
    Handle<Object> _container;

  private:
    struct Held {
        int id = 0;
        bool accepted = false;
    };
    std::vector<Held> _held;
    std::vector<std::string> _atlases;
    bool _ending = false;
    bool _ended = false;
};

}  // namespace lb
