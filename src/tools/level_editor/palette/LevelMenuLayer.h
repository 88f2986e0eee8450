#pragma once
// The tool palette around the editing board: the main menu (what a touch on the board edits) on the left and,
// on the right, the options of the chosen menu, each a tinted button with the chosen one in green so that the
// tool in hand is always visible. The palette edits nothing itself: it holds the choices the scene reads when
// the designer touches the board, and tells the scene when the main menu or the element kind changes. The
// menus are built from tables.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb::LevelEditor {

class EditElementCfg;
class EditGuideStepCfg;
class EditLevelCfg;
class EditTilePageCfg;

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

    // One option of a menu: its caption and what choosing it sets. A plain piece of a colour is offered only
    // while the level has that colour.
    struct Option {
        std::string caption;
        std::function<void(LevelMenuLayer&)> choose;
        std::optional<ElementColor> levelColour = std::nullopt;
    };
    struct Menu {
        MainMenuTag tag;
        std::string caption;
        std::vector<Option> options;
    };
    // Every menu and its options, in the palette's order.
    static const std::vector<Menu>& Menus();
    // Whether the level being edited offers a main menu: the broken room's menu is its level's alone.
    bool OffersMenu(MainMenuTag tag) const;
    // The foot of the main menus' column, measured down from the top of the left panel.
    float MainMenusBottom() const { return _mainMenusBottom; }

    // What a kind of element offers under the options once it is chosen: its levels, its colours, its
    // directions, a count typed in, and whether it aims at drop points (edited in their own list).
    enum class Colours : int { None, Level, LevelOrNone, Billiards, RedYellow };
    enum class PointList : int { None, Targets, Juicer, CakeBox };
    struct KindMenu {
        ElementType type;
        std::vector<ElementLevel> levels;
        Colours colours = Colours::None;
        bool directions = false;
        int capacityLow = 0;  // with capacityHigh, the range of the typed count; 0 and 0 for none
        int capacityHigh = 0;
        PointList points = PointList::None;
    };
    static const KindMenu* KindMenuOf(ElementType type);
    // The names of the boosters a tutorial step can mask; any other number reads as none.
    static std::string MaskBoosterName(int booster);

    // `left` and `right` are the two side panels (canvas objects the scene lays out); `level` is the level
    // edited, whose colours and tutorial the menus follow.
    void Init(Object& left, Object& right, std::shared_ptr<EditLevelCfg> level = nullptr);
    void ChooseMainMenu(MainMenuTag tag);
    // Chooses the option of the current menu with this caption; false when it has none.
    bool ChooseOption(std::string_view caption);
    const std::string& ChosenOption() const { return _chosenOption; }

    // Told after a change of the main menu or of the element kind or special feature.
    std::function<void()> OnMainMenuChanged;
    std::function<void()> OnOptionChanged;
    // Told after the colour options followed the level's colours.
    std::function<void()> OnUpdateElementColor;
    // Told when a drop-point list is chosen (its number) or none is (nothing).
    std::function<void(std::optional<int>)> OnSelectedTargetPointCfg;
    // Told when the drop points' edit mode goes on or off, and when a juicer's or cake box's list index changes.
    std::function<void()> OnEditModeChanged;
    std::function<void()> OnTargetPointIndexChanged;
    // Told when a tutorial step is chosen or none is.
    std::function<void(const std::shared_ptr<EditGuideStepCfg>&)> OnSelectedGuideStepCfg;

    // Brings the colour options and menus in line with the level's colours.
    void UpdateElementColor();
    // The kind's level, colour or direction chosen under the options.
    void ChooseLevel(ElementLevel level);
    void ChooseColour(ElementColor colour);
    void ChooseDirection(TileDirection direction);
    // The count typed for the kind, clamped to its range.
    void SetCapacity(int capacity);
    // The jigsaw pieces the page needs, has on the board and brings in by its entrances, shown under the
    // jigsaw piece of the element menu and the jigsaws of the special menu.
    void UpdateJigsawInfo();
    std::vector<std::string> JigsawInfoTexts() const;
    // Whether a gravity touch runs down the flow; the option's check follows.
    void SetGravityContinuous(bool on) {
        GravityContinuous = on;
        ShowSubMenu();
    }
    // The count a kind starts with when it is next chosen.
    void SetKindCapacity(ElementType type, int capacity) { _kindCapacities[type] = capacity; }

    // Drop points: the kind's edit mode shows its list; a touched element of the kind is then chosen and its
    // list edited instead of placing one. The lists are the page's, by number, for the current kind.
    bool TargetPointMode() const { return _targetPointMode; }
    void SetTargetPointMode(bool on);
    std::optional<int> SelectedTargetPoint() const { return _selectedTargetPoint; }
    // Chooses the list (raising the event) or none.
    void SelectedTargetPointCfg(std::optional<int> id);
    // Selects without telling: the scene chose it itself.
    void MarkTargetPointCfg(std::optional<int> id);
    void AddTargetPointCfg();
    void CopyTargetPointCfg();
    void DeleteTargetPointCfg();
    // The drop-point list of a juicer or cake box the edit works on: 0 the default one, then the element's own.
    int TargetPointIndex = 0;

    // The turning points of the yo-yo chosen with the path tool, each but the last with the count it collects
    // (1..99; a path of one point shows that one); none shows none.
    // The yo-yo whose path is being laid or whose counts are typed on the board; none when none is chosen.
    void ShowYoYoCounts(std::shared_ptr<EditElementCfg> yoyo);

    // The tutorial's steps (menu "引导"): a touch on the board marks a mask cell of the chosen step while
    // `MaskTileFlag` is on, else a touch cell while `TouchTileFlag` is on.
    void ReloadGuideStepCfgButtons();
    void SelectedGuideStepCfg(const std::shared_ptr<EditGuideStepCfg>& step);
    void AddGuideStepCfg();
    void DeleteGuideStepCfg();
    void SetMaskBooster();
    void SetMaskTileFlag(bool on) { MaskTileFlag = on; }
    void SetTouchTileFlag(bool on) { TouchTileFlag = on; }
    void SetMaskGoal(bool on);
    void SetContentPosX(const std::string& text);
    void SetContentPosY(const std::string& text);
    const std::shared_ptr<EditGuideStepCfg>& SelectedGuideStep() const { return _guideStep; }
    // What the mask-booster button reads.
    std::string MaskBoosterText() const;
    bool MaskTileFlag = true;
    bool TouchTileFlag = false;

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
    // A touch on a cat house hides or shows its cat instead of placing one.
    bool EditCatHouse = false;
    // A touch chooses a yo-yo and lays its path's turning points instead of placing one.
    bool EditYoYo = false;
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
    bool Offered(const Option& option) const;
    // The rows under the options: the kind's menus, its drop-point list, or the tutorial's steps.
    void ShowSubMenu();
    void LaySubMenu(Object& area);
    void ShowKindMenu(Object& area, const KindMenu& kind);
    void ShowGuideMenu(Object& area);
    std::vector<ElementColor> KindColours(const KindMenu& kind) const;
    // The kind's last choices, taken again when it is chosen again.
    void TakeKindChoices();
    std::shared_ptr<EditTilePageCfg> Page() const;

    Handle<Object> _left;
    Handle<Object> _right;
    Handle<Object> _subMenu;
    std::vector<Handle<Object>> _menuButtons;
    std::vector<MainMenuTag> _menuButtonTags;
    float _mainMenusBottom = 0.0f;
    std::vector<Handle<Object>> _optionButtons;
    std::string _chosenOption;
    std::shared_ptr<EditLevelCfg> _level;
    std::map<ElementType, ElementLevel> _kindLevels;
    std::map<ElementType, ElementColor> _kindColours;
    std::map<ElementType, TileDirection> _kindDirections;
    std::map<ElementType, int> _kindCapacities;
    bool _targetPointMode = false;
    std::optional<int> _selectedTargetPoint;
    std::shared_ptr<EditGuideStepCfg> _guideStep;
    std::shared_ptr<EditElementCfg> _yoyo;
    float _optionsBottom = 0.0f;
};

}  // namespace lb::LevelEditor
