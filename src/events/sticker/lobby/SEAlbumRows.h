#pragma once
// One row of the sticker album: two or three sticker slots joined by plus signs, then the box of the set they
// complete. The album's template places the rows and names each row's set; the row fills itself from the record.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTImage;
class VTRawImageWebp;
class VTSkeletonGraphic;
class VTUILabel;

namespace events {
class StickerEventData;
}

// A sticker slot: the sticker in hand (with "x2" and up when there are copies), won but spent, or not won yet.
class SESticker final : public VTButton {
  public:
    static constexpr int kStickerCount = 13;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kCountDelay = 0.1f;
    static constexpr float kCountPopScale = 1.5f;
    static constexpr float kNewFlightDelay = 0.167f;

    // The album's pictures, always of the first series: 1 a copy in hand, 0 won and spent, 2 not won yet.
    static std::string PictureAddress(int stickerID, int form);
    // The form a slot shows for a sticker with `count` copies in hand.
    static int FormOf(int count, bool isUnlocked);
    // The picture of every sticker of the record's sets in the form the album opens with, and the in-hand form of
    // those arriving as it opens, each once: what a holder loads ahead so that the album decodes none.
    static std::vector<std::string> AlbumPictures(const events::StickerEventData& data);

    void Init(int index, int count, bool isUnlocked);
    // One copy spent on a set.
    void Use();
    // Won copies arriving; a sticker won for the first time hands `onUnlockNew` a copy of its picture, which the
    // album flies to its bar. Always 0.
    float UpdateCount(int count, bool isNew, const std::function<void(VTRawImageWebp&)>& onUnlockNew);

    int Index() const { return _index; }
    int Count() const { return _count; }
    bool IsUnlocked() const { return _isUnlocked; }
    // Which picture shows: 0, 1 or 2 as above, -1 before Init.
    int ShownForm() const;
    bool IsCountShown() const;
    std::string CountText() const;

  private:
    void Bind();
    void ShowForm(int form);
    void ShowCount();

    Handle<VTRawImageWebp> _lockedIcon;
    Handle<VTRawImageWebp> _unlockedIcon;
    Handle<VTRawImageWebp> _activeIcon;
    Handle<VTUILabel> _countLabel;
    int _index = 0;
    int _count = 0;
    bool _isUnlocked = false;
    bool _bound = false;
};

// The set's box: dimmed while it cannot be opened, lit with a shine when it can.
class SEBox final : public VTButton {
  public:
    static constexpr float kUnlockDelay = 0.2f;
    static constexpr float kCollectedSeconds = 0.25f;
    static constexpr float kShowSeconds = 0.4f;
    static constexpr float kDismissSeconds = 0.25f;

    // The veil over a box that cannot be opened: a padlock before its set ever paid, a tick once it has (its
    // stickers collected again open it again).
    static constexpr const char* kLockedVeil = "SE-Box-Shadow";
    static constexpr const char* kClaimedVeil = "SE-Box-Claimed";

    void Init(int setID);
    // Whether the set has paid at least once: the veil then shows the tick.
    void ShowClaimed(bool claimed);
    void Unlock();
    void Collected();
    void ShowInAlert();
    void DismissInAlert();
    bool IsUnlocked() const { return _isUnlocked; }
    // The sprite the veil shows.
    std::string VeilSprite() const;
    int UnlockCount() const { return _unlocks; }

  private:
    void Bind();

    Handle<VTSkeletonGraphic> _boxAnimation;
    Handle<Object> _shineAnimation;
    Handle<Object> _shadow;
    bool _isUnlocked = false;
    bool _bound = false;
    int _unlocks = 0;
};

class SEStickerCollector final : public VTNode {
  public:
    static constexpr float StickerOriPos = -371.0f;
    static constexpr float StickerDistance = 498.0f;
    static constexpr float PlusPos1 = -115.0f;
    static constexpr float PlusPos2 = -240.0f;
    static constexpr float PlusPos3 = 0.0f;

    void Init(events::StickerEventData* data);
    void Use();

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    const std::vector<Handle<SESticker>>& Stickers() const { return _stickers; }
    SEBox* Box() const { return _box.Get(); }
    Object* Plus(int i) const { return i == 1 ? _plus1.Get() : _plus2.Get(); }

  private:
    void Bind();

    int _index = 0;
    std::vector<Handle<SESticker>> _stickers;
    Handle<Object> _plus1;
    Handle<Object> _plus2;
    Handle<Object> _equal;
    Handle<SEBox> _box;
    glm::vec2 _equalPos{0.0f};
    glm::vec2 _boxPos{0.0f};
    events::StickerEventData* _stickerEventData = nullptr;
    bool _bound = false;
};

}  // namespace lb
