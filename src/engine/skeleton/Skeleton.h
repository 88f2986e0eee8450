#pragma once
// Plays a skeleton on one track: set a clip (from the setup pose), queue clips after it, loop or hold the
// last frame; skins, flip, colour, its own time scale and real time; a completion event. A SkeletonGraphic
// draws in canvas units (user interface), a SkeletonAnimation in world units; a BoneFollower keeps an
// object on a bone.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Graphic.h"
#include "engine/skeleton/SkeletonData.h"

namespace lb {

class Skeleton : public Graphic {
  public:
    // The clip's name, each time a clip ends (non-looping) or completes a loop.
    Event<const std::string&> OnComplete;

    void SetData(SkeletonDataPtr data);
    const SkeletonDataPtr& Data() const { return _data; }
    // Loads by address from the skeleton library.
    void SetDataAddress(std::string_view address);

    // Resets to the setup pose and plays the clip from its start; an empty or unknown name does nothing
    // (unknown names are reported).
    void SetAnimation(std::string_view clip, bool loop);
    // Plays after the current clip (or now, with none) after a delay.
    void AddAnimation(std::string_view clip, bool loop, float delay = 0.0f);
    void SetToSetupPose();
    void ClearTracks();
    void SetSkin(std::string_view skin);
    const std::string& Skin() const { return _skin; }
    void SetFlip(bool x, bool y);
    bool FlipX() const { return _flipX; }
    bool FlipY() const { return _flipY; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    float TimeScale() const { return _timeScale; }
    void SetRealTime(bool real) { _realTime = real; }
    bool RealTime() const { return _realTime; }

    const std::string& CurrentClip() const { return _current.name; }
    bool IsLooping() const { return _current.loop; }
    float Elapsed() const { return _current.time; }
    std::optional<float> Duration(std::string_view clip) const;
    std::vector<std::string> ClipNames() const;
    // Advances by the given seconds (the frame does it by itself).
    void Advance(float seconds);

    // Draws the sprites of one atlas page from another texture of the same layout (a page packaged apart
    // from its atlas); a null texture draws the page itself again.
    void SetPageTexture(const Texture* page, TexturePtr texture);
    void ClearPageTextures() { _pageTextures.clear(); }
    // What the sprites of the page are drawn from: the texture set for it, else the page.
    const Texture* DrawnTexture(const Texture* page) const;
    // The pages that the bones', skins' and clips' sprites sit on, in order of first use.
    std::vector<TexturePtr> Pages() const;

    // A bone's placement in the skeleton object's local space.
    glm::mat3 BoneMatrix(int bone) const;
    glm::mat3 BoneMatrix(std::string_view bone) const;

    void Update(float deltaSeconds) override;
    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override;

  protected:
    // Local units per sprite pixel.
    virtual float UnitsPerPixel() const = 0;

  private:
    struct Pose {
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
        glm::vec2 scale{1.0f};
        glm::vec4 color{1.0f};
        SpritePtr sprite;
    };
    struct Entry {
        std::string name;
        const ClipData* clip = nullptr;
        bool loop = false;
        float delay = 0.0f;
        float time = 0.0f;
        bool held = false;  // ended, showing its last frame
    };

    void Apply(const ClipData& clip, float time);
    void Start(Entry entry);
    const ClipData* Find(std::string_view clip) const;

    SkeletonDataPtr _data;
    std::vector<Pose> _pose;
    std::vector<std::pair<const Texture*, TexturePtr>> _pageTextures;  // a few at most
    std::string _skin;
    Entry _current;
    std::deque<Entry> _queue;
    float _timeScale = 1.0f;
    bool _realTime = false;
    bool _flipX = false;
    bool _flipY = false;
};

class SkeletonGraphic final : public Skeleton {
  public:
    void OnCreate() override { GetObject().EnsureRect(); }

  protected:
    float UnitsPerPixel() const override { return 1.0f; }
};

class SkeletonAnimation final : public Skeleton {
  protected:
    float UnitsPerPixel() const override;
};

// Keeps its object on a bone of a skeleton (position, and rotation when asked).
class BoneFollower : public Component {
  public:
    void SetTarget(Handle<Skeleton> skeleton, std::string bone);
    void SetSkeleton(Handle<Skeleton> skeleton) { _skeleton = skeleton; }
    void SetBone(std::string bone) { _bone = std::move(bone); }
    void SetFollowsRotation(bool follow) { _rotation = follow; }
    void LateUpdate(float) override;

  private:
    Handle<Skeleton> _skeleton;
    std::string _bone;
    bool _rotation = false;
};

}  // namespace lb
