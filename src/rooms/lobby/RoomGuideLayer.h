#pragma once
// The first room's tutorial: a shade over the lobby with the one control to tap next lifted above it, a text
// box and a bobbing arrow, following the task from its button through the payment and the skin choice to the
// play button. It also points once at the broken-room button. Only its end is saved; left half-way, it is
// offered again from the start.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/level/guide/GuideLayer.h"
#include "rooms/model/GuideData.h"

namespace lb {

class RoomData;
class RoomScene;
class StoryData;

class RoomGuideLayer final : public GuideLayer {
  public:
    static constexpr float kTaskTextY = -300.0f;
    static constexpr float kSkinTextY = 100.0f;
    static constexpr float kButtonTextY = -100.0f;
    static constexpr float kTaskArrowLift = 150.0f;
    static constexpr float kPanelArrowLift = 180.0f;
    static constexpr float kButtonArrowLift = 180.0f;
    static constexpr float kSkinArrowsX = 240.0f;
    static constexpr float kSkinArrowsLift = 150.0f;
    static constexpr glm::vec2 kConfirmArrow{480.0f, 120.0f};
    static constexpr float kSkinChoiceDelay = 1.0f;
    static constexpr float kPlayHintDelay = 0.5f;
    static constexpr glm::vec2 kArrowSize{90.0f, 110.0f};  // standing on its tip
    static constexpr float kWordsMargin = 40.0f;           // the speaker stands a little above the bubble

    static RoomGuideLayer* Create(RoomScene& scene, std::shared_ptr<RoomData> roomData,
                                  std::shared_ptr<StoryData> story, Object* parent);
    // Whether the tutorial is due for this room and player, and at which step it starts.
    static RoomGuideStep DueStep(const RoomData& room, const RoomGuideData& guide, bool begunInBroken, int level,
                                 int stars);

    void Init(RoomScene& scene, std::shared_ptr<RoomData> roomData, std::shared_ptr<StoryData> story);
    using GuideLayer::StartGuide;
    // Shows the step kept in the record.
    void StartGuide() override;
    void StartGuide(RoomGuideStep step);
    void EndGuide() override;
    RoomGuideStep Step() const;

    void GuideTaskButton();
    void GuideTaskPanel();
    void GuideChooseSkinPanel();
    void GuideChooseSkin();
    void GuidePlayLevel();
    void GuideBrokenButton();

    void OnDidGuideTaskButton();
    void OnDidGuideTaskPanel();
    void OnDidGuideChooseSkinPanel();
    void OnDidGuideChooseSkin();
    void CheckGuidePlayLevel();
    void OnDidGuidePlayLevel();

    std::size_t ExtraArrowCount() const { return _guideArrows.size(); }

  private:
    void SetStep(RoomGuideStep step);
    void ClearArrows();
    void KeepWordsClear();

    Handle<RoomScene> _mainRoomSceneRef;
    std::shared_ptr<RoomData> _roomData;
    std::shared_ptr<StoryData> _story;
    std::vector<Handle<GuideArrow>> _guideArrows;
};

}  // namespace lb
