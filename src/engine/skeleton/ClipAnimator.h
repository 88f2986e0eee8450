#pragma once
// Plays keyframed clips on the nodes under its object (a <clips> file, docs/engine.md): positions and
// rotations move the nodes from where they rest when the clip starts, scales multiply their scale, alpha
// sets their opacity group, color and sprite their graphic. Raises OnClipEnd at the end of each pass.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/SkeletonData.h"

namespace lb {

class ClipAnimator : public Component {
  public:
    Event<const std::string&> OnClipEnd;

    void SetClips(SkeletonDataPtr clips) { _clips = std::move(clips); }
    void SetClipsAddress(std::string_view address);
    const SkeletonDataPtr& Clips() const { return _clips; }
    // Starts a clip from its beginning; an unknown name is reported and changes nothing.
    void Play(std::string_view clip, bool loop = false);
    // Stops where it is (the nodes keep the pose), or puts them back where they rested.
    void Stop(bool restore = false);
    bool IsPlaying() const { return _clip != nullptr; }
    const std::string& CurrentClip() const { return _name; }
    float Elapsed() const { return _time; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    void SetRealTime(bool real) { _realTime = real; }
    // Plays this clip when enabled ("Name" or "Name loop").
    void SetAutoPlay(std::string clip) { _autoPlay = std::move(clip); }

    void OnEnable() override;
    void Update(float deltaSeconds) override;
    void Advance(float seconds);

  private:
    struct Target {
        Handle<Object> node;
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
        glm::vec2 scale{1.0f};
    };
    void Apply(float time);

    SkeletonDataPtr _clips;
    const ClipData* _clip = nullptr;
    std::string _name;
    std::string _autoPlay;
    std::vector<Target> _targets;
    float _time = 0.0f;
    float _timeScale = 1.0f;
    bool _loop = false;
    bool _realTime = false;
};

}  // namespace lb
