#pragma once
// The entrance's rule editor: which rule the touched entrance uses (a rule is assigned by choosing it), adding
// and deleting rules (the default rule stays), each colour's odds with its resulting share, up to three special
// elements with their odds and limit, the rule's invisibility and its first pieces. Every change is written into
// the page at once; closing hands the board back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {

class TileGeneratorAlert : public Component {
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
    // The first pieces: a piece of the palette's kind is appended; the last one is taken off.
    void AddInitialElement(const ElementCfg& element);
    void DeleteLastInitialElement();
    void Close();

    const EditTileGeneratorCfgPtr& Chosen() const { return _chosen; }
    // "基础元素概率(N%)" and each colour's "N%".
    std::string NormalOddsTitle() const;
    std::string NormalOddsTip(ElementColor color) const;
    // The next free rule number: the smallest not yet taken.
    static int NextGeneratorID(const EditTilePageCfg& page);

  private:
    void Build();
    void Reload();

    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTilePageCfgPtr _tilePageCfg;
    EditTileCfgPtr _tileCfg;
    EditTileGeneratorCfgPtr _chosen;
    std::function<void()> _onClose;
    Handle<Object> _content;
};

}  // namespace lb::LevelEditor
