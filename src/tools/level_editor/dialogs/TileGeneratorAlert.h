#pragma once
// The entrance's rule editor: which rule the touched entrance uses (a rule is assigned by choosing it), adding
// and deleting rules (the default rule stays), each colour's odds with its resulting share, up to three special
// elements with their odds, limit, most and least counts and level, the rule's invisibility and its first pieces,
// which a dialog of their own edits. Every change is written into the page at once; closing hands the board back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {

class InitialElementAlert;

class TileGeneratorAlert : public Component, public IKeyboardEvent {
  public:
    // Opens over the scene for the entrance tile; `onClose` runs when it is closed.
    static TileGeneratorAlert& Open(World& world, std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page,
                                    EditTileCfgPtr tile, std::function<void()> onClose);

    void SelectedGenerator(int generatorID);
    void AddGeneratorAction();
    void DeleteGeneratorAction();
    void InvisibilityAction();
    // Adds or removes the special element kind of the chosen rule.
    void ToggleSpecial(SpecialElementType type);
    void SetNormalOdds(ElementColor color, int odds);
    void SetSpecialOdds(SpecialElementType type, int odds);
    void SetSpecialLimit(SpecialElementType type, int limit);
    void SetSpecialMaxCount(SpecialElementType type, int count);
    void SetSpecialMinCount(SpecialElementType type, int count);
    void SetSpecialLevel(SpecialElementType type, int level);
    // Opens the dialog of the chosen rule's first pieces; the strip shows them again when it closes.
    void EditInitialElementsAction();
    InitialElementAlert* InitialAlert() const { return _initialAlert.Get(); }
    // The first pieces: a piece of the palette's kind is appended; the last one is taken off.
    void AddInitialElement(const ElementCfg& element);
    void DeleteLastInitialElement();
    // Also by the back key, the first pieces' dialog first when it is open over this one.
    void Close();
    void OnCreate() override { VTEventKeyboard::AddListener(this); }
    void OnDestroy() override { VTEventKeyboard::RemoveListener(this); }
    bool OnKeyBackClicked() override {
        Close();
        return true;
    }

    const EditTileGeneratorCfgPtr& Chosen() const { return _chosen; }
    // "基础元素概率(N%)" and each colour's "N%".
    std::string NormalOddsTitle() const;
    std::string NormalOddsTip(ElementColor color) const;
    // The next free rule number: the smallest not yet taken.
    static int NextGeneratorID(const EditTilePageCfg& page);
    // A special kind's icon (none for bullion) and the highest level it can be given.
    static std::string GetSpecialElementIcon(SpecialElementType type);
    static int GetMaxElementLevel(SpecialElementType type);
    // Which of a special kind's fields its row offers.
    static bool HasMinCount(SpecialElementType type);
    // Whether the kind is offered for the level: a jar of a colour only while the level has that colour.
    bool OffersSpecial(SpecialElementType type) const;

  private:
    void Build();
    void Reload();

    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTilePageCfgPtr _tilePageCfg;
    EditTileCfgPtr _tileCfg;
    EditTileGeneratorCfgPtr _chosen;
    std::function<void()> _onClose;
    Handle<Object> _content;
    Handle<InitialElementAlert> _initialAlert;
};

// The first pieces of one entrance rule, in the order they come in: a piece is made from the menus (its kind,
// then its colour, effect or level) and added before the chosen one or at the end, put in place of the chosen
// one, or deleted (the chosen one, else the last).
class InitialElementAlert : public ElementOptionAlert {
  public:
    static InitialElementAlert& Open(Object& parent, std::shared_ptr<EditLevelCfg> level, EditTileGeneratorCfgPtr rule,
                                     std::function<void()> onClose);

    // The menus' choice: the piece's kind, then what that kind carries.
    void ChooseType(ElementType type);
    void ChooseColor(ElementColor color);
    void ChooseEffect(EffectType effect);
    void ChooseLevel(int level);
    ElementCfg CreateElementCfg() const;

    void AddAction();
    void DeleteAction();
    void ReplaceAction();
    // A tap on a piece chooses it; a tap on the chosen one lets it go.
    void SelectedElementAction(int index);
    int Selected() const { return _selected; }

    // What a piece's node shows: its icon's name (empty for none) and its title (empty for none).
    static std::string NodeIcon(const ElementCfg& element);
    static std::string NodeTitle(const ElementCfg& element);
    // The dialog's line on the chosen piece: its place and what it is; or, with none chosen, where a new one goes.
    std::string ChosenCaption() const;

  protected:
    void Build() override;

  private:
    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTileGeneratorCfgPtr _rule;
    int _selected = -1;
    ElementType _type = ElementType::Normal;
    ElementColor _color = ElementColor::Random;
    EffectType _effect = EffectType::Row;
    int _level = 1;
};

}  // namespace lb::LevelEditor
