#pragma once
// The tool palette around the editing board: the main menu (what a touch on the board edits) on the left and,
// on the right, the options of the chosen menu, each a tinted button with the chosen one in green so that the
// tool in hand is always visible. The palette edits nothing itself: it holds the choices the scene reads when
// the designer touches the board, and tells the scene when the main menu or the element kind changes. The
// menus are built from tables.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb::LevelEditor {

struct LevelMenuTag {
    enum class MainMenuTag : int {
        None = 0,
        Tile = 10,
        Element1 = 20,
        Element2 = 21,
        Lock = 30,
        Envelope = 40,
        Cover = 50,
        Wall = 60,
        Special = 70,
        Guide = 100,
        BrokenRoom = 110
    };
    enum class SpecialTag : int { None = 0, Portal = 1, Conveyor = 2, Gravity = 3, Scarf = 4, Jigsaw = 5, Blinds = 6 };
    enum class ActionTag : int { None = 0, Add = 1, Delete = 2, Editer = 3, Review = 4, DeleteAll = 5 };
    enum class TileTag : int { None = 0, Enter = 1, Exit = 2, Normal = 3, Generator = 10, Protected = 11 };
};

class LevelMenuLayer : public Component {
  public:
    using MainMenuTag = LevelMenuTag::MainMenuTag;
    using SpecialTag = LevelMenuTag::SpecialTag;
    using ActionTag = LevelMenuTag::ActionTag;
    using TileTag = LevelMenuTag::TileTag;

    // One option of a menu: its caption and what choosing it sets.
    struct Option {
        std::string caption;
        std::function<void(LevelMenuLayer&)> choose;
    };
    struct Menu {
        MainMenuTag tag;
        std::string caption;
        std::vector<Option> options;
    };
    // Every menu and its options, in the palette's order.
    static const std::vector<Menu>& Menus();

    // `left` and `right` are the two side panels (canvas objects the scene lays out).
    void Init(Object& left, Object& right);
    void ChooseMainMenu(MainMenuTag tag);
    // Chooses the option of the current menu with this caption; false when it has none.
    bool ChooseOption(std::string_view caption);
    const std::string& ChosenOption() const { return _chosenOption; }

    // Told after a change of the main menu or of the element kind or special feature.
    std::function<void()> OnMainMenuChanged;
    std::function<void()> OnOptionChanged;

    // The current choices.
    MainMenuTag MainMenu = MainMenuTag::Tile;
    TileTag TileTagValue = TileTag::Enter;
    ElementType ElementTypeValue = ElementType::Normal;
    ElementColor ElementColorValue = ElementColor::Random;
    ElementLevel ElementLevelValue = ElementLevel::Lv1;
    EffectType EffectTypeValue = EffectType::None;
    TileDirection DirectionValue = TileDirection::Up;
    int Capacity = 4;
    bool MultiCell = false;
    // A tap on a poker opens its deck editor instead of placing anything.
    bool EditPokerRule = false;
    LockType LockTypeValue = LockType::None;
    int LockLevelValue = 1;
    TileCoverType CoverType = TileCoverType::None;
    TileCoverLevel CoverLevel = TileCoverLevel::None;
    lb::TileWallType WallType = lb::TileWallType::None;
    TileDirection TileWallDirection = TileDirection::Up;
    SpecialTag Special = SpecialTag::Gravity;
    lb::TileGravity Gravity = lb::TileGravity::Down;
    bool GravityContinuous = true;
    ActionTag Action = ActionTag::Add;
    EnvelopeType EnvelopeTypeValue = EnvelopeType::Rectangle_1;
    TileDirection EnvelopeDirection = TileDirection::Up;

  private:
    void ShowOptions();
    void MarkChosen();

    Handle<Object> _left;
    Handle<Object> _right;
    std::vector<Handle<Object>> _menuButtons;
    std::vector<Handle<Object>> _optionButtons;
    std::string _chosenOption;
};

}  // namespace lb::LevelEditor
