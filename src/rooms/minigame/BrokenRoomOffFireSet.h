#pragma once
// The fire game of a burning broken room: the room's extinguisher flies to the middle and grows, the player
// drags it over the fires, and each fire goes out once it has been sprayed long enough, changing the room.
#include <array>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "rooms/minigame/BrokenActivity.h"

namespace lb {

class AnimationNode;
class Skeleton;

// One fire over the room: its number, its hit shape and the spraying it has had.
class FireArea final : public VTNode {
  public:
    // Seconds of spraying that fire n needs, at index n - 1.
    static constexpr std::array<float, 3> kFireAreaTimes = {0.4f, 0.4f, 0.4f};

    int FireAreaCount() const { return _fireAreaCount; }
    void SetFireAreaCount(int count) { _fireAreaCount = count; }
    float TimeCount() const { return _timeCount; }
    // Adds spraying; when the fire has had enough it goes out, asking the room to change, and the answer
    // (the seconds the change takes) is returned; 0 otherwise.
    float CheckTimeCount(float seconds, const std::function<float(int)>& onFireAreaOff);
    // The point lies in the fire's hit shape (its rectangle when it has none).
    bool HitTest(glm::vec2 world) const;

    static void Describe(ComponentFields<FireArea>& f);

  private:
    void PuffSteam();

    int _fireAreaCount = 0;
    float _timeCount = 0.0f;
};

class BrokenRoomOffFireSet final : public BrokenActivity {
  public:
    static constexpr float kFlyInSeconds = 0.5f;
    static constexpr float kExtinguisherGrow = 2.0f;
    static constexpr glm::vec2 kExtinguisherAdjustment{-50.0f, 105.0f};
    static constexpr glm::vec2 kSmokeParticleAdjustment{100.0f, -45.0f};
    static constexpr float kSmokeFadeDelay = 0.2f;
    static constexpr float kSmokeFadeSeconds = 0.2f;
    static constexpr float kEndFadeSeconds = 0.3f;
    static constexpr const char* kShootClip = "Shoot";

    void Init(Object* extinguisher, float scale);
    bool OnTouchBegan(const Touch& touch) override;
    void OnTouchMoved(const Touch& touch) override;
    void OnTouchEnded(const Touch& touch) override;
    void OnTouchCancelled(const Touch& touch) override;
    void EndGame(bool notSkip) override;
    void SkipButtonAction() override;
    void SetEnabled(bool enabled) { _updateInput = enabled; }

    // Raised when a fire goes out, and for every burning fire at a skip; answers the room's change time.
    std::function<float(int)> OnFireAreaOff;

    const std::vector<Handle<FireArea>>& FireAreas() const { return _fireAreas; }
    // What moves with the finger: the room's extinguisher, held by its nozzle.
    Object* Extinguisher() const { return _extinguisher.Get(); }
    Object* Smoke() const;
    bool AllAreaClear() const;
    // The box, in the game's local units, that the extinguisher and the smoke stay in.
    glm::vec4 Borders() const { return {_leftBorder, _rightBorder, _upBorder, _downBorder}; }

    static void Describe(ComponentFields<BrokenRoomOffFireSet>& f);

  private:
    void PlaceAt(const Touch& touch);
    void SpawnSmokeParticle(glm::vec2 local);
    void ReleaseSmoke();
    void UpdateFireAreaCount(const Touch& touch);
    float Charge(FireArea* area, float now);
    FireArea* HitFire(glm::vec2 world) const;
    Skeleton* ExtinguisherSkeleton() const;

    std::vector<Handle<FireArea>> _fireAreas;
    int _currentTouch = -1;
    bool _following = false;
    Handle<Object> _extinguisher;  // the holder that moves and grows, with the room's item inside
    Handle<Object> _extinguisherItem;
    Handle<AnimationNode> _smokeParticle;
    Handle<FireArea> _currentFireArea;
    float _currentTime = 0.0f;
    bool _endGame = false;
    float _leftBorder = 0.0f;
    float _rightBorder = 0.0f;
    float _upBorder = 0.0f;
    float _downBorder = 0.0f;
};

}  // namespace lb
