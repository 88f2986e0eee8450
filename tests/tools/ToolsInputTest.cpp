// Taps and typing reach the tools as a designer's mouse and keyboard give them: through the engine's picking
// of what lies under the pointer, not through calls into the scenes.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Keyboard.h"
#include "engine/ui/TextInput.h"
#include "tools/ToolsFixture.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/scene/LevelEditorScene.h"

namespace lb::LevelEditor {
namespace {

using Main = LevelMenuTag::MainMenuTag;

class ToolsInput : public ToolsFixture {
  protected:
    void Run(const std::string& line) { ASSERT_TRUE(_driver->RunLine(line)) << line; }
    void OpenNewLevel() {
        Run("tap TestMain/Navigation/主线关卡");
        Wait(1.5);
        Run("tap MainLevelList/TopUI/NewLevel");
        Wait(0.5);
        editor = Find<LevelEditorScene>(LevelEditorScene::kSceneName);
        ASSERT_TRUE(editor && editor->MenuLayer() && editor->PageLayer());
    }
    LevelEditorScene* editor = nullptr;
};

// The board's labels lie in the world over the canvas; they must not take the taps meant for the palette and
// the top bar, while a tap on a cell still edits it.
TEST_F(ToolsInput, TheEditorsOwnButtonsTakeTapsBesideTheBoard) {
    OpenNewLevel();
    Run("tap LevelEditor/LeftMenu/MainMenu21");
    Wait(0.1);
    EXPECT_EQ(editor->MenuLayer()->MainMenu, Main::Element2);
    Run("tap LevelEditor/RightMenu/Option1");  // 冰箱
    Wait(0.1);
    EXPECT_EQ(editor->MenuLayer()->ChosenOption(), "冰箱");
    Run("tap LevelEditor/TopUI/ShowInfo");
    Wait(0.1);
    Object* info = World::Instance().Find("LevelInfoCanvas");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->ActiveSelf());
    editor->CloseInfoAction();
    Run("tap LevelEditor/TopUI/BilliardsColors");
    Wait(0.1);
    EXPECT_NE(editor->OptionAlert(), nullptr);
}

// The platform sends typed text only while the game asks for it: a field that takes the keyboard asks, and
// ending the edit stops asking.
TEST_F(ToolsInput, AFocusedFieldTurnsTheKeyboardOnUntilItsEditEnds) {
    Run("tap TestMain/Navigation/主线关卡");
    Wait(1.5);
    EXPECT_FALSE(Keyboard::Wanted());
    Run("tap MainLevelList/TopUI/StartLevelID");
    Wait(0.1);
    EXPECT_TRUE(Keyboard::Wanted());
    Run("type 7");
    Wait(0.1);
    auto* field = Find<TextInput>("MainLevelList/TopUI/StartLevelID");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Text(), "7");
    field->EndEdit();
    Wait(0.1);
    EXPECT_FALSE(Keyboard::Wanted());
    // A field that goes while it holds the keyboard lets it go too.
    Run("tap MainLevelList/TopUI/StartLevelID");
    Wait(0.1);
    ASSERT_TRUE(Keyboard::Wanted());
    field->GetObject().Destroy();
    Wait(0.1);
    EXPECT_FALSE(Keyboard::Wanted());
}

// A press anywhere outside a field that is being typed in ends its edit, as Enter does: on empty panel, on
// another control, on the board; a press on the field itself keeps it.
TEST_F(ToolsInput, APressOutsideAFieldEndsItsEditAndKeepsWhatWasTyped) {
    Run("tap TestMain/Navigation/主线关卡");
    Wait(1.5);
    auto* first = Find<TextInput>("MainLevelList/TopUI/StartLevelID");
    ASSERT_TRUE(first);
    Run("tap MainLevelList/TopUI/StartLevelID");
    Run("type 12");
    Run("tap MainLevelList/TopUI/StartLevelID");
    Wait(0.1);
    EXPECT_TRUE(first->IsFocused());
    Run("tap 960 1060");  // below the pages, on nothing
    Wait(0.1);
    EXPECT_FALSE(first->IsFocused());
    EXPECT_FALSE(Keyboard::Wanted());
    EXPECT_EQ(first->Text(), "12");
    Run("tap MainLevelList/TopUI/NewLevel");
    Wait(0.5);
    editor = Find<LevelEditorScene>(LevelEditorScene::kSceneName);
    ASSERT_TRUE(editor);
    const std::string moves = "LevelInfoCanvas/LevelInfoLayer/Container/Move/Count";
    for (const char* elsewhere : {"tap LevelInfoCanvas/LevelInfoLayer/Container/Difficulty/困难", "tap 400 1000"}) {
        Run("tap LevelEditor/TopUI/ShowInfo");
        Wait(0.1);
        auto* field = Find<TextInput>(moves.c_str());
        ASSERT_TRUE(field);
        field->SetText({});
        Run("tap " + moves);
        Run("type 42");
        Run(elsewhere);
        Wait(0.1);
        EXPECT_FALSE(field->IsFocused()) << elsewhere;
        EXPECT_EQ(editor->Level()->Moves, 42) << elsewhere;
        editor->CloseInfoAction();
        Wait(0.1);
    }
}

}  // namespace
}  // namespace lb::LevelEditor
