#pragma once
// The poker's deck editor: which deck of the page the touched poker deals from (a deck is assigned by choosing
// it, none after deleting it), adding and deleting decks, and each deck's pieces with their count and level.
// Every change is written into the page at once; closing hands the board back.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {

class PokerGeneratorAlert : public ElementOptionAlert {
  public:
    static constexpr int kMaxCount = 999;

    // Opens over the scene for the poker element; `onClose` runs when it is closed.
    static PokerGeneratorAlert& Open(World& world, EditTilePageCfgPtr page, EditElementCfgPtr element,
                                     std::function<void()> onClose);

    // A deck number below 0 leaves the poker without a deck; a number no deck carries changes nothing.
    void SelectedGenerator(int generatorID);
    void AddGeneratorAction();
    void DeleteGeneratorAction();
    // A piece kind's toggle: on adds it to the chosen deck, off takes it out.
    void SetElementTypeOn(PokerElementType type, bool on);
    void UpdateCount(PokerElementType type, const std::string& typed);
    void UpdateElementLevel(PokerElementType type, const std::string& typed);
    const EditPokerGeneratorCfgPtr& Chosen() const { return _chosen; }
    // The deck numbers in the order their buttons stand in the menu.
    std::vector<int> MenuOrder() const;
    // The piece kinds whose panel is open, in the panels' order.
    std::vector<PokerElementType> OpenPanels() const;
    // What a panel's two fields show.
    std::string CountText(PokerElementType type) const;
    std::string LevelText(PokerElementType type) const;
    bool HasLevelField(PokerElementType type) const { return GetMaxElementLevel(type) > 1; }
    // Whether the kind toggles take taps (only with a deck chosen).
    bool TypesInteractable() const { return _chosen != nullptr; }

    // The smallest deck number from 1 upward that no deck carries.
    static int NextGeneratorID(const EditTilePageCfg& page);
    static std::string GetPokerElementIcon(PokerElementType type);
    static int GetMaxElementLevel(PokerElementType type);
    // The kinds the dialog offers, in its order.
    static const std::vector<PokerElementType>& OfferedTypes();

  protected:
    void Build() override;

  private:
    void BuildPanel(Object& parent, const GeneratorElementCfg& entry, float y);

    EditTilePageCfgPtr _tilePageCfg;
    EditElementCfgPtr _elementCfg;
    EditPokerGeneratorCfgPtr _chosen;
    Handle<Object> _generatorMenu;
};

}  // namespace lb::LevelEditor
