/*
 * Drives popups through show, push, dismissal and recycling in a test world, and checks their
 * state, size, sounds and events. A popup is built at the top of the world, shown in the node that
 * Layer returns and then advanced with Frames, so most checks read its state after a chosen number
 * of frames. The events of popups built by MakeAlert go as "name:event" into one shared log, which
 * gives their order across popups. Popups expected to be destroyed are held through a Handle,
 * which tests false once they are gone.
 */
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/ui/Label.h"
#include "framework/ui/AlertPieces.h"
#include "framework_ui/UiFixture.h"
#include "support/BlockShaper.h"

namespace lb {
namespace {

// Counts the calls the base class makes to its two hooks. They are not one per listener: several
// listeners share one registration, and only the loss of the last one ends it.
class CountingStore final : public AlertStoreObserver {
  public:
    int registers = 0;
    int unregisters = 0;

  protected:
    void Register() override { ++registers; }
    void Unregister() override { ++unregisters; }
};

// The store is the observer instance for the length of each test. The destructor clears the
// instance first, because the store is a member and would otherwise leave a dangling pointer
// behind.
class AlertTest : public test::UiFixture {
  protected:
    AlertTest() { AlertStoreObserver::SetInstance(&store); }
    ~AlertTest() override { AlertStoreObserver::SetInstance(nullptr); }

    // The shape every popup template has: a full-screen shadow and an 800x600 container.
    VTAlertBase& MakeAlert(const char* name, bool stretchedRoot = false) {
        // The shadow and the container are in place before Init runs. A stretched root differs
        // only in its anchors, which matters to the test of the popup's size.
        Object& root = w.world.CreateObject(name);
        if (stretchedRoot) {
            root.Stretch();  // as the shared popup template has it
        }
        Object& shadow = root.AddChild(VTAlertBase::kShadowLayer);
        shadow.Add<VTImage>();
        shadow.Stretch();
        test::UiFixture::Box(root, VTAlertBase::kContainer, {800, 600});
        auto& alert = root.Add<VTAlertBase>();
        alert.Init();
        // The four events share one type, so one handler serves them all and the tag is picked by
        // comparing addresses.
        for (auto* e :
             {&alert.OnAlertWillShow, &alert.OnAlertDidShow, &alert.OnAlertWillDismiss, &alert.OnAlertDidDismiss}) {
            const char* tag = e == &alert.OnAlertWillShow      ? "willShow"
                              : e == &alert.OnAlertDidShow     ? "didShow"
                              : e == &alert.OnAlertWillDismiss ? "willDismiss"
                                                               : "didDismiss";
            // The handler keeps the name as a bare pointer, so callers must pass text that
            // outlives the popup, such as a string literal.
            e->Add(&ui, [this, name, tag](VTAlertBase*) { log.push_back(std::string(name) + ":" + tag); });
        }
        return alert;
    }
    VTNode* Layer() { return ui.Get<VTNode>(); }
    float ContainerScale(VTAlertBase& a) { return a.Container()->GetObject().LocalScale().x; }

    CountingStore store;
    std::vector<std::string> log;
};

TEST_F(AlertTest, ShowsOnRealTimeThenATapOutsideCloses) {
    // With game time stopped, the show and the dismissal can only finish if they run on real time.
    w.world.SetTimeScale(0.0f);
    Handle<VTAlertBase> alert(&MakeAlert("A"));
    alert->ShowInNode(Layer());
    EXPECT_EQ(sound.plays[SoundEffect::AlertShow], 1);
    // The container starts at half its resting scale of 1 as soon as the call returns, and by then
    // willShow has been raised too.
    EXPECT_FLOAT_EQ(ContainerScale(*alert), 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"A:willShow"});

    Frames(6);
    Back();  // during the show: dropped
    Tap({900, 500});
    Frames(20);
    EXPECT_TRUE(alert->IsDidShow());
    EXPECT_FLOAT_EQ(ContainerScale(*alert), 1.0f);
    EXPECT_FLOAT_EQ(alert->ShadowLayer()->Opacity(), 0.7f);
    EXPECT_FLOAT_EQ(alert->Container()->GetObject().Get<OpacityGroup>()->Alpha(), 1.0f);

    Tap({0, 0});  // inside
    EXPECT_TRUE(alert->IsDidShow());
    // Both ends of this drag lie outside the container, which reaches 400 to each side, so only
    // the 20 units of movement keep the popup open.
    Down({900, 500});
    Move({900, 520});
    Up({900, 520});  // dragged: no tap outside
    EXPECT_TRUE(alert->IsDidShow());

    Tap({900, 500});
    EXPECT_TRUE(alert->IsDismissing());
    Frames(16);  // 0.25 s and the breath after it
    EXPECT_EQ(log, (std::vector<std::string>{"A:willShow", "A:didShow", "A:willDismiss", "A:didDismiss"}));
    // The object outlives its didDismiss event and is gone a frame later, so handlers of that
    // event still get a live popup.
    Frames(1);
    EXPECT_FALSE(alert);
}

TEST_F(AlertTest, ATapOutsideMayMoveFivePixelsButNoMore) {
    struct Case {
        glm::vec2 moved;
        bool closes;
    };
    // The limit is on the straight distance, not on each axis: {3, 4} is exactly 5 long and
    // closes, while {4, 4} is about 5.66 long and does not, though neither of its parts passes 5.
    for (const Case c :
         {Case{{5, 0}, true}, Case{{0, -5}, true}, Case{{3, 4}, true}, Case{{6, 0}, false}, Case{{4, 4}, false}}) {
        Handle<VTAlertBase> alert(&MakeAlert("A"));
        alert->ShowInNode(Layer());
        Frames(30);
        ASSERT_TRUE(alert->IsDidShow());
        // On the 1920x1080 screen the centred container covers x from 560 to 1360, so 1700 is well
        // to its right.
        const glm::vec2 press{1700, 100};  // screen pixels, outside the container
        w.world.GetInput().PointerDown(0, press);
        Frames(1);
        w.world.GetInput().PointerMove(0, press + c.moved);
        Frames(1);
        w.world.GetInput().PointerUp(0, press + c.moved);
        Frames(2);
        EXPECT_EQ(alert->IsDismissing(), c.closes) << c.moved.x << "," << c.moved.y;
        // Ends the popup in the cases that left it open. The frames after it let the popup go
        // before the next case builds its own.
        alert->Dismiss();
        Frames(30);
    }
}

// No frame runs between a call and its check, so both the show and the dismissal must complete
// before they return. The show without animation also plays no sound.
TEST_F(AlertTest, WithoutAnimationTheShowEndsInsideTheCall) {
    VTAlertBase& alert = MakeAlert("A");
    alert.ShowInNode(Layer(), AlertAnimation::None);
    EXPECT_TRUE(alert.IsDidShow());
    EXPECT_EQ(sound.plays[SoundEffect::AlertShow], 0);
    // With this option off the back key leaves a fully shown popup open, so the later dismissal is
    // due to the explicit call alone.
    alert.AlertOptions().KeyBackCloseAlert = false;
    Back();
    EXPECT_TRUE(alert.IsDidShow());
    alert.Dismiss(AlertAnimation::None);
    EXPECT_EQ(log.back(), "A:didDismiss");
}

// A popup whose Init builds a row: Create runs it once, and showing (again after a push) never repeats it.
class RowAlert final : public VTAlertBase {
  public:
    // The base goes first, since the row is added to the container it sets up. Each further run
    // would add another row, so a repeat shows in the child count as well as in the counter.
    void Init() override {
        VTAlertBase::Init();
        Container()->GetObject().AddChild("Row");
        ++inits;
    }
    int inits = 0;
};

TEST_F(AlertTest, ShowingDoesNotRunTheSubclassInitAgain) {
    Object& root = w.world.CreateObject("Rows");
    root.AddChild(VTAlertBase::kShadowLayer).Add<VTImage>();
    test::UiFixture::Box(root, VTAlertBase::kContainer, {800, 600});
    auto& rows = root.Add<RowAlert>();
    rows.Init();
    VTAlertBase& other = MakeAlert("B");
    rows.ShowInNode(Layer(), AlertAnimation::None);
    // The push hides the first popup and the dismissal of the second shows it again, so the first
    // is shown twice in all after its single Init.
    rows.PushAlert(&other);
    Frames(40);
    other.Dismiss(AlertAnimation::None);
    Frames(40);
    EXPECT_TRUE(rows.IsDidShow());
    EXPECT_EQ(rows.inits, 1);
    EXPECT_EQ(rows.Container()->GetObject().ChildCount(), 1u);

    // Shown without Init, a popup still gets the base's set-up (its container and shade).
    Object& bare = w.world.CreateObject("Bare");
    // This root has a shadow but no container child, and its Init is not called, yet Container()
    // must be set after the show.
    bare.AddChild(VTAlertBase::kShadowLayer).Add<VTImage>();
    auto& plain = bare.Add<VTAlertBase>();
    plain.ShowInNode(Layer(), AlertAnimation::None);
    EXPECT_TRUE(plain.IsDidShow());
    EXPECT_NE(plain.Container(), nullptr);
}

TEST_F(AlertTest, PushAndComeBackKeepsTheShadowAndRaisesNoEventsForTheFirst) {
    VTAlertBase& a = MakeAlert("A");
    a.ShowInNode(Layer());
    Frames(30);
    Handle<VTAlertBase> b(&MakeAlert("B"));
    a.PushAlert(b.Get());
    // The shade is read on every frame of the change-over, so a dip or a flash between the two
    // popups fails at the frame where it happens. The second popup's shade counts only from the
    // moment it is active.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(a.ShadowLayer()->Opacity(), 0.7f);
        if (b->GetObject().ActiveInHierarchy()) {
            ASSERT_FLOAT_EQ(b->ShadowLayer()->Opacity(), 0.7f);
        }
    }
    EXPECT_FALSE(a.GetObject().ActiveSelf());
    EXPECT_TRUE(b->IsDidShow());
    EXPECT_EQ(b->ParentAlert(), &a);

    Back();  // only the top popup closes
    EXPECT_TRUE(b->IsDismissing());
    EXPECT_FALSE(a.IsDismissing());
    Frames(60);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a.IsDidShow());
    EXPECT_FALSE(a.IsPushBack());
    EXPECT_FLOAT_EQ(a.ShadowLayer()->Opacity(), 0.7f);
    // The first popup was hidden and brought back in the meantime, yet it adds nothing after its
    // didShow: only a popup's own show and dismissal are logged.
    EXPECT_EQ(log, (std::vector<std::string>{"A:willShow", "A:didShow", "B:willShow", "B:didShow", "B:willDismiss",
                                             "B:didDismiss"}));
    // The first popup is on top again, so this time the key reaches it.
    Back();
    Frames(30);
    EXPECT_EQ(log.back(), "A:didDismiss");
}

TEST_F(AlertTest, APushedPopupTakesNoInputBeforeItsShow) {
    // Built at the top of the world as templates are, the next popup must not be closed while the first one
    // still makes way: the first would never come back, and the scene would wait on a hidden popup.
    VTAlertBase& a = MakeAlert("A");
    a.ShowInNode(Layer());
    Frames(30);
    Handle<VTAlertBase> b(&MakeAlert("B"));
    a.PushAlert(b.Get());
    // The push at once moves the next popup beside the first, under the same parent, and keeps it
    // inactive until its turn.
    EXPECT_FALSE(b->GetObject().ActiveInHierarchy());
    EXPECT_EQ(b->GetObject().Parent(), a.GetObject().Parent());
    // Tries the three ways of closing a popup, over and over, while the change-over is under way.
    // None may have an effect, then or later.
    for (int i = 0; i < 4; ++i) {
        Tap({900, 500});  // outside both containers: it would close a shown popup
        b->CloseButtonAction();
        Back();
    }
    Frames(60);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->IsDidShow());
    EXPECT_TRUE(b->GetObject().ActiveInHierarchy());

    Tap({900, 500});
    Frames(60);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a.IsDidShow());
    EXPECT_TRUE(a.GetObject().ActiveInHierarchy());
}

TEST_F(AlertTest, AParentLinkEndsWithTheDismissal) {
    // A pooled popup that was once pushed must not bring back a parent of its earlier life.
    struct KeepAll final : AlertRecycler {
        // Returning true keeps the popup instead of having it destroyed, so the test can hold
        // plain references and show the same object again.
        bool Recycle(VTAlertBase& alert) override {
            alert.OnRecycle();
            alert.SetActive(false);
            return true;
        }
    } pool;
    // The pool is a local, so it must be taken out again before the test returns. The checks here
    // are all EXPECTs, which do not leave early, so the last line is reached.
    AlertRecycler::SetInstance(&pool);
    VTAlertBase& a = MakeAlert("A");
    VTAlertBase& b = MakeAlert("B");
    a.ShowInNode(Layer());
    Frames(30);
    a.PushAlert(&b);
    Frames(40);
    b.Dismiss();
    Frames(60);
    EXPECT_EQ(b.ParentAlert(), nullptr);
    EXPECT_TRUE(a.IsDidShow());
    a.Dismiss();
    Frames(30);
    // The second life of b: it is shown directly, with no push. Had the old link survived, its
    // dismissal would make a active again.
    b.ShowInNode(Layer());
    Frames(30);
    b.Dismiss();
    Frames(30);
    EXPECT_FALSE(a.GetObject().ActiveSelf());
    AlertRecycler::SetInstance(nullptr);
}

TEST_F(AlertTest, TabletScreensRestTheContainerSmaller) {
    // Set before the show, which takes the container's resting scale from the screen: 0.8 at
    // 1440x1080 against 1 at 1920x1080. The popup itself still spans the full width.
    w.world.Screen().SetScreenSize({1440, 1080});
    VTAlertBase& alert = MakeAlert("A");
    alert.ShowInNode(Layer());
    Frames(30);
    EXPECT_FLOAT_EQ(ContainerScale(alert), 0.8f);
    EXPECT_FLOAT_EQ(alert.GetObject().Size().x, 1440.0f);
}

// The show grows the container from half its resting scale and the dismissal shrinks it: its texts are laid
// out once, sharp at the size they rest at, not again at the sizes in between.
TEST_F(AlertTest, TextsAreLaidOutOnceForTheirRestingSizeThroughShowAndDismissal) {
    struct Case {
        glm::vec2 screen;
        float restPixels;
    };
    for (const Case& c : {Case{{1920, 1080}, 1.0f}, Case{{1440, 1080}, 0.8f}}) {
        test::BlockShaper shaper;
        TextShaper::Install(&shaper);
        w.world.Screen().SetScreenSize(c.screen);
        VTAlertBase& alert = MakeAlert("A");
        Object& title = alert.Container()->GetObject().AddChild("Title");
        title.EnsureRect();
        title.SetSizeDelta({400, 80});
        title.Add<Label>().SetText("Settings");
        Handle<VTAlertBase> held(&alert);
        alert.ShowInNode(Layer());
        DrawList list;
        // A label is laid out when it is drawn, so drawing after every frame gives each passing
        // scale a chance to cause a new layout.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            w.world.Draw(list);
        }
        EXPECT_TRUE(alert.IsDidShow());
        alert.Dismiss();
        // Ten frames are about 0.17 s of the 0.25 s dismissal, so these draws fall while the
        // container is still shrinking.
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            w.world.Draw(list);
        }
        EXPECT_TRUE(alert.IsDismissing()) << "still shrinking";
        EXPECT_EQ(shaper.shapes, 1) << c.screen.x;
        EXPECT_FLOAT_EQ(shaper.lastPixels, c.restPixels);
        // Lets the popup and its label go before the shaper, a local of this turn, is uninstalled.
        Frames(30);
        EXPECT_FALSE(held) << "dismissed";
        TextShaper::Install(nullptr);
    }
}

// A stretched root already fills its parent, so the screen's size must not be added on top of
// that. Plain or stretched, the popup and its shadow come to exactly 1920x1080.
TEST_F(AlertTest, CoversTheScreenOnceWhateverTheTemplatesAnchors) {
    for (bool stretched : {false, true}) {
        VTAlertBase& alert = MakeAlert(stretched ? "Stretched" : "Plain", stretched);
        alert.ShowInNode(Layer());
        Frames(30);
        EXPECT_EQ(alert.GetObject().Size(), glm::vec2(1920, 1080)) << stretched;
        EXPECT_EQ(alert.ShadowLayer()->GetObject().Size(), glm::vec2(1920, 1080)) << stretched;
        EXPECT_EQ(alert.GetObject().AnchoredPosition(), glm::vec2(0)) << stretched;
    }
}

TEST_F(AlertTest, StoreObserverStaysWhileAnySellingPopupListens) {
    VTAlertBase& a = MakeAlert("A");
    Handle<VTAlertBase> b(&MakeAlert("B"));
    // The repeated call for a counts once, so two popups give two listeners and one registration,
    // and a single removal is enough to take a out.
    a.AddIAPListener();
    a.AddIAPListener();
    b->AddIAPListener();
    EXPECT_EQ(store.registers, 1);
    EXPECT_EQ(store.ListenerCount(), 2u);
    a.RemoveIAPListener();
    EXPECT_EQ(store.unregisters, 0);
    // b never removes itself here: its destruction has to do so, and as the last listener it ends
    // the registration.
    b->GetObject().Destroy();  // a scene load takes it
    Frames(1);
    EXPECT_EQ(store.unregisters, 1);
    EXPECT_EQ(store.ListenerCount(), 0u);
}

TEST_F(AlertTest, ReconfirmAndTitleColours) {
    Object& root = w.world.CreateObject("Confirm");
    auto& confirm = root.Add<ReconfirmAlert>();
    // The latest answer wins: declining after confirming takes the confirmation back.
    confirm.OnConfirmed();
    EXPECT_TRUE(confirm.IsConfirmed());
    confirm.OnDeclined();
    EXPECT_FALSE(confirm.IsConfirmed());

    auto& button = ui.AddChild("Buy").Add<AlertButton>();
    button.SetButtonTitle("Buy");
    EXPECT_EQ(button.ButtonTitleText().GetObject().Name(), "title");
    // The enabled state picks the colour of the title's edge: the outline is checked when disabled
    // and the shadow when enabled.
    button.SetEnabled(false);
    EXPECT_EQ(button.ButtonTitleText().Outline().color, AlertButton::kDisabledTitleEdge);
    button.SetEnabled(true);
    EXPECT_EQ(button.ButtonTitleText().Shadow().color, AlertButton::kEnabledTitleEdge);
}

}  // namespace
}  // namespace lb
