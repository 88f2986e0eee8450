// The profile popups: the choices offered and their locks and dots, a locked item previewed but never
// confirmed, a confirmed choice stored once and kept, and the name field's filter.

#include <gtest/gtest.h>

#include "data/DataConstant.h"
#include "data/user/ProfileData.h"
#include "engine/ui/TextInput.h"
#include "framework/core/VTEventCenter.h"
#include "lobby/LobbyFixture.h"
#include "lobby/SettingsAlerts.h"
#include "lobby/profile/EditProfileAlert.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {
namespace {

// Apart from the template check, the tests open a popup in the fixture's lobby world, call the
// actions behind its buttons directly, then compare the widgets with the user's profile record.
// The record and the screens are joined only by the event poster set up here: a change in the data
// is posted by name through VTEventCenter, where a popup or a test's own listener picks it up.
// Popups read the profile as they are built, so a test that needs a special starting state writes
// it before creating one.
class ProfilePopups : public test::LobbyFixture {
  protected:
    // The edit popup's atlas goes in ahead of any Create, as the tests read sprite names off its
    // images. The poster drops the optional number, so a listener learns which event happened and
    // nothing more.
    void SetUp() override {
        LobbyFixture::SetUp();
        assets.Atlases().Load(EditProfileAlert::kAtlas);
        // As the application does: the records' changes reach the screens as named events.
        DataManager::Instance()->SetEventPoster(
            [](std::string_view name, std::optional<int>) { VTEventCenter::Post(name); });
    }
    // Returns null when the popup cannot be created, so callers assert on the result before using
    // it. It shows without an animation and lets two frames pass, so no test has to wait for an
    // entrance.
    EditProfileAlert* Open() {
        EditProfileAlert* alert = EditProfileAlert::Create(w.world);
        if (alert) {
            alert->ShowInNode(&w.world.CreateObject("Popups"), AlertAnimation::None);
            Frames(2);
        }
        return alert;
    }
    // Asks for the record on each call instead of keeping a reference, and dereferences it
    // unchecked, so a user with a profile must exist.
    ProfileData& Profile() { return *User().ProfileData(); }
    // A missing image or sprite gives an empty name, which turns a broken preview into a readable
    // mismatch rather than a crash.
    std::string SpriteOf(VTImage* image) { return image && image->Sprite() ? image->Sprite()->name : ""; }
};

TEST_F(ProfilePopups, TemplatesBuildCleanly) {
    for (const char* address : {EditProfileAlert::kAddress, ChangeNameAlert::kAddress, EditProfileAlert::kAvatarButton,
                                EditProfileAlert::kFrameButton, DynamicFrameNode::kHalloweenAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

TEST_F(ProfilePopups, ANewPlayerSeesEveryChoiceWithTheSpecialOnesLocked) {
    EditProfileAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->SupportAvatar().size(), 16u);
    ASSERT_EQ(alert->SupportFrame().size(), 9u);
    EXPECT_EQ(alert->PanelTag(), EditProfileAlert::EditProfilePanelTag::Avatar);
    EXPECT_TRUE(alert->AvatarButton(AvatarID::Role_3)->IsOn());
    EXPECT_TRUE(alert->FrameButton(FrameID::Yellow)->IsOn());
    // The expected lock follows from the id's number alone: for a new player an id above 1000 is
    // locked and one of 1000 or less is open. The number is printed on failure to tell which
    // choice broke the rule.
    for (AvatarID a : alert->SupportAvatar()) {
        EXPECT_EQ(alert->AvatarButton(a)->IsLocked(), static_cast<int>(a) > 1000) << static_cast<int>(a);
    }
    for (FrameID f : alert->SupportFrame()) {
        EXPECT_EQ(alert->FrameButton(f)->IsLocked(), static_cast<int>(f) > 1000) << static_cast<int>(f);
    }
    EXPECT_EQ(SpriteOf(alert->Preview()->AvatarImage()), "Profile-Avatar-3");
    EXPECT_EQ(SpriteOf(alert->Preview()->FrameImage()), "Profile-Frame-5");
    // No animated frame has been chosen yet, so its node does not exist; it appears once such a
    // frame is previewed.
    EXPECT_EQ(alert->Preview()->DynamicFrame(), nullptr);
    EXPECT_TRUE(alert->IsConfirmEnabled());
}

TEST_F(ProfilePopups, ALockedFramePreviewsAnimatedAndOnlyUnlockedChoicesConfirmAndStay) {
    int posted = 0;
    VTEventCenter::Instance()->AddListener(DataConstant::CustomEvent_UpdatedProfile,
                                           &w.world.CreateObject("Ear").Add<VTNode>(), [&posted] { ++posted; });
    EditProfileAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    alert->FrameButtonAction();
    // Choosing a locked frame still moves the popup's own selection and preview; the stored
    // profile stays at Yellow.
    alert->FrameButton(FrameID::Halloween)->Switch(true);
    EXPECT_EQ(alert->CurrentFrameID(), FrameID::Halloween);
    ASSERT_NE(alert->Preview()->DynamicFrame(), nullptr);
    EXPECT_TRUE(alert->Preview()->DynamicFrame()->GetObject().ActiveSelf());
    EXPECT_FALSE(alert->Preview()->FrameImage()->GetObject().ActiveSelf());
    EXPECT_EQ(alert->LockedTip()->Key(), "HalloweenSale.frame");
    EXPECT_TRUE(alert->LockedTip()->IsShowing());
    EXPECT_FALSE(alert->IsConfirmEnabled());
    // Called directly, past the disabled button, to prove that the action itself refuses a locked
    // choice.
    alert->ConfirmAction();
    EXPECT_EQ(Profile().FrameID, FrameID::Yellow);
    Seconds(1.3f);
    EXPECT_FALSE(alert->LockedTip()->IsShowing());
    // Back to a still frame: the animated one hides and the still image shows the frame.
    alert->FrameButton(FrameID::Blue)->Switch(true);
    // The animated node is kept and only switched off, so the pointer is still there to ask.
    EXPECT_FALSE(alert->Preview()->DynamicFrame()->GetObject().ActiveSelf());
    EXPECT_EQ(SpriteOf(alert->Preview()->FrameImage()), "Profile-Frame-1");
    // The frame chosen on the other tab stays pending while an avatar is picked, so one confirm
    // stores both.
    alert->AvatarButtonAction();
    alert->AvatarButton(AvatarID::Role_5)->Switch(true);
    ASSERT_TRUE(alert->IsConfirmEnabled());
    // Counting restarts here so that the 1 expected below belongs to this confirm alone, though it
    // changes two fields.
    posted = 0;
    alert->ConfirmAction();
    Frames(2);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(Profile().AvatarID, AvatarID::Role_5);
    EXPECT_EQ(Profile().FrameID, FrameID::Blue);
    // The record is fetched afresh after the restart, so both values must have survived it.
    Restart();
    EXPECT_EQ(User().ProfileData()->AvatarID, AvatarID::Role_5);
    EXPECT_EQ(User().ProfileData()->FrameID, FrameID::Blue);
}

TEST_F(ProfilePopups, ANewlyWonFrameCarriesItsDotUntilLookedAt) {
    // Won before the popup is built: the lock is gone, and the dot shows on the frame's button and
    // on its tab but not on the avatar tab.
    Profile().UnlockFrame(FrameID::Sticker1);
    EditProfileAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->FrameTab()->IsReminderShown());
    EXPECT_FALSE(alert->AvatarTab()->IsReminderShown());
    EXPECT_TRUE(alert->FrameButton(FrameID::Sticker1)->IsReminderShown());
    EXPECT_FALSE(alert->FrameButton(FrameID::Sticker1)->IsLocked());
    alert->FrameButtonAction();
    // Emptying the stored files first means the user data file found below can only have been
    // written by the selection, with no confirm made.
    Files().Contents().clear();
    alert->FrameButton(FrameID::Sticker1)->Switch(true);
    EXPECT_FALSE(alert->FrameButton(FrameID::Sticker1)->IsReminderShown());
    EXPECT_FALSE(alert->FrameTab()->IsReminderShown());
    EXPECT_FALSE(Profile().ShowProfileRemind());
    EXPECT_TRUE(Files().Contents().count(FileConfigNew::UserDataFile()));  // saved at once
}

TEST_F(ProfilePopups, TheNameFieldKeepsOnlyWhatCanBeShown) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Two literals are split because a hex escape swallows every hex digit after it: "\x80B" would
    // be read as one escape, and so would the C of "Cut" after "\x82". "\xA9lodie" needs no split,
    // as l is not a hex digit.
    const Case cases[] = {
        {"Mia Rose", "Mia Rose"},
        {"Mia\xF0\x9F\x98\x80", "Mia"},  // an emoji
        {"A\xEE\x80\x80"
         "B",
         "AB"},  // private use
        {"\xE2\x9C\x82"
         "Cut",
         "Cut"},                             // a dingbat
        {"Ok\xFF", "Ok"},                    // not UTF-8
        {"\xC3\xA9lodie", "\xC3\xA9lodie"},  // accents stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeNameAlert::FilterName(c.typed), c.kept) << c.typed;
    }
    Profile().Name = "Mia";
    ChangeNameAlert* alert = ChangeNameAlert::Create(w.world);
    ASSERT_NE(alert, nullptr);
    alert->ShowInNode(&w.world.CreateObject("Popups"), AlertAnimation::None);
    Frames(2);
    ASSERT_NE(alert->NamePanel(), nullptr);
    EXPECT_EQ(alert->NamePanel()->Text(), "Mia");
    EXPECT_TRUE(alert->IsOkEnabled());
    // The change event is raised by hand with the new text, as typing would do. The popup then
    // filters its own field: an emoji alone leaves nothing, and an empty name turns Ok off.
    alert->NamePanel()->SetText("\xF0\x9F\x98\x80");
    alert->NamePanel()->OnChanged.Raise(alert->NamePanel()->Text());
    EXPECT_EQ(alert->NamePanel()->Text(), "");
    EXPECT_FALSE(alert->IsOkEnabled());
    alert->NamePanel()->SetText("Leo <b>");
    alert->NamePanel()->OnChanged.Raise(alert->NamePanel()->Text());
    alert->OkAction();
    EXPECT_EQ(Profile().Name, "Leo <b>");  // stored as typed; drawn as plain text
}

TEST_F(ProfilePopups, TheSettingsPopupShowsTheProfileAndOpensItsEditing) {
    Profile().ChangeProfile(AvatarID::Role_7, FrameID::Green);
    test::TestLobby& scene = Enter();
    Seconds(0.5f);
    scene.OnClickMainButton(MainLayer::ButtonTag::Settings);
    MainSettingsAlert* settings = nullptr;
    // Keeps the first settings popup found among the container's children; later ones do not
    // replace it.
    for (std::size_t i = 0; i < scene.GameAlertContainer()->GetObject().ChildCount(); ++i) {
        settings = settings ? settings : scene.GameAlertContainer()->GetObject().Child(i).Get<MainSettingsAlert>();
    }
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->Profile(), nullptr);
    EXPECT_EQ(SpriteOf(settings->Profile()->AvatarImage()), "Profile-Avatar-7");
    EXPECT_EQ(SpriteOf(settings->Profile()->FrameImage()), "Profile-Frame-2");
    Seconds(0.6f);
    settings->AvatarAction();
    Frames(2);
    std::vector<EditProfileAlert*> edits;
    // Searches the whole world rather than one container, so the count of 1 also shows that the
    // tap opened no second copy.
    w.world.FindComponents<EditProfileAlert>(edits);
    ASSERT_EQ(edits.size(), 1u);
    Seconds(0.6f);
    edits[0]->AvatarButton(AvatarID::Role_1)->Switch(true);
    edits[0]->ConfirmAction();
    Frames(2);
    EXPECT_EQ(SpriteOf(settings->Profile()->AvatarImage()), "Profile-Avatar-1");  // redrawn on the event
}

}  // namespace
}  // namespace lb
