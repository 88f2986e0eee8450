#pragma once
// The storage chest at row 6, column 0: the item on top of its stack, the number held, and its open, close
// and receive animations.

#include <string_view>
#include <vector>

#include "merge/board/ItemNode.h"

namespace lb::merge {

class StorageItemData;

class StorageItemNode : public ItemNode {
  public:
    static constexpr const char* kCountBgSprite = "Items-StorageNode-StorageLabelBg";
    static constexpr const char* kDigitSprite = "Items-StorageNode-StorageNumbers-";
    static constexpr const char* kLidSprite = "Items-StorageNode-BoxTop";
    static constexpr const char* kBodySprite = "Items-StorageNode-Box";
    static constexpr float kOpenSeconds = 0.7f;
    static constexpr float kCollectSeconds = 0.35f;
    static constexpr const char* kShineSkeleton = "Merge/Animation/StorageShine.skeleton";

    void InitItemNode() override;
    void UpdateItemSprite() override;
    void UpdateItemSprite(const std::string& spriteName) override;
    void UpdateLockSprite() override {}
    void UpdateMaxLevel() override {}
    void DidSpawnItem() override;

    void CheckOpen();
    void UpdateCount(bool animated);
    void PlayOpenAnimation();
    void PlayCloseAnimation();
    void PlayCollectAnimation();
    void Click();

    bool IsLidShown() const;
    bool IsShineShown() const;
    // The characters of the shown count, in order; empty when none is shown.
    std::vector<std::string> CountDigits() const;
    std::vector<float> DigitScales() const;

  private:
    StorageItemData* Storage() const;
    void FindParts();
    static bool HasShineSkeleton();
    void PlayShine(std::string_view clip, bool loop);

    std::vector<Handle<VTSprite>> _digits;
    Handle<VTSprite> _countBg;
    Handle<VTSprite> _lid;
    Handle<Object> _body;
    Handle<Object> _shine;
    TweenRef _clickSequence;
};

}  // namespace lb::merge
