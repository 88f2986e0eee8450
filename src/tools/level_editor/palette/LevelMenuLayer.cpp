/*
 * Lays out the editor's menus and turns a tapped button into settings held as plain fields of the
 * layer. Menus() is one static table; an option in it is a caption plus a function that writes
 * those fields into the layer it is given. Init makes the main buttons and calls ChooseMainMenu,
 * which rebuilds the option buttons and picks the first offered option through ChooseOption.
 * Callbacks, where set, tell the rest of the editor about the choice. Option buttons refer back to
 * the table by the number in their names, so names and table positions must agree.
 */
#include "tools/level_editor/palette/LevelMenuLayer.h"

#include <algorithm>

#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/records/EditGuideCfg.h"
#include "tools/level_editor/records/EditLevelCfg.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;
using L = LevelMenuLayer;
using Tag = LevelMenuTag::MainMenuTag;

// The usual row height and gap, a pitch of 64; Init and ShowOptions each switch to tighter values
// when their list grows long.
constexpr float kButtonHeight = 56.0f;
constexpr float kGap = 8.0f;

// The function gets the layer as an argument instead of capturing one, since the table it sits in
// is static and belongs to no single layer.
L::Option TileOption(std::string caption, LevelMenuTag::TileTag tag) {
    return {std::move(caption), [tag](L& m) { m.TileTagValue = tag; }};
}

// A one-cell element of a kind, with its colour, level, effect or direction.
L::Option Piece(std::string caption, ElementType type, ElementColor color = ElementColor::None,
                ElementLevel level = ElementLevel::Lv1, EffectType effect = EffectType::None,
                TileDirection direction = TileDirection::Up) {
    // Captures by value, because the function outlives this call. It writes all five piece values
    // each time, so an effect or direction from the previous piece cannot carry over into this
    // one.
    L::Option option{std::move(caption), [=](L& m) {
                         m.ElementTypeValue = type;
                         m.ElementColorValue = color;
                         m.ElementLevelValue = level;
                         m.EffectTypeValue = effect;
                         m.DirectionValue = direction;
                         m.MultiCell = false;
                         m.Action = LevelMenuTag::ActionTag::Add;
                     }};
    // Set for a normal piece of a fixed colour: "红" carries Red, while "随机" and the effects leave
    // levelColour as it was.
    if (type == ElementType::Normal && color != ElementColor::Random && color != ElementColor::None) {
        option.levelColour = color;
    }
    return option;
}

// A kind that covers 2 by 2 cells (1 by 2 for the juicer).
L::Option Block(std::string caption, ElementType type, ElementLevel level = ElementLevel::Lv1) {
    // Leaves colour, effect and direction as they stand. Action needs no line here, because
    // ChooseOption has set it to Add before calling this.
    return {std::move(caption), [=](L& m) {
                m.ElementTypeValue = type;
                m.ElementLevelValue = level;
                m.MultiCell = true;
            }};
}

// A kind laid along a path: add cells, then Done; or delete the whole path.
L::Option Path(std::string caption, ElementType type, LevelMenuTag::ActionTag action) {
    // The action given here replaces the Add that ChooseOption sets first, which is how "风筝" and
    // "删风筝" differ while naming the same kind.
    return {std::move(caption), [=](L& m) {
                m.ElementTypeValue = type;
                m.MultiCell = false;
                m.Action = action;
            }};
}

// A yo-yo's path: its turning points laid (Add), or the counts of its legs typed on the board (Editer).
L::Option YoYoPath(std::string caption, LevelMenuTag::ActionTag action) {
    // EditYoYo tells these two options from the plain "溜溜球" piece, which has the same kind but
    // leaves the flag false. ChooseOption clears it before each choice.
    return {std::move(caption), [=](L& m) {
                m.ElementTypeValue = ElementType::YoYo;
                m.MultiCell = false;
                m.EditYoYo = true;
                m.Action = action;
            }};
}

// Type and level are both given because the kinds differ: the ropes have a type for each level,
// while ice is one type with levels 1 to 3.
L::Option Lock(std::string caption, LockType type, int level) {
    return {std::move(caption), [=](L& m) {
                m.LockTypeValue = type;
                m.LockLevelValue = level;
            }};
}

// Level goes with type: "无" sets both to None, so no level is left over from an earlier cover.
L::Option Cover(std::string caption, TileCoverType type, TileCoverLevel level) {
    return {std::move(caption), [=](L& m) {
                m.CoverType = type;
                m.CoverLevel = level;
            }};
}

// A wall type of None still needs its direction, since the deleting options work on one side each:
// "删上" is None with Up.
L::Option Wall(std::string caption, TileWallType type, TileDirection direction) {
    return {std::move(caption), [=](L& m) {
                m.WallType = type;
                m.TileWallDirection = direction;
            }};
}

L::Option Envelope(std::string caption, EnvelopeType type, TileDirection direction) {
    return {std::move(caption), [=](L& m) {
                m.EnvelopeTypeValue = type;
                m.EnvelopeDirection = direction;
            }};
}

// Sets the special tag together with the direction, so no gravity option depends on what was
// chosen before it. Action stays at ChooseOption's Add.
L::Option GravityOption(std::string caption, TileGravity gravity) {
    return {std::move(caption), [=](L& m) {
                m.Special = LevelMenuTag::SpecialTag::Gravity;
                m.Gravity = gravity;
            }};
}

// A feature of the special menu and what a touch does with it: lay it (a belt tap by tap, the others along
// the stroke from its first cell to its last), delete it, or edit it (a jigsaw's or blinds' priority, what
// blinds collect).
L::Option SpecialOption(std::string caption, LevelMenuTag::SpecialTag tag, LevelMenuTag::ActionTag action) {
    // Blinds have two things to edit, so the table gives them two actions: Editer for "改百叶窗" and
    // Review for "百叶优先".
    return {std::move(caption), [=](L& m) {
                m.Special = tag;
                m.Action = action;
            }};
}

}  // namespace

// The table is built on the first call and never changes, so references and pointers into it stay
// valid; Init and ChooseMainMenu hold such pointers or iterators.
const std::vector<L::Menu>& LevelMenuLayer::Menus() {
    using A = LevelMenuTag::ActionTag;
    using C = ElementColor;
    using E = ElementType;
    using V = ElementLevel;
    using T = LevelMenuTag::TileTag;
    using S = LevelMenuTag::SpecialTag;
    // Order matters twice: menus appear in this order, and the first offered option of a menu is
    // chosen when it opens. Captions must be unique within a menu, because ChooseOption and
    // MarkChosen go by caption. The same caption in two menus, such as "红", is fine, as both look
    // in the current menu alone.
    static const std::vector<Menu> kMenus = {
        {Tag::Tile,
         "瓦片",
         {TileOption("入口", T::Enter), TileOption("出口", T::Exit), TileOption("普通", T::Normal),
          TileOption("删除", T::None), TileOption("保护", T::Protected), TileOption("生成器", T::Generator)}},
        {Tag::Element1,
         "元素1",
         {Piece("随机", E::Normal, C::Random),
          Piece("红", E::Normal, C::Red),
          Piece("绿", E::Normal, C::Green),
          Piece("黄", E::Normal, C::Yellow),
          Piece("蓝", E::Normal, C::Blue),
          Piece("紫", E::Normal, C::Purple),
          Piece("橙", E::Normal, C::Orange),
          Piece("空", E::None),
          Piece("单消", E::Effect, C::None, V::Lv1, EffectType::Single),
          Piece("横消", E::Effect, C::None, V::Lv1, EffectType::Row),
          Piece("竖消", E::Effect, C::None, V::Lv1, EffectType::Col),
          Piece("炸弹", E::Effect, C::None, V::Lv1, EffectType::Bomb),
          Piece("五彩", E::Effect, C::None, V::Lv1, EffectType::Rainbow),
          Piece("饼干", E::Cookie),
          Piece("罐子", E::Jar, C::Random),
          Piece("地毯卷", E::CarpetRoll, C::None, V::Lv1),
          Piece("彩罐", E::Pinata),
          Piece("拼图块", E::Jigsaw),
          Piece("台球", E::Billiards, C::Random),
          Piece("果酱罐", E::JamJar),
          Piece("小鸡", E::Chick),
          Piece("棒棒糖", E::Lollipop),
          Piece("戒指盒", E::RingBox_1)}},
        {Tag::Element2,
         "元素2",
         {Piece("书", E::Book),
          Block("冰箱", E::Refrigerator),
          Piece("水晶球", E::CrystalBall, C::Red),
          Piece("雕像", E::Statue),
          Piece("彩盒", E::ColoredBox, C::Red),
          Piece("消防车", E::FireTruck, C::None, V::Lv1, EffectType::None, TileDirection::Up),
          Piece("猫屋", E::CatHouse),
          {"编辑猫屋",
           [](L& m) {
               // Same kind as the "猫屋" piece; the flag is what separates editing from laying.
               // Colour, level and effect keep their earlier values.
               m.ElementTypeValue = E::CatHouse;
               m.MultiCell = false;
               m.EditCatHouse = true;
           }},
          Piece("纽扣", E::Buttons),
          Block("绣球花", E::Hydrangea),
          Piece("蜡烛", E::Candle, C::Red),
          Path("风筝", E::Kite, A::Add),
          Path("删风筝", E::Kite, A::Delete),
          Path("云", E::Clouds, A::Add),
          Path("删云", E::Clouds, A::Delete),
          Path("反转彩虹", E::Clouds, A::Editer),
          Piece("扑克", E::Poker),
          {"扑克规则",
           [](L& m) {
               // Works like the cat house's edit option: the kind stays Poker and the flag alone
               // selects the rule.
               m.ElementTypeValue = E::Poker;
               m.MultiCell = false;
               m.EditPokerRule = true;
           }},
          Piece("溜溜球", E::YoYo, C::Red),
          YoYoPath("溜溜落点", A::Add),
          YoYoPath("溜溜数量", A::Editer),
          Block("果汁机", E::Juicer),
          Block("蛋糕盒", E::CakeBox),
          Block("衣柜", E::Skirt),
          Path("编辑衣柜", E::Skirt, A::Editer),
          Path("删衣柜", E::Skirt, A::Delete),
          Block("玻璃", E::Glass, V::Lv4),
          Piece("保险箱", E::Safe),
          Piece("烤面包机", E::Toaster),
          Piece("奶昔", E::Milkshake),
          Piece("金币", E::Coins),
          Piece("等离子", E::Plasma),
          Piece("雪人", E::Snowman),
          Block("兔子", E::Rabbits)}},
        // The broken room's log board: its pieces and logs.
        {Tag::BrokenRoom,
         "卖惨",
         {Piece("随机", E::Normal, C::Random), Piece("红", E::Normal, C::Red), Piece("绿", E::Normal, C::Green),
          Piece("黄", E::Normal, C::Yellow), Piece("蓝", E::Normal, C::Blue), Piece("紫", E::Normal, C::Purple),
          Piece("橙", E::Normal, C::Orange), Piece("空", E::None), Piece("木头", E::BrokenRoomLog)}},
        {Tag::Lock,
         "锁",
         {Lock("无", LockType::None, 0), Lock("绳1", LockType::Rope_1, 1), Lock("绳2", LockType::Rope_2, 2),
          Lock("冰1", LockType::Ice, 1), Lock("冰2", LockType::Ice, 2), Lock("冰3", LockType::Ice, 3)}},
        {Tag::Envelope,
         "信封",
         {Envelope("无", EnvelopeType::None, TileDirection::Up),
          Envelope("信封2x1", EnvelopeType::Rectangle_1, TileDirection::Up),
          Envelope("信封3x2", EnvelopeType::Rectangle_2, TileDirection::Up),
          Envelope("信封4x3", EnvelopeType::Rectangle_3, TileDirection::Up)}},
        {Tag::Cover,
         "覆盖",
         {Cover("无", TileCoverType::None, TileCoverLevel::None),
          Cover("草地1", TileCoverType::Grassplot, TileCoverLevel::Lv1),
          Cover("草地2", TileCoverType::Grassplot, TileCoverLevel::Lv2),
          Cover("草地3", TileCoverType::Grassplot, TileCoverLevel::Lv3),
          Cover("地毯", TileCoverType::Carpet, TileCoverLevel::Lv1),
          Cover("果酱", TileCoverType::Jam, TileCoverLevel::Lv1),
          Cover("花瓣1", TileCoverType::Petal, TileCoverLevel::Lv1),
          Cover("花瓣2", TileCoverType::Petal, TileCoverLevel::Lv2),
          Cover("干草1", TileCoverType::Hay, TileCoverLevel::Lv1),
          Cover("干草2", TileCoverType::Hay, TileCoverLevel::Lv2)}},
        {Tag::Wall,
         "墙",
         {Wall("删上", TileWallType::None, TileDirection::Up), Wall("删左", TileWallType::None, TileDirection::Left),
          Wall("删下", TileWallType::None, TileDirection::Down), Wall("删右", TileWallType::None, TileDirection::Right),
          Wall("墙上", TileWallType::Wall, TileDirection::Up), Wall("墙左", TileWallType::Wall, TileDirection::Left),
          Wall("墙下", TileWallType::Wall, TileDirection::Down), Wall("墙右", TileWallType::Wall, TileDirection::Right),
          Wall("硬墙上", TileWallType::HardWall, TileDirection::Up),
          Wall("硬墙左", TileWallType::HardWall, TileDirection::Left),
          Wall("硬墙下", TileWallType::HardWall, TileDirection::Down),
          Wall("硬墙右", TileWallType::HardWall, TileDirection::Right)}},
        {Tag::Special,
         "特殊",
         {GravityOption("重力下", TileGravity::Down), GravityOption("重力左", TileGravity::Left),
          GravityOption("重力右", TileGravity::Right), GravityOption("重力上", TileGravity::Up),
          SpecialOption("传送门", S::Portal, A::Add), SpecialOption("删传送门", S::Portal, A::Delete),
          SpecialOption("传送带", S::Conveyor, A::Add), SpecialOption("删传送带", S::Conveyor, A::Delete),
          SpecialOption("围巾", S::Scarf, A::Add), SpecialOption("删围巾", S::Scarf, A::Delete),
          SpecialOption("拼图", S::Jigsaw, A::Add), SpecialOption("删拼图格", S::Jigsaw, A::Delete),
          SpecialOption("删拼图", S::Jigsaw, A::DeleteAll), SpecialOption("拼图优先", S::Jigsaw, A::Editer),
          SpecialOption("百叶窗", S::Blinds, A::Add), SpecialOption("删百叶窗", S::Blinds, A::Delete),
          SpecialOption("改百叶窗", S::Blinds, A::Editer), SpecialOption("百叶优先", S::Blinds, A::Review)}},
        // The tutorial's steps have a menu of their own under the options (ShowGuideMenu).
        {Tag::Guide, "引导", {}},
    };
    return kMenus;
}

// Expects to run once per layer, as it appends to the button lists without clearing them. Both
// panels are kept as handles and looked up again when needed.
void LevelMenuLayer::Init(Object& left, Object& right, std::shared_ptr<EditLevelCfg> level) {
    _level = std::move(level);
    _left = Handle<Object>(&left);
    _right = Handle<Object>(&right);
    std::vector<const Menu*> offered;
    for (const Menu& menu : Menus()) {
        if (OffersMenu(menu.tag)) {
            // Storing the address is fine because the table is static.
            offered.push_back(&menu);
        }
    }
    // A tenth menu sits a little closer, so that the page's tools below keep their room.
    const float height = offered.size() > 9 ? 52.0f : kButtonHeight;
    // Nine menus have a pitch of 56 + 8 = 64, ten have 52 + 6 = 58.
    const float pitch = height + (offered.size() > 9 ? 6.0f : kGap);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Tag tag = offered[i]->tag;
        // The tag is captured by value, so a button keeps its own menu after the loop has moved
        // on.
        Object& button = AddButton(left, "MainMenu" + std::to_string(static_cast<int>(tag)), offered[i]->caption,
                                   {0.5f, 1.0f}, {0.0f, -20.0f - static_cast<float>(i) * pitch}, {200.0f, height},
                                   colour::kAction, this, [this, tag] { ChooseMainMenu(tag); });
        button.SetPivot({0.5f, 1.0f});
        // These two lists run in parallel: MarkChosen matches a button to its tag by index, so
        // they must grow together.
        _menuButtons.emplace_back(&button);
        _menuButtonTags.push_back(tag);
    }
    // Nine menus end at 20 + 9 * 64 = 596 and ten at 20 + 10 * 58 = 600, so the tighter pitch
    // keeps the bottom almost where it was.
    _mainMenusBottom = 20.0f + static_cast<float>(offered.size()) * pitch;
    // Comes last, since it marks the buttons made above and fills the right panel. Callbacks not
    // yet set at this point miss the first choice.
    ChooseMainMenu(MainMenu);
}

// The broken room's menu needs a level of that type; with no level it is not offered, and the
// other menus are.
bool LevelMenuLayer::OffersMenu(MainMenuTag tag) const {
    return tag != Tag::BrokenRoom || (_level && _level->LevelType == LevelType::BrokenRoom);
}

// Switches the menu in a fixed order: the tag first, because ShowOptions, ChooseOption and
// MarkChosen all read MainMenu. A menu that is not offered leaves everything as it was.
void LevelMenuLayer::ChooseMainMenu(MainMenuTag tag) {
    if (!OffersMenu(tag)) {
        return;
    }
    MainMenu = tag;
    // Cleared up front, because a menu without an offered option never reaches ChooseOption, which
    // would otherwise replace these.
    _chosenOption.clear();
    _targetPointMode = false;
    _selectedTargetPoint.reset();
    ShowOptions();
    const auto& menus = Menus();
    for (const Menu& menu : menus) {
        if (menu.tag != tag) {
            continue;
        }
        // Skips options that are not offered, so opening a menu picks one that has a button.
        // OnOptionChanged therefore fires before OnMainMenuChanged.
        const auto first = std::find_if(menu.options.begin(), menu.options.end(),
                                        [this](const Option& option) { return Offered(option); });
        if (first != menu.options.end()) {
            ChooseOption(first->caption);
        }
    }
    // The guide menu has no options, so ChooseOption does not show its sub menu and this call has
    // to.
    if (tag == MainMenuTag::Guide) {
        ShowSubMenu();
    } else if (_guideStep) {
        // Leaving the guide menu drops the chosen step. The callback gets null so that its
        // listener can let go of the step too; with no step chosen it is not called.
        _guideStep.reset();
        if (OnSelectedGuideStepCfg) {
            OnSelectedGuideStepCfg(nullptr);
        }
    }
    // Repeats ChooseOption's marking for the case where no option was chosen, so that the main
    // button is still recoloured.
    MarkChosen();
    if (OnMainMenuChanged) {
        OnMainMenuChanged();
    }
    if (tag == MainMenuTag::Guide) {
        ReloadGuideStepCfgButtons();
    }
}

// Returns false, with nothing changed, when the current menu has no offered option of that
// caption.
bool LevelMenuLayer::ChooseOption(std::string_view caption) {
    for (const Menu& menu : Menus()) {
        if (menu.tag != MainMenu) {
            continue;
        }
        for (const Option& option : menu.options) {
            if (option.caption == caption && Offered(option)) {
                // Back to defaults before the option writes its own values, since most options
                // leave these alone. After "删云", choosing "风筝" or "草地1" must not find Delete still
                // set.
                EditPokerRule = false;
                EditCatHouse = false;
                EditYoYo = false;
                Action = ActionTag::Add;
                option.choose(*this);
                _chosenOption = option.caption;
                _targetPointMode = false;
                _selectedTargetPoint.reset();
                // Follows choose, so it sees the kind just picked. The callback comes after the
                // sub menu and the marks, when the new state is complete.
                TakeKindChoices();
                ShowSubMenu();
                MarkChosen();
                if (OnOptionChanged) {
                    OnOptionChanged();
                }
                return true;
            }
        }
    }
    return false;
}

void LevelMenuLayer::ShowOptions() {
    // The buttons of the menu before go at the end of this frame; their taps have returned by then.
    for (Handle<Object>& button : _optionButtons) {
        if (Object* o = button.Get()) {
            o->Destroy();
        }
    }
    // Emptied even when there is no right panel, so no handle to a button of the old menu remains.
    _optionButtons.clear();
    Object* right = _right.Get();
    if (!right) {
        return;
    }
    for (const Menu& menu : Menus()) {
        if (menu.tag != MainMenu) {
            continue;
        }
        const auto offered = static_cast<std::size_t>(
            std::count_if(menu.options.begin(), menu.options.end(), [this](const Option& o) { return Offered(o); }));
        // A long menu (the second element menu's thirty kinds) stands a little closer, so that the chosen kind's
        // levels, colours and drop points below it keep their room.
        const bool close = (offered + 2) / 3 > 9;
        // 27 offered options fill nine rows at a pitch of 64; a 28th opens a tenth row and the
        // pitch drops to 44 + 4 = 48.
        const float height = close ? 44.0f : kButtonHeight;
        const float pitch = height + (close ? 4.0f : kGap);
        std::size_t shown = 0;
        // i counts the whole table and shown counts the offered options. The grid uses shown, so
        // it has no holes; the name uses i, so MarkChosen can index the table.
        for (std::size_t i = 0; i < menu.options.size(); ++i) {
            if (!Offered(menu.options[i])) {
                continue;
            }
            const std::string caption = menu.options[i].caption;
            // The eighth button, shown = 7, goes to column 1, row 2: x = 16 + 142 = 158 and, at
            // the usual pitch, y = -16 - 2 * 64 = -144.
            const float x = 16.0f + static_cast<float>(shown % 3) * 142.0f;
            const float y = -16.0f - static_cast<float>(shown / 3) * pitch;
            Object& button = AddButton(
                *right, "Option" + std::to_string(i), caption, {0.0f, 1.0f}, {x, y}, {134.0f, height}, colour::kAction,
                this, [this, caption] { ChooseOption(caption); }, 26.0f);
            button.SetPivot({0.0f, 1.0f});
            _optionButtons.emplace_back(&button);
            ++shown;
        }
        // The depth where the grid ends, with a started row counted as full: 7 options take 3
        // rows, 16 + 3 * 64 = 208. With none it is 16.
        _optionsBottom = 16.0f + static_cast<float>((shown + 2) / 3) * pitch;
    }
}

// Recolours all buttons instead of just the two that changed, so it can be called at any time. An
// empty _chosenOption matches no caption and leaves every option in the plain colour.
void LevelMenuLayer::MarkChosen() {
    for (std::size_t i = 0; i < _menuButtons.size() && i < _menuButtonTags.size(); ++i) {
        if (Object* button = _menuButtons[i].Get()) {
            Recolour(*button, _menuButtonTags[i] == MainMenu ? colour::kChosen : colour::kAction);
        }
    }
    for (const Menu& menu : Menus()) {
        if (menu.tag != MainMenu) {
            continue;
        }
        for (const Handle<Object>& handle : _optionButtons) {
            Object* button = handle.Get();
            if (!button) {
                continue;
            }
            // Skips the six letters of "Option", so "Option12" gives 12. std::stoi throws when no
            // number follows, so the name must keep the form ShowOptions gives it.
            const std::size_t i = static_cast<std::size_t>(std::stoi(button->Name().substr(6)));  // "OptionN"
            if (i < menu.options.size()) {
                Recolour(*button, menu.options[i].caption == _chosenOption ? colour::kChosen : colour::kAction);
            }
        }
    }
}

}  // namespace lb::LevelEditor
