#pragma once
// The first room's tutorial: a bubble with a few words and a bobbing hand over the one control to tap next,
// following the task from its button through the payment and the skin choice to the play button. Only its
// end is saved; left half-way, it is offered again from the start.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"
#include "rooms/model/GuideData.h"

namespace lb {

class RoomData;
class RoomScene;
class StoryData;
class VTText;

class RoomGuideLayer : public VTNode {
  public:
    static constexpr const char* kAddress = "MainScene/BuildingLayer/RoomGuideLayer.prefab";
    static constexpr float kBobHeight = 24.0f;
    static constexpr float kBobSeconds = 0.45f;

    static RoomGuideLayer* Create(RoomScene& scene, std::shared_ptr<RoomData> roomData,
                                  std::shared_ptr<StoryData> story, Object* parent);
    // Whether the tutorial is due for this room and player, and at which step it starts.
    static RoomGuideStep DueStep(const RoomData& room, const RoomGuideData& guide, bool begunInBroken, int level,
                                 int stars);

    void Init(RoomScene& scene, std::shared_ptr<RoomData> roomData, std::shared_ptr<StoryData> story);
    void StartGuide(RoomGuideStep step);
    RoomGuideStep Step() const { return _step; }

    void OnDidGuideTaskButton();
    void OnDidGuideTaskPanel();
    void OnDidGuideChooseSkinPanel();
    void OnDidGuideChooseSkin();
    void CheckGuidePlayLevel();
    void OnDidGuidePlayLevel();
    // Hides everything and tells the scene; the scene destroys the layer.
    void EndGuide();

    std::function<void()> OnDidEndGuide;

  private:
    void Show(RoomGuideStep step);
    void Say(const char* key, float y);
    // The hand over a world point, `above` canvas units higher.
    void Point(glm::vec2 world, float above);
    void HideHints();

    Handle<RoomScene> _scene;
    std::shared_ptr<RoomData> _roomData;
    std::shared_ptr<StoryData> _story;
    RoomGuideStep _step = RoomGuideStep::None;
    Handle<Object> _textBox;
    Handle<VTText> _text;
    Handle<Object> _hand;
    TweenRef _bob;
    bool _ended = false;
};

}  // namespace lb
