// The plot player over the real template and texts: step order and timing, the click rules, calls, items,
// cuts to black, skipping and the saved status.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/sound/SoundManager.h"
#include "rooms/plot/PlotCallNode.h"
#include "rooms/plot/PlotContentNode.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/plot/PlotRoleNode.h"
#include "rooms_broken/PlotFixture.h"

namespace lb::test {
namespace {

using Status = PlotRoleNode::RoleStatus;

// Broken room 1 with the plots a test writes; its plot texts are the shipped ones (plot 0 has lines 1-5,
// plot 1 lines 1-4, plot 2 lines 1-3).
std::string RoomWithPlots(const std::string& plots) {
    return R"({"RoomID": 1,
      "SlotCfgs": [{"SlotID": 100, "TypeID": 0, "SkinCfgs": [{"SkinID": 0}]},
                   {"SlotID": 3, "TypeID": 7, "SkinCfgs": [{"SkinID": 0}, {"SkinID": 1}]}],
      "TaskCfgs": [{"ID": 1, "Type": 1, "SlotID": 3, "Price": 1}],
      "RewardCfgs": [],
      "PlotCfgs": )" +
           plots + "}";
}

class PlotLayerTest : public PlotFixture {
  protected:
    PlotLayer& Play(const std::string& plots, int plotID) {
        SetRoom("4_1_1", RoomWithPlots(plots));
        room = BrokenRoom(1);
        EXPECT_TRUE(room->Unlock());
        return Start(plotID);
    }
    PlotLayer& Start(int plotID) {
        plot = room->GetPlotData(plotID);
        PlotLayer* built = PlotLayer::Create(room, plot, &ui);
        EXPECT_NE(built, nullptr);
        layer = built;
        built->OnRecoverBuildingLayerScale.Add(&ui, [this] { ++recovered; });
        built->OnPlotLayerDidFinished.Add(&ui, [this] { ++finished; });
        built->OnShake.Add(&ui, [this] { ++shakes; });
        built->StartPlot();
        return *built;
    }
    PlotRoleNode& Role(int i) { return *layer->Roles()[static_cast<std::size_t>(i)]; }
    std::string Shown() const { return layer->Content()->ContentText()->TextString(); }
    // The saved status of the plot, as the next start of the game reads it.
    PlotStatus SavedStatus(int plotID) {
        story.reset();
        NewConfig();
        return BrokenRoom(1)->GetPlotData(plotID)->Status();
    }

    std::shared_ptr<RoomData> room;
    std::shared_ptr<PlotData> plot;
    Handle<PlotLayer> layer;
    int recovered = 0;
    int finished = 0;
    int shakes = 0;
};

// The worked example: two portraits come in, the speaker changes, then a new face swaps in and shakes.
TEST_F(PlotLayerTest, PortraitsEnterSwapSpeakersAndRecastWithAShake) {
    Play(R"([{"ID": 0, "Steps": [
        {"Step": 1, "LeftRole1": "2:1", "RightRole1": "5:1", "ActiveRole": 2},
        {"Step": 2, "LeftRole1": "2:1", "RightRole1": "5:3", "ActiveRole": 5},
        {"Step": 3, "LeftRole1": "2:1", "RightRole1": "10:2", "ActiveRole": 10, "Shake": true}]}])",
         0);
    EXPECT_TRUE(layer->BarsShown());
    EXPECT_TRUE(layer->IsTransitioning());
    Seconds(0.6f);
    EXPECT_FALSE(layer->IsTransitioning());
    EXPECT_EQ(Role(0).Status(), Status::Talking);
    EXPECT_EQ(Role(2).Status(), Status::Listening);
    EXPECT_NEAR(Role(0).PositionX(), -960.0f + 250.0f, 0.5f);
    EXPECT_NEAR(Role(2).PositionX(), 960.0f - 250.0f, 0.5f);
    EXPECT_NEAR(Role(0).RoleImage()->GetObject().LocalScale().x, 1.65f, 1e-3f);
    EXPECT_NEAR(Role(2).RoleImage()->GetObject().LocalScale().y, 1.65f * 0.9f, 1e-3f);
    EXPECT_TRUE(layer->Content()->TextPrinting());

    Tap({0, 0});  // completes the line
    EXPECT_FALSE(layer->Content()->TextPrinting());
    EXPECT_EQ(layer->Content()->VisibleCharacters(), -1);
    EXPECT_EQ(layer->StepNumber(), 1);
    Tap({0, 0});  // step 2: same cast, only the light changes
    EXPECT_EQ(layer->StepNumber(), 2);
    EXPECT_FALSE(layer->IsTransitioning());
    EXPECT_EQ(Role(2).FaceID(), 3);
    Seconds(0.5f);
    EXPECT_EQ(Role(0).Status(), Status::Listening);
    EXPECT_EQ(Role(2).Status(), Status::Talking);
    EXPECT_NEAR(Role(2).PositionX(), 960.0f - 250.0f, 0.5f);

    Seconds(2.0f);
    Tap({0, 0});  // step 3: right slot 1 swaps out and in, then everything shakes
    EXPECT_EQ(layer->StepNumber(), 3);
    EXPECT_TRUE(layer->IsTransitioning());
    EXPECT_TRUE(layer->IsShaking());
    Seconds(0.4f);
    EXPECT_EQ(Role(2).RoleID(), 10);
    EXPECT_EQ(shakes, 0);
    Seconds(0.3f);
    EXPECT_EQ(shakes, 1);
    Seconds(0.5f);
    EXPECT_FALSE(layer->IsShaking());
    EXPECT_NEAR(Role(2).PositionX(), 960.0f - 250.0f, 0.5f);
    EXPECT_EQ(Role(2).Status(), Status::Talking);
}

TEST_F(PlotLayerTest, ClicksWaitForTransitionsAndTheBoxToComeUp) {
    Play(R"([{"ID": 1, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1},
                                 {"Step": 2, "LeftRole1": "1:3", "ActiveRole": 1, "Clear": true}]}])",
         1);
    Frames(3);
    Tap({0, 0});  // portraits sliding in, box not up: nothing
    EXPECT_EQ(layer->StepNumber(), 1);
    EXPECT_TRUE(layer->Content()->TextShowing() || layer->IsTransitioning());
    Seconds(3.0f);
    EXPECT_EQ(Shown(), "Logs! Real, dry logs!");
    EXPECT_FALSE(layer->Content()->TextPrinting());
    Tap({0, 0});
    // Clear: the portrait slides out and back in, and the box comes up again.
    EXPECT_EQ(layer->StepNumber(), 2);
    EXPECT_TRUE(layer->IsTransitioning());
    EXPECT_TRUE(layer->Content()->TextShowing());
    Seconds(1.0f);
    EXPECT_EQ(Role(0).FaceID(), 3);
    EXPECT_NEAR(Role(0).PositionX(), -710.0f, 0.5f);
}

// 60 characters a second: a line of 90 takes 1.5 s.
TEST_F(PlotLayerTest, TheLineTypesAtSixtyCharactersASecond) {
    Play(R"([{"ID": 0, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1}]}])", 0);
    Seconds(0.55f);  // bars and box are up
    const std::string line = Shown();
    ASSERT_EQ(line, "Midnight. The heating gave up an hour ago.");
    const float seconds = static_cast<float>(line.size()) / 60.0f;
    Seconds(seconds * 0.5f);
    EXPECT_TRUE(layer->Content()->TextPrinting());
    EXPECT_NEAR(layer->Content()->VisibleCharacters(), static_cast<int>(line.size()) / 2, 3);
    Seconds(seconds * 0.5f + 0.05f);
    EXPECT_FALSE(layer->Content()->TextPrinting());
}

// In Arabic the line reads from the box's right edge and shows whole at once; the name tag and the arrow stay by
// the speaker's portrait, whichever side it stands on.
TEST_F(PlotLayerTest, InArabicTheLineReadsFromTheRightAndTheNameStaysByTheSpeaker) {
    VTLanguageManager* languages = VTLanguageManager::Instance();
    ASSERT_NE(languages, nullptr);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages->SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        Play(R"([{"ID": 0, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1},
                                     {"Step": 2, "RightRole1": "5:1", "ActiveRole": 5}]}])",
             0);
        Seconds(0.55f);
        PlotContentNode& box = *layer->Content();
        EXPECT_EQ(box.ContentText()->Text().Style().anchor, arabic ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
        EXPECT_EQ(box.TextPrinting(), !arabic);
        if (arabic) {
            EXPECT_EQ(box.VisibleCharacters(), -1);
            EXPECT_FALSE(Shown().empty());
        }
        EXPECT_FLOAT_EQ(box.NameTag()->AnchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(box.NameTag()->AnchoredPosition().x, 240.0f);
        // The skip button's arrows lead its word and point the way the line reads.
        Object& skip = *layer->GetObject().Find("TopMask/SkipButton");
        EXPECT_EQ(skip.Find("Icon")->WorldPosition().x < skip.Find("Label")->WorldPosition().x, arabic);
        EXPECT_EQ(skip.Find("Icon")->LocalScale().x < 0.0f, arabic);
        if (!arabic) {
            Tap({0, 0});  // completes the line
            Seconds(0.1f);
        }
        Tap({0, 0});  // a shown line: the next step
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(box.NameTag()->AnchorMin().x, 1.0f);
        EXPECT_FLOAT_EQ(box.NameTag()->AnchoredPosition().x, -240.0f);
        EXPECT_LT(box.Arrow()->ScaleX(), 0.0f);
        layer->GetObject().Destroy();
        Frames(1);
    }
    languages->SetGameLangauge(VTLanguageType::English);
}

TEST_F(PlotLayerTest, APlotWithoutStepOneEndsAtOnceAndIsSaved) {
    Play(R"([{"ID": 2, "Steps": [{"Step": 2, "LeftRole1": "1:1", "ActiveRole": 1}]}])", 2);
    EXPECT_EQ(plot->Status(), PlotStatus::Finished);
    Seconds(0.1f);
    EXPECT_EQ(finished, 0);
    Seconds(0.1f);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(finished, 1);
    Seconds(0.25f);
    EXPECT_FALSE(layer);
    EXPECT_EQ(SavedStatus(2), PlotStatus::Finished);
}

TEST_F(PlotLayerTest, CutsToBlackRunByThemselvesAndFadeOutOnce) {
    Play(R"([{"ID": 0, "Steps": [{"Step": 1}, {"Step": 2},
                                 {"Step": 3, "LeftRole1": "1:4", "ActiveRole": 1}]}])",
         0);
    EXPECT_FALSE(layer->BarsShown());
    EXPECT_TRUE(layer->IsBlackShown());
    EXPECT_EQ(layer->BlackLayerText()->TextString(), "Midnight. The heating gave up an hour ago.");
    Tap({0, 0});  // a cut to black ignores clicks
    EXPECT_EQ(layer->StepNumber(), 1);
    Seconds(0.35f + 0.5f + 0.2f + 1.5f + 0.05f);
    // The black stays up into the second line.
    EXPECT_EQ(layer->StepNumber(), 2);
    EXPECT_TRUE(layer->IsBlackShown());
    EXPECT_EQ(layer->BlackLayerText()->TextString(), "Why is there snow... inside my living room?");
    Seconds(1.5f + 0.5f + 0.1f);
    EXPECT_EQ(layer->StepNumber(), 3);
    EXPECT_FALSE(layer->IsBlackShown());
    EXPECT_TRUE(layer->BarsShown());
}

// A call on step 2 stays up through the event steps 3 and 4 and goes at step 5; it answers itself.
TEST_F(PlotLayerTest, ACallRingsAnswersItselfAndStaysForItsEventSteps) {
    Play(R"([{"ID": 0, "Steps": [
        {"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1},
        {"Step": 2, "LeftRole1": "1:1", "ActiveRole": 1, "Event": "1:1:1"},
        {"Step": 3, "LeftRole1": "1:3", "ActiveRole": 1, "Event": "1:1:1"},
        {"Step": 4, "LeftRole1": "1:3", "ActiveRole": 1, "Event": "2:3:4"},
        {"Step": 5, "LeftRole1": "1:1", "ActiveRole": 1}]}])",
         0);
    Seconds(3.0f);
    Tap({0, 0});
    ASSERT_EQ(layer->StepNumber(), 2);
    EXPECT_TRUE(layer->IsCallShowing());
    EXPECT_EQ(Role(0).Status(), Status::None);  // the talk makes way for the phone
    PlotCallNode& call = *layer->CallView();
    EXPECT_TRUE(call.Active());
    EXPECT_EQ(call.Title()->TextString(), "Grandma");
    EXPECT_EQ(call.CallInfo()->TextString(), "Incoming call…");
    Tap({0, 0});  // clicks wait for the answer
    EXPECT_EQ(layer->StepNumber(), 2);
    Seconds(0.35f + 0.25f + 0.3f + 0.1f);
    EXPECT_TRUE(call.IsAnswerPending());
    EXPECT_EQ(SoundEngine::Instance()->SoundEffectTimes().count(SoundEffect::PlotCallRing), 1u);  // it rang
    Seconds(2.0f);
    EXPECT_FALSE(layer->IsCallShowing());
    EXPECT_EQ(call.Title()->TextString(), "Connected");
    Seconds(3.0f);
    EXPECT_EQ(Role(0).Status(), Status::Talking);
    Tap({0, 0});
    Seconds(3.0f);
    Tap({0, 0});
    ASSERT_EQ(layer->StepNumber(), 4);
    EXPECT_TRUE(call.Active());
    Seconds(3.0f);
    Tap({0, 0});
    EXPECT_EQ(layer->StepNumber(), 5);
    Seconds(0.5f);
    EXPECT_FALSE(call.Active());
}

TEST_F(PlotLayerTest, AnItemComesUpThenTheTalkGoesOn) {
    Play(R"([{"ID": 2, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1},
                                 {"Step": 2, "LeftRole1": "1:3", "ActiveRole": 1, "Event": "3:1"},
                                 {"Step": 3, "LeftRole1": "1:3", "ActiveRole": 1}]}])",
         2);
    Seconds(3.0f);
    Tap({0, 0});
    ASSERT_TRUE(layer->IsItemShowing());
    ASSERT_NE(layer->ItemView(), nullptr);
    const Handle<PlotItemNode> item(layer->ItemView());
    EXPECT_EQ(item->GetObject().Find("ItemImage")->Get<VTRawImageWebp>()->WebpAssetKey(), "Webp/PlotItem/1.bytes");
    Seconds(0.85f);
    EXPECT_FALSE(layer->IsItemShowing());
    Seconds(3.0f);
    EXPECT_EQ(Shown(), "Found Grandma's old quilt. Take half.");
    Tap({0, 0});
    Seconds(0.5f);
    EXPECT_FALSE(item);  // gone with its dismissal
}

// Mended: an event step without portraits waits for a click and advances on it, instead of never.
TEST_F(PlotLayerTest, AnEventStepWithoutPortraitsAdvancesOnAClick) {
    Play(R"([{"ID": 1, "Steps": [{"Step": 1, "Event": "2:4:3"},
                                 {"Step": 2, "LeftRole1": "1:1", "ActiveRole": 1}]}])",
         1);
    Seconds(6.0f);
    ASSERT_FALSE(layer->IsCallShowing());
    EXPECT_EQ(layer->StepNumber(), 1);
    Tap({0, 0});
    EXPECT_EQ(layer->StepNumber(), 2);
}

TEST_F(PlotLayerTest, SkipMarksSavesAndGoesAtOnceAndNeverAfterTheEnd) {
    Play(R"([{"ID": 0, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1}]},
             {"ID": 1, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1}]}])",
         0);
    Seconds(1.0f);
    layer->SkipAction();
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(plot->Status(), PlotStatus::Skipped);
    Frames(1);
    EXPECT_FALSE(layer);
    EXPECT_EQ(SavedStatus(0), PlotStatus::Skipped);

    // A plot that already ended: skip changes nothing and the ending runs alone.
    room = BrokenRoom(1);
    Start(1);
    layer->PlotDidFinished();
    layer->SkipAction();
    EXPECT_EQ(plot->Status(), PlotStatus::Finished);
    Seconds(1.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(recovered, 2);
}

// The new player's first story: the opening plot of broken room 1 as shipped, clicked through to the end.
TEST_F(PlotLayerTest, TheOpeningPlotOfTheFirstBrokenRoomPlaysToTheEnd) {
    room = BrokenRoom(1);
    ASSERT_TRUE(room->Unlock());
    Start(0);
    for (int i = 0; i < 40 && layer; ++i) {
        Seconds(1.0f);
        Tap({0, 200});
    }
    EXPECT_FALSE(layer);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SavedStatus(0), PlotStatus::Finished);
}

}  // namespace
}  // namespace lb::test
