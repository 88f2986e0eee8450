#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/ui/SystemDialogLayer.h"
#include "framework/ui/VTButton.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class SystemDialogTest : public test::UiFixture {
  protected:
    SystemDialogTest() {
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        assets.Atlases().Load("ui/Kit.png");
        SystemDialogHost::SetInstance(&layer);
    }
    ~SystemDialogTest() override {
        w.world.DestroyAll();
        SystemDialogHost::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }
    // Clicks the dialog's button of that title, as a tap on it would.
    void Press(const std::string& title) {
        Object* button =
            w.world.Find(std::string(SystemDialogLayer::kCanvasName) + "/SystemDialog/Container/Buttons/" + title);
        ASSERT_NE(button, nullptr) << title;
        button->Get<VTButton>()->OnClickedEvent.Raise();
        Frames(2);
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    SystemDialogLayer layer{w.world};
};

TEST_F(SystemDialogTest, EachAnswerRunsItsButtonOnceAndTheNextDialogWaitsItsTurn) {
    EXPECT_EQ(loader.Check(SystemDialogLayer::kAddress), 0);
    std::vector<std::string> answers;
    auto first = std::make_shared<VTSystemAlert>("Simulated store", "Buy it?");
    first->AddButton("Cancel", [&](VTSystemAlert&, VTSystemAlertButton& b) { answers.push_back(b.Title()); });
    first->AddButton("Buy", [&](VTSystemAlert&, VTSystemAlertButton& b) { answers.push_back(b.Title()); });
    first->AddButton(std::nullopt, {});  // no title: no button
    EXPECT_EQ(first->Buttons().size(), 2u);
    EXPECT_EQ(first->GetButton(-1), nullptr);
    EXPECT_EQ(first->GetButton(2), nullptr);
    first->Show();
    VTSystemAlert::ShowAlert("Second", "Later", "OK",
                             [&](VTSystemAlert&, VTSystemAlertButton&) { answers.push_back("OK"); });
    Frames(2);
    EXPECT_EQ(layer.Current(), first);

    w.world.SetTimeScale(0.0f);  // a paused game still gets its answer
    Press("Buy");
    EXPECT_EQ(answers, (std::vector<std::string>{"Buy"}));
    ASSERT_NE(layer.Current(), nullptr);
    EXPECT_EQ(layer.Current()->Title(), "Second");
    Press("OK");
    EXPECT_EQ(answers, (std::vector<std::string>{"Buy", "OK"}));
    EXPECT_EQ(layer.Current(), nullptr);
    first->OnAlertButtonPressed(7);  // an index without a button does nothing
    EXPECT_EQ(answers.size(), 2u);
}

// The screen under a dialog: a scene or popup that would take the back key.
struct Beneath final : Component, IKeyboardEvent {
    int backs = 0;
    bool OnKeyBackClicked() override {
        ++backs;
        return true;
    }
};

// The back key closes a dialog as the platform's own dialogs close: with its dismissing answer (a message's only
// one), once, and the screen under it never sees that key; with no dialog up the key reaches the screen again.
TEST_F(SystemDialogTest, TheBackKeyGivesTheDismissingAnswerAndStopsAtTheDialog) {
    Beneath& screen = w.world.CreateObject("Screen").Add<Beneath>();
    VTEventKeyboard::AddListener(&screen);
    std::vector<std::string> answers;
    auto question = std::make_shared<VTSystemAlert>("Quit", "Leave the level?");
    question->AddButton("Stay", [&](VTSystemAlert&, VTSystemAlertButton& b) { answers.push_back(b.Title()); });
    question->AddButton("Leave", [&](VTSystemAlert&, VTSystemAlertButton& b) { answers.push_back(b.Title()); });
    question->Show();
    VTSystemAlert::ShowAlert("Error", "Three goals already", "OK",
                             [&](VTSystemAlert&, VTSystemAlertButton&) { answers.push_back("OK"); });
    Frames(2);

    EXPECT_TRUE(VTEventKeyboard::DispatchBackKey());
    EXPECT_TRUE(VTEventKeyboard::DispatchBackKey());  // the same frame: the next dialog takes it
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"Stay", "OK"}));
    EXPECT_EQ(layer.Current(), nullptr);
    EXPECT_EQ(screen.backs, 0);
    EXPECT_TRUE(VTEventKeyboard::DispatchBackKey());
    EXPECT_EQ(screen.backs, 1);
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace lb
