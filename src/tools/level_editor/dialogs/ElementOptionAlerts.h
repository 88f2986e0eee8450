#pragma once
// The small dialogs for what the palette cannot say of one board object: what a blind collects and how many,
// which colours the level's billiards balls take, and the four colours of a skirt. The blinds and billiards
// dialogs write into the records as the designer works; the skirt's colours are read by the editor when its
// dialog closes. Closing hands the board back.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/core/VTEventKeyboard.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {

// What the editor's dialogs share: closing, which hands the board back, also by the back key, and rebuilding
// after a change; the option dialogs also share their frame, a panel over the scene with its title and close
// button.
class ElementOptionAlert : public Component, public IKeyboardEvent {
  public:
    void Close();
    void OnCreate() override { VTEventKeyboard::AddListener(this); }
    void OnDestroy() override { VTEventKeyboard::RemoveListener(this); }
    bool OnKeyBackClicked() override {
        Close();
        return true;
    }

  protected:
    // Builds the frame and returns the panel the dialog fills.
    Object& BuildFrame(const char* title, glm::vec2 size);
    void Reload();
    virtual void Build() = 0;

    std::function<void()> _onClose;
    Handle<Object> _content;
};

class BlindsCollectAlert : public ElementOptionAlert {
  public:
    static constexpr int kMaxCount = 99;

    // The blinds covering the cell, found again on every use, so a dialog never holds a record the page moved.
    static BlindsCollectAlert& Open(World& world, EditTilePageCfgPtr page, const lb::TilePos& cell,
                                    std::shared_ptr<EditLevelCfg> level, std::function<void()> onClose);

    // A kind's toggle: on makes it the collected kind, off leaves none.
    void SetTypeOn(BlindsElementType type, bool on);
    void UpdateCount(const std::string& typed);
    // The kinds offered for this level (coloured kinds only in the level's colours), in the menu's order.
    std::vector<BlindsElementType> ShownTypes() const;
    std::string CountText() const;
    BlindsCfg* Blinds() const;

  protected:
    void Build() override;

  private:
    EditTilePageCfgPtr _tilePageCfg;
    lb::TilePos _cell;
    std::shared_ptr<EditLevelCfg> _levelCfg;
};

class BilliardsColorsAlert : public ElementOptionAlert {
  public:
    static BilliardsColorsAlert& Open(World& world, std::shared_ptr<EditLevelCfg> level, std::function<void()> onClose);

    // Adds a colour the balls lack, else takes it off, never below two colours.
    void SetBilliardsColor(ElementColor color);
    // The level's piece colours, each offered as a toggle.
    std::vector<ElementColor> ShownColors() const;

  protected:
    void Build() override;

  private:
    std::shared_ptr<EditLevelCfg> _levelCfg;
};

class SkirtColorAlert : public ElementOptionAlert {
  public:
    static SkirtColorAlert& Open(World& world, EditElementCfgPtr skirt, std::shared_ptr<EditLevelCfg> level,
                                 std::function<void()> onClose);

    // Chooses the colour of one of the four groups.
    void SetGroupColor(int group, ElementColor color);
    // The colour chosen in each group; a group left without one takes the level's first colour.
    std::vector<ElementColor> GetElementColors() const;
    ElementColor GroupColor(int group) const { return _groups.at(static_cast<std::size_t>(group)); }

  protected:
    void Build() override;

  private:
    EditElementCfgPtr _skirtCfg;
    std::shared_ptr<EditLevelCfg> _levelCfg;
    std::array<ElementColor, 4> _groups{ElementColor::None, ElementColor::None, ElementColor::None, ElementColor::None};
};

}  // namespace lb::LevelEditor
