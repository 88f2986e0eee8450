#pragma once
// The jigsaw game: over a dimmed room a panel shows a frame and the loose pieces of a broken picture; the
// player drags each piece onto its place, then the picture is mended, the panel fades and the room's item
// changes.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Texture.h"
#include "rooms/minigame/BrokenActivity.h"

namespace lb {

class Skeleton;

// One piece: its place in the frame, whether it sits there, and where it was when the game began.
class BrokenJigsawPiece final : public VTNode {
  public:
    glm::vec2 Position() const { return _position; }
    void SetPlace(glm::vec2 place) { _position = place; }
    bool IsDone() const { return _isDone; }
    void Init();
    void Reset();
    void DoPuzzle() { _isDone = true; }
    bool HitTest(glm::vec2 world) const;

    static void Describe(ComponentFields<BrokenJigsawPiece>& f);

  private:
    glm::vec2 _position{0.0f};
    bool _isDone = false;
    glm::vec2 _defaultPos{0.0f};
    Handle<Object> _parent;
};

class BrokenRoomJigsawSet final : public BrokenActivity {
  public:
    static constexpr float MAX_MATCH_DISTANCE = 50.0f;
    static constexpr float kInputDelay = 0.4f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kReturnSeconds = 0.2f;
    static constexpr float kNarrowWidth = 1700.0f;
    static constexpr const char* kRepairClip = "Repair";

    void Init(float scale);
    // Shows the mended picture of the task's item on the pieces, each its part of it.
    void SetPicture(TexturePtr picture);
    void FitResolution();
    void StartGame() override;
    bool OnTouchBegan(const Touch& touch) override;
    void OnTouchMoved(const Touch& touch) override;
    void OnTouchEnded(const Touch& touch) override;
    void OnTouchCancelled(const Touch& touch) override;
    void EndGame(bool notSkip) override;
    void SkipButtonAction() override;

    // Raised once when the puzzle is finished or skipped; answers the seconds the room's change takes.
    std::function<float()> OnJigsawFinished;

    const std::vector<Handle<BrokenJigsawPiece>>& Pieces() const { return _pieces; }
    BrokenJigsawPiece* CurrentPiece() const { return _currentPiece.Get(); }
    Object* Frame() const { return _frame.Get(); }
    bool HasFinishedAllPiece() const;

    static void Describe(ComponentFields<BrokenRoomJigsawSet>& f);

  private:
    BrokenJigsawPiece* HitPiece(glm::vec2 world) const;
    void StartDragging(BrokenJigsawPiece& piece);
    void EndDragging();
    void FinishPiece(BrokenJigsawPiece& piece);
    void OnPuzzleFinished(bool notSkip);
    void SetGlow(bool shown);

    std::vector<Handle<BrokenJigsawPiece>> _pieces;
    Handle<Object> _frame;
    Handle<Object> _glow;
    Handle<BaseUIPanel> _leftPanel;
    Handle<BaseUIPanel> _rightPanel;
    Handle<Skeleton> _animation;
    int _currentTouch = -1;
    bool _following = false;
    Handle<BrokenJigsawPiece> _currentPiece;
    bool _finishing = false;
};

}  // namespace lb
