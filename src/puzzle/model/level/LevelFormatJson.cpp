// The JSON side of the level file: levels, their pages and their tutorial steps.

#include <cmath>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {

namespace {

using Json = nlohmann::ordered_json;

// Finds a key's value, or null when the node is no object or lacks the key, so callers can pass
// any node. The pointer is into the node and lives only as long as it does. A key holding a JSON
// null still gives a pointer, to a null node.
const Json* Member(const Json& node, const char* key) {
    if (!node.is_object()) {
        return nullptr;
    }
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// An int, a long, a double or a numeric text.
bool TryGetInt(const Json& node, int& out) {
    if (node.is_number_integer()) {
        auto value = node.get<int64_t>();
        // The range is checked before the narrowing cast: 3000000000 does not fit an int, so out
        // stays untouched and the caller falls back to its default.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (node.is_number_unsigned()) {
        auto value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (node.is_number_float()) {
        double value = node.get<double>();
        // NaN passes both comparisons, so isfinite has to catch it; casting it to int would be
        // undefined.
        if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            return false;
        }
        // The cast drops the fraction towards zero: 7.9 gives 7 and -7.9 gives -7.
        out = static_cast<int>(value);
        return true;
    }
    if (node.is_string()) {
        // Needed for this format's own output, since WriteGuideStep stores step and booster
        // numbers as text.
        return CfgText::TryIntValue(node.get_ref<const std::string&>(), out);
    }
    return false;
}

// A missing key, a wrong type and a number out of range all end in the default.
int IntMember(const Json& node, const char* key, int defaultValue) {
    const Json* member = Member(node, key);
    int value = defaultValue;
    if (member && TryGetInt(*member, value)) {
        return value;
    }
    return defaultValue;
}

std::string StringMember(const Json& node, const char* key, const std::string& defaultValue) {
    const Json* member = Member(node, key);
    return member && member->is_string() ? member->get<std::string>() : defaultValue;
}

// The default stands only for a missing key. A value that is present but null, an array or an
// object reads as false, even where the default is true.
bool BoolMember(const Json& node, const char* key, bool defaultValue) {
    const Json* member = Member(node, key);
    if (!member) {
        return defaultValue;
    }
    if (member->is_boolean()) {
        return member->get<bool>();
    }
    if (member->is_number()) {
        return member->get<double>() != 0.0;
    }
    if (member->is_string()) {
        return CfgText::BoolValue(member->get<std::string>());
    }
    return false;
}

const Json* ArrayMember(const Json& node, const char* key) {
    const Json* member = Member(node, key);
    return member && member->is_array() ? member : nullptr;
}

// Entries that are not texts are dropped and later ones move up: ["a", 5, "b"] gives a and b.
std::vector<std::string> StringEntries(const Json& array) {
    std::vector<std::string> entries;
    for (const auto& entry : array) {
        if (entry.is_string()) {
            entries.push_back(entry.get<std::string>());
        }
    }
    return entries;
}

// A string node's own text, a number's digits.
std::string NodeText(const Json& node) {
    if (node.is_string()) {
        return node.get<std::string>();
    }
    if (node.is_number() || node.is_boolean()) {
        return node.dump();
    }
    // Null, arrays and objects give an empty text, and the callers still add a cell or rectangle
    // for the entry.
    return "";
}

// Entries that give no int are left out, so [1, null, 3] becomes colours 1 and 3. Colour numbers
// are not checked here; PlayColors filters them at use.
std::vector<ElementColor> ReadColors(const Json& array) {
    std::vector<ElementColor> colors;
    for (const auto& entry : array) {
        int value = 0;
        if (TryGetInt(entry, value)) {
            colors.push_back(static_cast<ElementColor>(value));
        }
    }
    return colors;
}

Json WriteColors(const std::vector<ElementColor>& colors) {
    Json array = Json::array();
    for (ElementColor color : colors) {
        array.push_back(static_cast<int>(color));
    }
    return array;
}

Json ParseText(std::string_view text, bool& isObject) {
    // The false turns exceptions off, so broken text comes back as a discarded value instead of
    // throwing.
    Json root = Json::parse(text, nullptr, false);
    isObject = !root.is_discarded() && root.is_object();
    if (root.is_discarded()) {
        // A discarded value becomes a plain null node, which callers can test and replace. Valid
        // JSON that is not an object, such as [1], is returned as it is with isObject false.
        return Json();
    }
    return root;
}

// ---- pages ----

void ParsePage(TilePageCfg& page, const Json& node) {
    // A null entry leaves the page exactly as its constructor made it.
    if (node.is_null()) {
        return;
    }
    page.TilePos = lb::TilePos(StringMember(node, TilePageCfg::CfgKeyTilePos, ""), ",");

    page.RowBegin = page.RowEnd = page.ColBegin = page.ColEnd = 0;
    const Json* tiles = Member(node, TilePageCfg::CfgKeyTiles);
    if (tiles && tiles->is_object()) {
        page.TileCfgs.clear();
        bool firstTile = true;
        bool firstRow = true;
        for (const auto& [name, value] : tiles->items()) {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                continue;
            }
            page.ParseTileRow(CfgText::IntValue(name, 0), value.get<std::string>(), firstTile, firstRow);
        }
    }
    // Runs after the loop so that the tiles of all rows are there to pair.
    page.PairPortals();

    const Json* elements = Member(node, TilePageCfg::CfgKeyElements);
    // An empty object and a missing key differ: the object clears every piece, the missing key
    // goes to the branch that keeps plain pieces.
    if (elements && elements->is_object()) {
        page.ElementCfgs.clear();
        for (const auto& [name, value] : elements->items()) {
            if (value.is_string()) {
                page.ParseElementRow(CfgText::IntValue(name, 0), value.get<std::string>());
            }
        }
    } else {
        // A page without rows of pieces keeps the new page's plain pieces, but only where it has tiles.
        for (auto it = page.ElementCfgs.begin(); it != page.ElementCfgs.end();) {
            lb::TilePos cell = lb::TilePos::FromKey(it->first);
            // Erasing invalidates the iterator, so the next one comes from erase itself.
            // IsTileEmpty needs the tiles, so they must be read before this.
            it = page.IsTileEmpty(cell.Row, cell.Col) ? page.ElementCfgs.erase(it) : std::next(it);
        }
    }

    // For the generators, decks, conveyors, scarfs, jigsaws and blinds, a missing key keeps what
    // the page already holds, and an array, even an empty one, replaces it.
    if (const Json* generators = ArrayMember(node, TilePageCfg::CfgKeyTileGenerators)) {
        page.TileGeneratorCfgs.clear();
        for (const auto& text : StringEntries(*generators)) {
            auto generator = std::make_shared<TileGeneratorCfg>(std::string_view(text));
            // The last generator with an ID wins: of two with ID 2, the second is kept.
            page.TileGeneratorCfgs.insert_or_assign(generator->GeneratorID, generator);
        }
    }
    if (const Json* decks = ArrayMember(node, TilePageCfg::CfgKeyPokerGenerators)) {
        page.PokerGeneratorCfgs.clear();
        for (const auto& text : StringEntries(*decks)) {
            auto deck = std::make_shared<PokerGeneratorCfg>(std::string_view(text));
            page.PokerGeneratorCfgs.insert_or_assign(deck->GeneratorID, deck);
        }
    }
    const std::pair<const char*, ElementType> dropKeys[] = {
        {TilePageCfg::CfgKeyCrystalBallPoints, ElementType::CrystalBall},
        {TilePageCfg::CfgKeyPinataPoints, ElementType::Pinata},
        {TilePageCfg::CfgKeyJuicerPoints, ElementType::Juicer},
        {TilePageCfg::CfgKeyPokerPoints, ElementType::Poker},
        {TilePageCfg::CfgKeyCakeBoxPoints, ElementType::CakeBox},
        {TilePageCfg::CfgKeySafePoints, ElementType::Safe},
    };
    for (const auto& [key, type] : dropKeys) {
        if (const Json* lists = ArrayMember(node, key)) {
            page.ParseTargetPointCfg(StringEntries(*lists), type);
        }
    }
    if (const Json* conveyors = ArrayMember(node, TilePageCfg::CfgKeyConveyors)) {
        page.ConveyorCfgs.clear();
        for (const auto& text : StringEntries(*conveyors)) {
            page.ConveyorCfgs.push_back(std::make_shared<ConveyorCfg>(text));
        }
    }
    if (const Json* scarfs = ArrayMember(node, TilePageCfg::CfgKeyScarfs)) {
        page.ScarfCfgs.clear();
        for (const auto& text : StringEntries(*scarfs)) {
            page.ScarfCfgs.emplace_back(text);
        }
    }
    if (const Json* jigsaws = ArrayMember(node, TilePageCfg::CfgKeyJigsaws)) {
        page.JigsawCfgs.clear();
        for (const auto& text : StringEntries(*jigsaws)) {
            page.JigsawCfgs.emplace_back(text);
        }
        // Stable, so jigsaws with the same Index keep their file order.
        std::stable_sort(page.JigsawCfgs.begin(), page.JigsawCfgs.end(),
                         [](const auto& a, const auto& b) { return a.Index < b.Index; });
    }
    if (const Json* blinds = ArrayMember(node, TilePageCfg::CfgKeyBlinds)) {
        // Starts a new list even for an empty array, so a page with the key has a list, and one
        // without it keeps its earlier state.
        page.BlindsCfgs.emplace();
        for (const auto& text : StringEntries(*blinds)) {
            page.BlindsCfgs->emplace_back(text);
        }
        std::stable_sort(page.BlindsCfgs->begin(), page.BlindsCfgs->end(),
                         [](const auto& a, const auto& b) { return a.Index < b.Index; });
    }
}

Json StringArray(const std::vector<std::string>& strings) {
    Json array = Json::array();
    for (const auto& s : strings) {
        array.push_back(s);
    }
    return array;
}

// Turns a page into its JSON node. The page is not const: saving sorts its jigsaws and blinds in
// place. Keys come out in the order they are set here, because ordered_json keeps insertion order.
Json WritePage(TilePageCfg& page) {
    Json node = Json::object();
    if (page.TilePos) {
        node[TilePageCfg::CfgKeyTilePos] = page.TilePos->GetPosString();
    }
    std::vector<std::pair<std::string, std::string>> tileRows;
    std::vector<std::pair<std::string, std::string>> elementRows;
    page.CreateRowStrings(tileRows, elementRows);
    Json tiles = Json::object();
    for (const auto& [row, text] : tileRows) {
        tiles[row] = text;
    }
    Json elements = Json::object();
    for (const auto& [row, text] : elementRows) {
        elements[row] = text;
    }
    node[TilePageCfg::CfgKeyTiles] = tiles;
    // Written even when empty: without the key, ParsePage would keep a new page's plain pieces on
    // its tiles, and a page without pieces would come back filled.
    node[TilePageCfg::CfgKeyElements] = elements;
    std::vector<std::string> generators;
    for (const auto& [id, generator] : page.TileGeneratorCfgs) {
        if (generator) {
            generators.push_back(generator->CreateCfgString());
        }
    }
    // Also written when empty, so that reading it clears the list.
    node[TilePageCfg::CfgKeyTileGenerators] = StringArray(generators);
    if (auto decks = page.GetPokerGeneratorCfgData()) {
        node[TilePageCfg::CfgKeyPokerGenerators] = StringArray(*decks);
    }
    // The order here sets the key order in the file only; ParsePage looks each key up by name, so
    // its own table can be ordered differently.
    const std::pair<const char*, ElementType> dropKeys[] = {
        {TilePageCfg::CfgKeyCrystalBallPoints, ElementType::CrystalBall},
        {TilePageCfg::CfgKeyPinataPoints, ElementType::Pinata},
        {TilePageCfg::CfgKeyPokerPoints, ElementType::Poker},
        {TilePageCfg::CfgKeyJuicerPoints, ElementType::Juicer},
        {TilePageCfg::CfgKeyCakeBoxPoints, ElementType::CakeBox},
        {TilePageCfg::CfgKeySafePoints, ElementType::Safe},
    };
    for (const auto& [key, type] : dropKeys) {
        if (auto lists = page.GetTargetPointCfgData(type)) {
            node[key] = StringArray(*lists);
        }
    }
    if (!page.ConveyorCfgs.empty()) {
        std::vector<std::string> strings;
        for (const auto& conveyor : page.ConveyorCfgs) {
            if (conveyor) {
                strings.push_back(conveyor->CreateCfgString());
            }
        }
        node[TilePageCfg::CfgKeyConveyors] = StringArray(strings);
    }
    if (!page.ScarfCfgs.empty()) {
        std::vector<std::string> strings;
        for (const auto& scarf : page.ScarfCfgs) {
            strings.push_back(scarf.CreateCfgString());
        }
        node[TilePageCfg::CfgKeyScarfs] = StringArray(strings);
    }
    if (!page.JigsawCfgs.empty()) {
        std::stable_sort(page.JigsawCfgs.begin(), page.JigsawCfgs.end(),
                         [](const auto& a, const auto& b) { return a.Index < b.Index; });
        std::vector<std::string> strings;
        for (const auto& jigsaw : page.JigsawCfgs) {
            strings.push_back(jigsaw.CreateCfgString());
        }
        node[TilePageCfg::CfgKeyJigsaws] = StringArray(strings);
    }
    if (page.BlindsCfgs && !page.BlindsCfgs->empty()) {
        std::stable_sort(page.BlindsCfgs->begin(), page.BlindsCfgs->end(),
                         [](const auto& a, const auto& b) { return a.Index < b.Index; });
        std::vector<std::string> strings;
        for (const auto& blinds : *page.BlindsCfgs) {
            strings.push_back(blinds.CreateCfgString());
        }
        node[TilePageCfg::CfgKeyBlinds] = StringArray(strings);
    }
    return node;
}

// ---- tutorial steps ----

std::vector<TilePos> ReadCells(const Json& node, const char* key) {
    std::vector<TilePos> cells;
    if (const Json* array = ArrayMember(node, key)) {
        for (const auto& entry : *array) {
            cells.emplace_back(NodeText(entry), ",");
        }
    }
    return cells;
}

// Reads "{x,y,width,height}": "{10,20,300,40}" gives X 10, Y 20, Width 300 and Height 40. Text
// without braces or with another count of parts gives an all-zero rectangle.
GuideRect ReadRect(const std::string& text) {
    // The size test comes first because front and back must not be called on an empty string.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return {};
    }
    auto parts = CfgText::Split(std::string_view(text).substr(1, text.size() - 2), ",");
    if (parts.size() != 4) {
        return {};
    }
    return {CfgText::FloatValue(parts[0], 0), CfgText::FloatValue(parts[1], 0), CfgText::FloatValue(parts[2], 0),
            CfgText::FloatValue(parts[3], 0)};
}

// Drops the fraction, so -12.7 becomes "-12" and saving loses anything finer than whole units. The
// value must fit an int.
std::string Truncated(float value) {
    return std::to_string(static_cast<int>(std::trunc(value)));
}

// Fills a freshly made step: the cell lists are replaced but the rectangles are appended, so
// reading into a used step would keep its old ones.
void ParseGuideStep(GuideStepCfg& step, const Json& node) {
    step.StepID = IntMember(node, GuideStepCfg::CfgKeyStepID, 1);
    step.MaskBooster = IntMember(node, GuideStepCfg::CfgKeyMaskBooster, 0);
    if (const Json* position = Member(node, GuideStepCfg::CfgKeyContentPosition); position && position->is_string()) {
        auto parts = CfgText::Split(position->get<std::string>(), ",");
        if (parts.size() == 2) {
            // Only Y is clamped, to -330 through 250: "40,400" gives X 40 and Y 250. Text without
            // exactly two parts leaves the position as it was.
            step.ContentPosition = {CfgText::FloatValue(parts[0], 0),
                                    std::clamp(CfgText::FloatValue(parts[1], 0), GuideStepCfg::MinContentPositionY,
                                               GuideStepCfg::MaxContentPositionY)};
        }
    }
    step.TouchTiles = ReadCells(node, GuideStepCfg::CfgKeyTouchTiles);
    step.MaskGoals = BoolMember(node, GuideStepCfg::CfgKeyMaskGoals, false);
    step.MaskTiles = ReadCells(node, GuideStepCfg::CfgKeyMaskTiles);
    if (const Json* rects = ArrayMember(node, GuideStepCfg::CfgKeyMaskRects)) {
        for (const auto& entry : *rects) {
            step.MaskRects.push_back(ReadRect(NodeText(entry)));
        }
    }
}

Json WriteCells(const std::vector<TilePos>& cells) {
    Json array = Json::array();
    for (const auto& cell : cells) {
        array.push_back(cell.GetPosString());
    }
    return array;
}

// Writes one step with its numbers as text, which IntMember accepts on reading. The optional
// fields are left out at their defaults, as ParseGuideStep ends up with the same values when a key
// is missing.
Json WriteGuideStep(const GuideStepCfg& step) {
    Json node = Json::object();
    node[GuideStepCfg::CfgKeyStepID] = std::to_string(step.StepID);
    node[GuideStepCfg::CfgKeyContentPosition] =
        Truncated(step.ContentPosition.x) + "," + Truncated(step.ContentPosition.y);
    if (!step.TouchTiles.empty()) {
        node[GuideStepCfg::CfgKeyTouchTiles] = WriteCells(step.TouchTiles);
    }
    if (step.MaskGoals) {
        node[GuideStepCfg::CfgKeyMaskGoals] = "true";
    }
    if (step.MaskBooster != 0) {
        node[GuideStepCfg::CfgKeyMaskBooster] = std::to_string(step.MaskBooster);
    }
    if (!step.MaskTiles.empty()) {
        node[GuideStepCfg::CfgKeyMaskTiles] = WriteCells(step.MaskTiles);
    }
    if (!step.MaskRects.empty()) {
        Json rects = Json::array();
        for (const auto& r : step.MaskRects) {
            std::string rect = "{";
            rect.append(Truncated(r.X)).append(",").append(Truncated(r.Y)).append(",");
            rect.append(Truncated(r.Width)).append(",").append(Truncated(r.Height)).append("}");
            rects.push_back(rect);
        }
        node[GuideStepCfg::CfgKeyMaskRects] = rects;
    }
    return node;
}

}  // namespace

// Reads one page from its own text. Text that does not parse becomes an empty object, because
// ParsePage returns at once on null and would skip the steps for missing keys, such as resetting
// the bounds and dropping pieces from cells without tiles.
void TilePageCfg::ParseJsonText(std::string_view text) {
    bool isObject = false;
    Json root = ParseText(text, isObject);
    ParsePage(*this, root.is_null() ? Json::object() : root);
}

std::string TilePageCfg::CreateTilePageCfgData() {
    return WritePage(*this).dump();
}

// Reads the record on top of what Init set. The level ID is not taken from the text. Difficulty,
// moves, goal and both colour lists are always set again, while missing page or tutorial keys
// leave the current ones.
bool LevelCfg::Parse(std::string_view jsonText) {
    bool isObject = false;
    Json root = ParseText(jsonText, isObject);
    if (!isObject) {
        root = Json::object();
    }
    LevelDifficulty = static_cast<lb::LevelDifficulty>(IntMember(root, CfgKeyDifficulty, 0));
    Moves = IntMember(root, CfgKeyMoves, kFileDefaultMoves);
    _goalCfg = std::make_shared<lb::GoalCfg>(StringMember(root, CfgKeyGoal, ""));
    if (const Json* colors = ArrayMember(root, CfgKeyElementColors)) {
        _elementColors = ReadColors(*colors);
    } else {
        InitElementColors();
    }
    if (const Json* pages = ArrayMember(root, CfgKeyTilePages)) {
        // An empty array leaves no pages at all; CurrentTilePageCfg adds one when asked.
        _tilePages.clear();
        for (const auto& entry : *pages) {
            auto page = std::make_shared<TilePageCfg>();
            ParsePage(*page, entry);
            _tilePages.push_back(page);
        }
    }
    if (const Json* guide = Member(root, CfgKeyGuide)) {
        // A key whose value is not an array still creates a tutorial, with no steps.
        _guideCfg = std::make_shared<lb::GuideCfg>(LevelID);
        if (guide->is_array()) {
            for (const auto& entry : *guide) {
                auto step = std::make_shared<GuideStepCfg>(LevelID);
                if (entry.is_object()) {
                    ParseGuideStep(*step, entry);
                } else {
                    step->StepID = 1;
                }
                // Step numbers are the map's keys, so a later step with the same number replaces
                // the earlier one. Two steps without a number both become 1, and only the second
                // stays.
                _guideCfg->GuideStepCfgs.insert_or_assign(step->StepID, step);
            }
        }
    }
    if (const Json* billiards = ArrayMember(root, CfgKeyBilliardsColors)) {
        _billiardsColors = ReadColors(*billiards);
    } else {
        // Must come after the element colours are read, or the fallback would copy the old ones.
        _billiardsColors = _elementColors;
    }
    return isObject;
}

std::string LevelCfg::CreateLevelCfgData() {
    Json root = Json::object();
    // Normal is left out since a missing difficulty reads back as 0, which is Normal.
    if (LevelDifficulty != lb::LevelDifficulty::Normal) {
        root[CfgKeyDifficulty] = static_cast<int>(LevelDifficulty);
    }
    // A missing key would read back as 20, so a new record's 35 moves have to be written.
    root[CfgKeyMoves] = Moves;
    root[CfgKeyGoal] = _goalCfg ? _goalCfg->CreateCfgString() : "";
    root[CfgKeyElementColors] = WriteColors(_elementColors);
    Json pages = Json::array();
    int64_t billiards = 0;
    bool billiardsGenerated = false;
    for (const auto& page : _tilePages) {
        pages.push_back(WritePage(*page));
        // Adds up billiards over all pages, since the colours are stored once per level.
        billiards += page->GetGeneratorElementLimitCount(ElementType::Billiards) +
                     page->GetInitialElementCount(ElementType::Billiards) +
                     page->GetElementCount(ElementType::Billiards);
        billiardsGenerated = billiardsGenerated || page->CanGeneratorElement(ElementType::Billiards);
    }
    root[CfgKeyTilePages] = pages;
    if (_guideCfg && !_guideCfg->GuideStepCfgs.empty()) {
        Json steps = Json::array();
        for (const auto& [id, step] : _guideCfg->GuideStepCfgs) {
            if (step) {
                steps.push_back(WriteGuideStep(*step));
            }
        }
        root[CfgKeyGuide] = steps;
    }
    // Billiards that only a generator rule without limit produces still need their colours.
    if (!_billiardsColors.empty() && (billiards >= 1 || billiardsGenerated)) {
        // If left out, reading fills the list from the element colours, so billiards colours of a
        // level without billiards are not kept.
        root[CfgKeyBilliardsColors] = WriteColors(_billiardsColors);
    }
    return root.dump();
}

}  // namespace lb
