// The level editor's dialogs: the poker's decks and the option dialogs of blinds, billiards and skirts, each
// writing straight into the level's records.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tools/EditPageFixture.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/dialogs/PokerGeneratorAlert.h"
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {
namespace {

// The fixture puts a fresh level and its current page beside a World of the test's own, and each
// test then opens one dialog on those records and drives it by calling the methods behind its
// controls. Results are read back from the dialog and from the records themselves, since most
// edits must land there at once. The members are destroyed in reverse order, so the page and level
// handles go before the world that holds the dialogs. No files are loaded or saved by the tests.
class EditorDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        World::SetInstance(&world);
        level = std::make_shared<EditLevelCfg>(1841, LevelType::Main);
        page = level->CurrentEditTilePageCfg();
    }
    // gtest calls this before it destroys the fixture, so the global pointer is cleared while
    // `world` still exists and never dangles between tests.
    void TearDown() override { World::SetInstance(nullptr); }

    World world;
    std::shared_ptr<EditLevelCfg> level;
    EditTilePageCfgPtr page;
};

TEST_F(EditorDialogs, APokerDeckIsMadeChosenAndFilled) {
    auto poker = Put(*page, ElementType::Poker, 2, 2);
    bool closed = false;
    // The callback writes to the local `closed`, so the dialog has to be closed, or dropped
    // without calling it, before the test body ends.
    auto& alert = PokerGeneratorAlert::Open(world, page, poker, [&] { closed = true; });
    EXPECT_TRUE(alert.MenuOrder().empty());
    EXPECT_FALSE(alert.TypesInteractable());
    alert.SetElementTypeOn(PokerElementType::Cookie, true);  // nothing to add to without a deck
    EXPECT_TRUE(page->PokerGeneratorCfgs.empty());

    // On a page without decks the first one gets number 1, and the poker is tied to it
    // immediately, not when the dialog closes.
    alert.AddGeneratorAction();
    ASSERT_TRUE(alert.Chosen());
    EXPECT_EQ(alert.Chosen()->GeneratorID, 1);
    EXPECT_EQ(poker->GeneratorCfgID, 1);
    EXPECT_TRUE(alert.TypesInteractable());
    EXPECT_TRUE(alert.OpenPanels().empty());

    alert.SetElementTypeOn(PokerElementType::Lollipop, true);
    alert.SetElementTypeOn(PokerElementType::EffectBomb, true);
    alert.SetElementTypeOn(PokerElementType::EffectBomb, true);  // held already
    // Three calls leave two panels: switching on a type that the deck holds must not add a second
    // entry.
    EXPECT_EQ(alert.OpenPanels(), (std::vector{PokerElementType::Lollipop, PokerElementType::EffectBomb}));
    // Typed numbers are clamped to their field; a count below 1 shows empty.
    struct Typed {
        PokerElementType type;
        // True sends the text to the level field, false to the count field.
        bool level;
        const char* text;
        int stored;
        // What the field reads afterwards. It differs from `stored` for a count of 0, which is
        // kept as 0 but shown as an empty field.
        const char* shown;
    };
    // The rows run in order on one deck, so each starts from what the row before left. The level
    // "x" follows a stored 4 and still gives 1, which shows that unreadable text falls to the
    // least level and does not keep the old one. The top level depends on the type: 7 becomes 4
    // for the lollipop, while 3 becomes 1 for the bomb.
    const Typed cases[] = {
        {PokerElementType::Lollipop, false, "1500", 999, "999"}, {PokerElementType::Lollipop, false, "0", 0, ""},
        {PokerElementType::Lollipop, false, "abc", 0, ""},       {PokerElementType::Lollipop, false, "12", 12, "12"},
        {PokerElementType::Lollipop, true, "7", 4, "4"},         {PokerElementType::Lollipop, true, "x", 1, "1"},
        {PokerElementType::EffectBomb, true, "3", 1, "1"},
    };
    for (const Typed& c : cases) {
        if (c.level) {
            alert.UpdateElementLevel(c.type, c.text);
        } else {
            alert.UpdateCount(c.type, c.text);
        }
        const GeneratorElementCfg* entry = alert.Chosen()->GetEditGeneratorElementCfg(c.type);
        ASSERT_TRUE(entry);
        // The level is an enum and the count an int, so the cast gives both branches one type to
        // compare with `stored`.
        EXPECT_EQ(c.level ? static_cast<int>(entry->ElementLevel) : entry->Count, c.stored) << c.text;
        EXPECT_EQ(c.level ? alert.LevelText(c.type) : alert.CountText(c.type), c.shown) << c.text;
    }
    // The bomb has a single level, so there is nothing to type. The ice lock was never added to
    // this deck, which shows that the answer comes from the type and not from the deck's entries.
    EXPECT_FALSE(alert.HasLevelField(PokerElementType::EffectBomb));
    EXPECT_TRUE(alert.HasLevelField(PokerElementType::IceLock));
    // Switching a type off removes its whole entry, typed count included, which is why the deck
    // ends with one entry and not with a lollipop of count 0.
    alert.SetElementTypeOn(PokerElementType::Lollipop, false);
    EXPECT_EQ(alert.OpenPanels(), (std::vector{PokerElementType::EffectBomb}));
    // The callback runs inside Close: `closed` is checked next with no frame ticked in between.
    alert.Close();
    EXPECT_TRUE(closed);
    // The page writes the deck as the game reads it.
    EXPECT_EQ(page->GetEditPokerGeneratorCfg(1)->GeneratorElementCfgs.size(), 1u);
}

TEST_F(EditorDialogs, PokerDecksStandInOrderAndDeletingFreesEveryPoker) {
    auto poker = Put(*page, ElementType::Poker, 2, 2);
    auto other = Put(*page, ElementType::Poker, 4, 4);
    // Sparse numbers, far past the number of buttons, still stand in ascending order.
    for (int id : {9, 3, 1}) {
        page->CreatePokerGeneratorCfg(id);
    }
    // This poker names deck 2 before the deck exists, so that the deck added below has two pokers
    // to free when it is deleted.
    other->SetGeneratorCfgID(2);
    auto& alert = PokerGeneratorAlert::Open(world, page, poker, {});
    EXPECT_EQ(alert.MenuOrder(), (std::vector{1, 3, 9}));
    // A new deck takes the lowest free number, not one past the highest: with 1, 3 and 9 taken it
    // is 2, and after that the next is 4, not 10.
    alert.AddGeneratorAction();
    EXPECT_EQ(alert.Chosen()->GeneratorID, 2);
    EXPECT_EQ(alert.MenuOrder(), (std::vector{1, 2, 3, 9}));
    EXPECT_EQ(PokerGeneratorAlert::NextGeneratorID(*page), 4);

    // Deleting must clear the number from every poker that names the deck, not just the one the
    // dialog was opened for. A poker left with 2 would be tied to whichever deck takes that number
    // next.
    alert.DeleteGeneratorAction();
    EXPECT_FALSE(page->GetEditPokerGeneratorCfg(2));
    EXPECT_EQ(poker->GeneratorCfgID, -1);
    EXPECT_EQ(other->GeneratorCfgID, -1);
    EXPECT_FALSE(alert.Chosen());
    EXPECT_FALSE(alert.TypesInteractable());
    EXPECT_EQ(alert.MenuOrder(), (std::vector{1, 3, 9}));
    alert.SelectedGenerator(5);  // no such deck: nothing changes
    EXPECT_FALSE(alert.Chosen());
    // Choosing a deck writes its number to the poker straight away, so the poker is tied again
    // without closing the dialog.
    alert.SelectedGenerator(3);
    EXPECT_EQ(poker->GeneratorCfgID, 3);
    alert.Close();

    // A poker whose deck has gone opens with nothing chosen.
    other->SetGeneratorCfgID(7);
    // Deck 7 was never made and 1, 3 and 9 remain; the dialog must not fall back to one of those.
    auto& again = PokerGeneratorAlert::Open(world, page, other, {});
    EXPECT_FALSE(again.Chosen());
    EXPECT_FALSE(again.TypesInteractable());
}

}  // namespace
}  // namespace lb::LevelEditor

namespace lb::LevelEditor {
namespace {

TEST_F(EditorDialogs, BlindsCollectOneKindOfTheLevelsColours) {
    level->MutableElementColors() = {ElementColor::Red, ElementColor::Green, ElementColor::Blue};
    page->AddBlindsCfg(BlindsCfg(lb::TilePos(1, 1), lb::TilePos(2, 3)));
    // The blinds run from (1,1) to (2,3), and (2,2) is neither corner: the dialog has to find them
    // from any cell they cover.
    auto& alert = BlindsCollectAlert::Open(world, page, lb::TilePos(2, 2), level, {});
    ASSERT_TRUE(alert.Blinds());
    using B = BlindsElementType;
    const auto t = [](int v) { return static_cast<B>(v); };
    // The list is compared whole and in order, so a kind added, dropped or moved in the dialog has
    // to be changed here too.
    const std::vector<B> shown = {t(1),    t(2),      t(4),         t(7),   t(8),     t(10),
                                  B::Book, B::Cookie, B::Billiards, B::Jar, B::Chick, B::Lollipop};
    EXPECT_EQ(alert.ShownTypes(), shown);

    alert.SetTypeOn(B::Cookie, true);
    alert.SetTypeOn(t(2), true);  // choosing another kind replaces it
    EXPECT_EQ(alert.Blinds()->CollectType, t(2));
    alert.SetTypeOn(B::Cookie, false);  // not the chosen one: nothing changes
    EXPECT_EQ(alert.Blinds()->CollectType, t(2));
    alert.SetTypeOn(t(2), false);
    EXPECT_EQ(alert.Blinds()->CollectType, B::None);
    // The count is kept within 1 to 99 and, unlike a poker's, never becomes 0 or shows empty. The
    // "x" comes right after a stored 99 and gives 1, so unreadable text does not keep the former
    // count.
    for (const auto& [typed, count] :
         {std::pair{"0", 1}, std::pair{"250", 99}, std::pair{"x", 1}, std::pair{"12", 12}}) {
        alert.UpdateCount(typed);
        EXPECT_EQ(alert.Blinds()->CollectCount, count) << typed;
        EXPECT_EQ(alert.CountText(), std::to_string(count));
    }
}

TEST_F(EditorDialogs, BilliardsKeepAtLeastTwoColours) {
    level->MutableElementColors() = {ElementColor::Red, ElementColor::Green, ElementColor::Blue};
    level->MutableBilliardsColors() = {ElementColor::Red, ElementColor::Blue};
    auto& alert = BilliardsColorsAlert::Open(world, level, {});
    // The choices are all the level's piece colours, including green, which the billiards do not
    // use yet.
    EXPECT_EQ(alert.ShownColors(), (std::vector{ElementColor::Red, ElementColor::Green, ElementColor::Blue}));
    // One call works as a switch: it takes out a colour that is held and adds one that is not.
    // Blue is held here, and removing it would leave red alone.
    alert.SetBilliardsColor(ElementColor::Blue);  // refused: two is the least
    EXPECT_EQ(level->BilliardsColors(), (std::vector{ElementColor::Red, ElementColor::Blue}));
    alert.SetBilliardsColor(ElementColor::Green);  // appended
    EXPECT_EQ(level->BilliardsColors(), (std::vector{ElementColor::Red, ElementColor::Blue, ElementColor::Green}));
    // The same call that was refused above now succeeds, because three colours are held and two
    // remain. The others keep their order.
    alert.SetBilliardsColor(ElementColor::Blue);
    EXPECT_EQ(level->BilliardsColors(), (std::vector{ElementColor::Red, ElementColor::Green}));
}

TEST_F(EditorDialogs, SkirtColoursAreReadPerGroupAndNeverLeftEmpty) {
    // Green stands first here while the skirt's own list starts with red, so a group filled from
    // the level can be told from one read from the skirt.
    level->MutableElementColors() = {ElementColor::Green, ElementColor::Red, ElementColor::Yellow, ElementColor::Blue};
    auto skirt = Put(*page, ElementType::Skirt, 3, 3, 2, 2);
    skirt->SetSkirtColor(std::make_shared<std::vector<ElementColor>>(
        std::vector{ElementColor::Red, ElementColor::Green, ElementColor::Yellow, ElementColor::Blue}));
    auto& alert = SkirtColorAlert::Open(world, skirt, level, {});
    EXPECT_EQ(alert.GetElementColors(),
              (std::vector{ElementColor::Red, ElementColor::Green, ElementColor::Yellow, ElementColor::Blue}));
    // Groups count from 0, so this is the third. The dialog edits a list of its own, unlike the
    // poker and blinds dialogs, which write at once.
    alert.SetGroupColor(2, ElementColor::Blue);
    EXPECT_EQ(alert.GetElementColors()[2], ElementColor::Blue);
    EXPECT_EQ(skirt->SkirtColors()->at(2), ElementColor::Yellow);  // the skirt changes only on closing

    // A new skirt with no colour list, or a short one: the groups without a colour take the level's first.
    auto bare = Put(*page, ElementType::Skirt, 6, 6, 2, 2);
    EXPECT_EQ(SkirtColorAlert::Open(world, bare, level, {}).GetElementColors(),
              std::vector<ElementColor>(4, ElementColor::Green));
    // With one colour for four groups, group 0 keeps its blue and groups 1 to 3 take the level's
    // first colour, green.
    bare->SetSkirtColor(std::make_shared<std::vector<ElementColor>>(std::vector{ElementColor::Blue}));
    EXPECT_EQ(SkirtColorAlert::Open(world, bare, level, {}).GetElementColors(),
              (std::vector{ElementColor::Blue, ElementColor::Green, ElementColor::Green, ElementColor::Green}));
}

}  // namespace
}  // namespace lb::LevelEditor

namespace lb::LevelEditor {
namespace {

TEST_F(EditorDialogs, AnEntranceRulesSpecialsCarryTheirCountsAndLevels) {
    level->MutableElementColors() = {ElementColor::Red, ElementColor::Green, ElementColor::Blue};
    auto tile = page->GetEditTileCfg(0, 3);
    auto& alert = TileGeneratorAlert::Open(world, level, page, tile, {});
    alert.AddGeneratorAction();
    alert.SetNormalOdds(ElementColor::Blue, 20);
    // A special has to be in the rule before its odds can be set, so both are switched on first.
    alert.ToggleSpecial(SpecialElementType::Billiards);
    alert.ToggleSpecial(SpecialElementType::EffectBomb);
    alert.SetSpecialOdds(SpecialElementType::Billiards, 30);
    alert.SetSpecialOdds(SpecialElementType::EffectBomb, 20);
    // The specials take 30 + 20 = 50, which leaves 50% for the normal colours, shared by weight.
    // With red and green at 10 and blue at 20, the weights add up to 40: red gets 50 * 10 / 40 =
    // 12.5, shown as 13%, and blue 50 * 20 / 40 = 25%.
    EXPECT_EQ(alert.NormalOddsTitle(), "基础元素概率(50%)");
    EXPECT_EQ(alert.NormalOddsTip(ElementColor::Red), "13%");
    EXPECT_EQ(alert.NormalOddsTip(ElementColor::Blue), "25%");
    // The 500 is first cut to 100, and with the bomb's 20 that makes 120. The change is then
    // refused outright, not trimmed to the 80 that would still fit.
    alert.SetSpecialOdds(SpecialElementType::Billiards, 500);  // 100 would pass the total: the old odds stay
    EXPECT_EQ(alert.Chosen()->GetEditSpecialElementOdds(SpecialElementType::Billiards)->Odds, 30);

    // Level and count are cut to their limits where the odds were refused: 12 becomes level 9 and
    // 5000 becomes 999.
    alert.SetSpecialLevel(SpecialElementType::Billiards, 12);
    alert.SetSpecialMaxCount(SpecialElementType::Billiards, 5000);
    alert.SetSpecialMinCount(SpecialElementType::Billiards, 2);
    const SpecialElementOdds* billiards = alert.Chosen()->GetEditSpecialElementOdds(SpecialElementType::Billiards);
    EXPECT_EQ(billiards->ElementLevel, ElementLevel::Lv9);
    EXPECT_EQ(billiards->MaxCount, 999);
    EXPECT_EQ(billiards->MinCount, 2);
    // The effects have no least count and no level; coins no level.
    EXPECT_FALSE(TileGeneratorAlert::HasMinCount(SpecialElementType::EffectBomb));
    EXPECT_TRUE(TileGeneratorAlert::HasMinCount(SpecialElementType::Milkshake));
    EXPECT_EQ(TileGeneratorAlert::GetMaxElementLevel(SpecialElementType::Coins), 1);
    EXPECT_EQ(TileGeneratorAlert::GetSpecialElementIcon(SpecialElementType::Jar_4), "EditElements-Jar_4");
    // A kind without an icon answers with an empty name, so a caller has to expect one.
    EXPECT_EQ(TileGeneratorAlert::GetSpecialElementIcon(SpecialElementType::Bullion), "");
}

// A coloured jar is offered only while the level has its colour; one a rule already holds stays to be taken out.
TEST_F(EditorDialogs, AnEntranceOffersTheJarsOfTheLevelsColoursOnly) {
    level->MutableElementColors() = {ElementColor::Red, ElementColor::Green, ElementColor::Blue};
    auto tile = page->GetEditTileCfg(0, 3);
    auto& alert = TileGeneratorAlert::Open(world, level, page, tile, {});
    // A special counts as offered when the panel has a button named after its number. Without the
    // tick, Find could still meet a button of the panel that was just replaced.
    auto offered = [this](SpecialElementType type) {
        world.Tick(0.0f);  // the panel shown before goes at the end of the frame
        return world.Find(("TileGeneratorAlert/Panel/Special" + std::to_string(static_cast<int>(type))).c_str()) !=
               nullptr;
    };
    EXPECT_TRUE(offered(SpecialElementType::Jar_2));
    alert.ToggleSpecial(SpecialElementType::Jar_2);
    ASSERT_TRUE(alert.Chosen()->Contains(SpecialElementType::Jar_2));

    // The colours change while the dialog is open and nothing tells it so. The toggles below pass
    // only if it reads the level's present list each time, not a copy taken on opening.
    level->MutableElementColors() = {ElementColor::Red, ElementColor::Blue};  // green switched off
    // Taking out is allowed whatever the colours are; otherwise the rule would be stuck with a jar
    // that has no button any more.
    alert.ToggleSpecial(SpecialElementType::Jar_2);
    EXPECT_FALSE(alert.Chosen()->Contains(SpecialElementType::Jar_2));
    EXPECT_FALSE(offered(SpecialElementType::Jar_2));
    alert.ToggleSpecial(SpecialElementType::Jar_2);  // no longer offered: nothing is added
    EXPECT_FALSE(alert.Chosen()->Contains(SpecialElementType::Jar_2));
    // Dropping green must not take other specials with it. The number printed on failure is the
    // one in the button's name.
    for (SpecialElementType type : {SpecialElementType::Jar_0, SpecialElementType::Jar_1, SpecialElementType::Jar_4,
                                    SpecialElementType::Cookie}) {
        EXPECT_TRUE(offered(type)) << static_cast<int>(type);
    }
    for (SpecialElementType type : {SpecialElementType::Jar_3, SpecialElementType::Jar_5, SpecialElementType::Jar_6}) {
        EXPECT_FALSE(offered(type)) << static_cast<int>(type);
    }
}

// An entrance that names a rule the page no longer has opens the dialog with nothing chosen: its rule buttons
// and its close button are there, so that a rule can be chosen for it or the dialog closed.
TEST_F(EditorDialogs, AnEntranceNamingAMissingRuleStillOpensItsDialog) {
    auto tile = page->GetEditTileCfg(0, 3);
    // The number is set directly on the tile, without any rule 3 being made on the page.
    tile->SetTileGeneratorID(3);
    bool closed = false;
    auto& alert = TileGeneratorAlert::Open(world, level, page, tile, [&closed] { closed = true; });
    EXPECT_EQ(alert.Chosen(), nullptr);
    EXPECT_NE(world.Find("TileGeneratorAlert/Panel/Rule0"), nullptr);
    EXPECT_NE(world.Find("TileGeneratorAlert/Panel/Close"), nullptr);
    // The odds belong to a rule, so their controls are drawn only once one is chosen.
    EXPECT_EQ(world.Find("TileGeneratorAlert/Panel/NormalOddsTitle"), nullptr);
    // With no rule chosen this action must do nothing; in particular the entrance keeps its number
    // 3.
    alert.InvisibilityAction();
    EXPECT_EQ(tile->TileGeneratorID, 3);

    // Choosing a rule replaces the missing number on the tile at once, before the dialog closes.
    alert.SelectedGenerator(0);
    ASSERT_NE(alert.Chosen(), nullptr);
    EXPECT_EQ(tile->TileGeneratorID, 0);
    alert.Close();
    EXPECT_TRUE(closed);
}

TEST_F(EditorDialogs, FirstPiecesGoInBeforeTheChosenOneAndItsNeighbourIsChosenAfterADelete) {
    auto tile = page->GetEditTileCfg(0, 3);
    auto& generator = TileGeneratorAlert::Open(world, level, page, tile, {});
    generator.AddGeneratorAction();
    generator.EditInitialElementsAction();
    InitialElementAlert* alert = generator.InitialAlert();
    ASSERT_TRUE(alert);
    // This refers to the rule's own list, so every check below sees the latest edit. The rule has
    // to stay in place for the whole test.
    const auto& pieces = generator.Chosen()->InitialElementCfgs;
    auto kinds = [&] {
        std::vector<ElementType> out;
        for (const ElementCfg& piece : pieces) {
            out.push_back(piece.ElementType());
        }
        return out;
    };
    using E = ElementType;
    // The Choose calls only set up the next piece; AddAction makes it. With no piece chosen, each
    // one goes to the end, giving A, B, C.
    alert->ChooseType(E::Cookie);  // A
    alert->ChooseLevel(3);
    alert->AddAction();
    alert->ChooseType(E::Effect);  // B
    alert->ChooseEffect(EffectType::Bomb);
    alert->AddAction();
    alert->ChooseType(E::Normal);  // C, of random colour
    alert->AddAction();
    EXPECT_EQ(pieces[0].ElementLevel(), ElementLevel::Lv3);
    EXPECT_EQ(pieces[1].EffectType(), EffectType::Bomb);
    // A piece of random colour has no icon, so its title is what identifies it.
    EXPECT_EQ(InitialElementAlert::NodeTitle(pieces[2]), "随机");
    EXPECT_EQ(InitialElementAlert::NodeIcon(pieces[2]), "");

    // The dialog names the chosen piece, whatever the menus for the next one hold.
    EXPECT_EQ(alert->ChosenCaption(), "未选中：新元素加在最后");
    // The index counts from 0 and the caption from 1, so index 1 reads as the second piece.
    alert->SelectedElementAction(1);
    EXPECT_EQ(alert->ChosenCaption(), "选中：第2个 · 特效 炸弹");
    alert->SelectedElementAction(0);
    EXPECT_EQ(alert->ChosenCaption(), "选中：第1个 · 饼干 3级");
    alert->SelectedElementAction(1);
    alert->ChooseType(E::RingBox_2);
    // The ring box goes in at index 1, before the chosen effect, which moves to 2. The choice has
    // to move along with it, or the delete below would remove the ring box.
    alert->AddAction();
    EXPECT_EQ(kinds(), (std::vector{E::Cookie, E::RingBox_2, E::Effect, E::Normal}));
    EXPECT_EQ(alert->Selected(), 2);  // still the effect
    alert->DeleteAction();
    EXPECT_EQ(kinds(), (std::vector{E::Cookie, E::RingBox_2, E::Normal}));
    EXPECT_EQ(alert->Selected(), 2);  // the piece now in its place
    alert->ChooseType(E::Jar);
    // Replacing swaps the chosen piece where it stands: the normal piece at index 2 becomes the
    // jar and the length stays 3.
    alert->ReplaceAction();
    EXPECT_EQ(kinds(), (std::vector{E::Cookie, E::RingBox_2, E::Jar}));
    // Selecting the chosen piece again clears the choice. Delete then works from the end of the
    // list, so the jar goes.
    alert->SelectedElementAction(2);  // let go
    alert->DeleteAction();            // the last one goes
    EXPECT_EQ(kinds(), (std::vector{E::Cookie, E::RingBox_2}));
    // Only the inner dialog closes. The generator hands out null for it at once, so `alert` must
    // not be used after this.
    alert->Close();
    EXPECT_FALSE(generator.InitialAlert());
}

}  // namespace
}  // namespace lb::LevelEditor
