#pragma once
// The continue popup's carousel of running offers (the special offer, then the full piggy bank): one page per
// offer with dots under them, a page every 5 s while nobody touches it, a swipe to the next, and buying through
// the store. The host popup tells it how each purchase it started ended.

#include <memory>
#include <vector>

#include "engine/time/Scheduler.h"
#include "framework/ui/VTNode.h"

namespace lb {

class GameData;
class IAPProduct;
class ProductPanel;
class ScrollView;
class VTImage;
enum class IAPProductID : int32_t;
enum class TAPayScene : int32_t;
using IAPProductPtr = std::shared_ptr<IAPProduct>;

class IAPPromotionLayer final : public VTNode {
  public:
    static constexpr float kBounceToNextPageSpeed = 800.0f;
    static constexpr float kAutoScrollInterval = 5.0f;
    static constexpr float kScrollTime = 0.7f;
    static constexpr float kRowScale = 0.8f;
    static constexpr const char* kDotSelected = "PlayOnAlert-PageIndex-selected";
    static constexpr const char* kDotUnselected = "PlayOnAlert-PageIndex-unselected";

    // `playOn`: the host is a continue popup, which names the purchase's analytics scene.
    void Reload(std::shared_ptr<lb::GameData> gameData, bool playOn);
    void Reload();
    void OnRequestPriceCompleted();
    // Ends the buying state; a bought offer leaves the carousel.
    void OnPurchaseCompleted(IAPProductID id);
    void OnPurchaseFailed();
    void OnPurchaseProduct(const IAPProductPtr& product);
    void SetEnabled(bool enabled);
    void ScrollToProduct(int index, bool animated);
    void SelectProduct(int index);

    int NumberOfProduct() const { return static_cast<int>(_productPanels.size()); }
    int CurrentProduct() const { return _currentProduct; }
    bool IsPurchasing() const { return _isPurchasing; }
    bool IsAutoScrolling() const { return _autoScroll.IsRunning(); }
    std::vector<ProductPanel*> ProductPanels() const;
    int DotCount() const { return static_cast<int>(_navDots.size()); }
    // The analytics scene of a purchase from the carousel.
    static TAPayScene PayScene(IAPProductID id, bool playOn);

    void OnDestroy() override;

  private:
    void InitProductPanel();
    void InitNavDots();
    void InitScrollRect();
    void BeginDrag();
    void EndDrag();
    Object* Products() const;
    ScrollView* Scroll() const;
    // The products layout's x that centres a page.
    float PageX(int index) const;
    void StartAutoScroll();

    std::shared_ptr<lb::GameData> _gameData;
    bool _playOn = false;
    std::vector<Handle<ProductPanel>> _productPanels;
    std::vector<Handle<VTImage>> _navDots;
    int _currentProduct = 0;
    bool _isDragging = false;
    bool _isPurchasing = false;
    bool _dragSubscribed = false;
    TimerHandle _autoScroll;
    TimerHandle _enableAgain;
    TimerHandle _dragEnd;
};

}  // namespace lb
