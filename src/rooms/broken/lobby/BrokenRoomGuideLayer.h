#pragma once
// The broken room's tutorial for a new player: a shade over the room with one control lifted above it, a
// text box and a bobbing arrow. It asks for the first task, for a level once the tulips are spent, and for
// the way back to the house once the room is mended; each step ends when its control is used.
#include <memory>

#include <glm/vec2.hpp>

#include "puzzle/level/guide/GuideLayer.h"

namespace lb {

class BrokenGuideData;
class BrokenRoomScene;
class RoomData;

class BrokenRoomGuideLayer final : public GuideLayer {
  public:
    static constexpr float kTaskArrowLift = 150.0f;
    static constexpr float kButtonArrowLift = 180.0f;
    static constexpr float kFirstTaskTextY = -300.0f;
    static constexpr float kTextY = -100.0f;

    static BrokenRoomGuideLayer* Create(std::shared_ptr<RoomData> roomData, BrokenGuideData* guideData,
                                        BrokenRoomScene* scene, Object* parent);
    void Init(std::shared_ptr<RoomData> roomData, BrokenGuideData* guideData, BrokenRoomScene* scene);

    void StartGuide() override;
    void EndGuide() override;
    void GuideFirstTaskSlot();
    void GuideStartLevel();
    void GuideStartStory();
    void OnDidGuideFirstTaskSlot();
    void OnDidGuideStartLevel();
    void OnDidGuideStartStory();

    // True when the step ended by its control being used, false when it gave up.
    bool Taken() const { return _taken; }

  private:
    std::shared_ptr<RoomData> _roomData;
    BrokenGuideData* _guideData = nullptr;
    Handle<BrokenRoomScene> _mainRoomSceneRef;
    bool _taken = false;
};

}  // namespace lb
