/*
 * Ends popups and buttons from inside their own callbacks and checks that nothing runs on them
 * afterwards. The first three tests walk fixed tables: popup events, clicks from a tap, and clicks
 * from code on an object already marked for destruction. The last one mixes such actions at random
 * over many frames. The tests watch objects through Handle, which turns empty once its object is
 * gone, and a small pool installed as the global AlertRecycler shows which popups were offered for
 * reuse.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/template/Operation.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

// Keeps up to a few ended popups, hidden, the way the popup pools do; counts what it was offered.
class KeepingPool final : public AlertRecycler {
  public:
    // Returning true means the pool keeps the popup, hidden; false means it is full and the popup
    // stays with the caller. Refused popups count in offered too.
    bool Recycle(VTAlertBase& alert) override {
        ++offered;
        if (kept.size() >= kCapacity) {
            return false;
        }
        alert.GetObject().SetActive(false);
        kept.emplace_back(&alert);
        return true;
    }
    // Hands out the most recently kept popup that is still live, dropping dead handles on the way,
    // since a kept popup can be destroyed while it waits. The popup comes back still inactive;
    // null means none was left.
    VTAlertBase* Take() {
        while (!kept.empty()) {
            Handle<VTAlertBase> h = kept.back();
            kept.pop_back();
            if (h.IsLive()) {
                return h.Get();
            }
        }
        return nullptr;
    }

    // Dead handles also fill these places until Take drops them.
    static constexpr std::size_t kCapacity = 3;
    int offered = 0;
    std::vector<Handle<VTAlertBase>> kept;
};

enum class Kill { Now, EndOfFrame };

// Now removes the object inside the call, so the caller may not touch it afterwards. EndOfFrame
// only marks it, and it can still be reached until the frame ends.
void End(Object& object, Kill how) {
    if (how == Kill::Now) {
        object.DestroyNow();
    } else {
        object.Destroy();
    }
}

class CallbackLifetimeTest : public test::UiFixture {
  protected:
    CallbackLifetimeTest() { AlertRecycler::SetInstance(&pool); }
    // The pool is a member and dies before the base fixture does, so the global pointer must be
    // cleared first.
    ~CallbackLifetimeTest() override { AlertRecycler::SetInstance(nullptr); }

    // A popup of the templates' shape (shadow, 800x600 container) with a close button in its middle.
    VTAlertBase& MakeAlert(Object* parent = nullptr) {
        Object& root = w.world.CreateObject("Alert", parent);
        Object& shadow = root.AddChild(VTAlertBase::kShadowLayer);
        shadow.Add<VTImage>();
        shadow.Stretch();
        Object& container = test::UiFixture::Box(root, VTAlertBase::kContainer, {800, 600});
        auto& alert = root.Add<VTAlertBase>();
        alert.Init();
        VTButton& close = VTButton::Create("Close", &container);
        close.SetNormalImage(test::TestSprite({200, 140}));
        // The operation keeps a handle instead of a reference, so running it after the popup is
        // gone does nothing.
        Handle<VTAlertBase> owner(&alert);
        close.SetOperation(Operation("CloseButtonAction", [owner] {
            if (owner) {
                owner->CloseButtonAction();
            }
        }));
        return alert;
    }
    // Null once the close button has been destroyed on its own, which the toggle rows and the
    // random test do.
    static VTButton* CloseButton(VTAlertBase& alert) {
        Object* close = alert.Container()->GetObject().Find("Close");
        return close ? close->Get<VTButton>() : nullptr;
    }
    VTNode* Layer() { return ui.Get<VTNode>(); }

    KeepingPool pool;
};

using AlertEvent = Event<VTAlertBase*> VTAlertBase::*;

// A listener of any of the popup's own events may end it, at once or at the end of the frame: the popup then
// goes no further (no later event, no pool), and nothing touches it after.
TEST_F(CallbackLifetimeTest, APopupEndedByAListenerOfItsOwnEventsGoesNoFurther) {
    // In the willDismiss row, for example, showing raises willShow and didShow, then Dismiss
    // raises willDismiss. Its listener ends the popup, so didDismiss is not heard and the pool is
    // offered nothing.
    struct Row {
        const char* event;
        AlertEvent which;
        std::vector<std::string> heard;  // the events raised, the ending one last
    };
    const std::vector<Row> rows = {
        {"willShow", &VTAlertBase::OnAlertWillShow, {"willShow"}},
        {"didShow", &VTAlertBase::OnAlertDidShow, {"willShow", "didShow"}},
        {"willDismiss", &VTAlertBase::OnAlertWillDismiss, {"willShow", "didShow", "willDismiss"}},
        {"didDismiss", &VTAlertBase::OnAlertDidDismiss, {"willShow", "didShow", "willDismiss", "didDismiss"}},
    };
    for (const Row& row : rows) {
        for (Kill how : {Kill::Now, Kill::EndOfFrame}) {
            SCOPED_TRACE(std::string(row.event) + (how == Kill::Now ? " now" : " at the end of the frame"));
            // The pool is shared by the rows, so its count starts again for each.
            pool.offered = 0;
            VTAlertBase& made = MakeAlert();
            Handle<VTAlertBase> alert(&made);
            std::vector<std::string> heard;
            const std::pair<const char*, AlertEvent> all[] = {{"willShow", &VTAlertBase::OnAlertWillShow},
                                                              {"didShow", &VTAlertBase::OnAlertDidShow},
                                                              {"willDismiss", &VTAlertBase::OnAlertWillDismiss},
                                                              {"didDismiss", &VTAlertBase::OnAlertDidDismiss}};
            // The recorders are added ahead of the ending listener, and the expected list includes
            // the ending event itself. They are registered under ui, which outlives the popup.
            for (const auto& [name, event] : all) {
                (made.*event).Add(&ui, [&heard, name = name](VTAlertBase*) { heard.push_back(name); });
            }
            (made.*row.which).Add(&ui, [how](VTAlertBase* a) { End(a->GetObject(), how); });

            // Without animation the events arrive inside ShowInNode and Dismiss themselves, which
            // is why heard can be compared before a frame has run.
            made.ShowInNode(Layer(), AlertAnimation::None);
            // An immediate end during the show leaves nothing to dismiss, so the handle is checked
            // before it is used.
            if (alert.IsLive()) {
                alert->Dismiss(AlertAnimation::None);
            }
            EXPECT_EQ(heard, row.heard);
            EXPECT_EQ(pool.offered, 0);
            // The frame's end removes a popup that was only marked, so from here both ways of
            // ending give an empty handle.
            Frames(1);
            EXPECT_FALSE(alert);
        }
    }
}

// A click whose listener ends the button, or the popup it sits in, runs no bound operation on it afterwards;
// the same holds for a toggle, whose clicks come from its value changes.
TEST_F(CallbackLifetimeTest, AButtonEndedByItsClickListenerRunsNoOperation) {
    // Eight rounds: button or toggle, itself or the whole popup, at once or at the end of the
    // frame.
    for (bool toggle : {false, true}) {
        for (bool wholePopup : {false, true}) {
            for (Kill how : {Kill::Now, Kill::EndOfFrame}) {
                SCOPED_TRACE(std::string(toggle ? "toggle" : "button") + (wholePopup ? ", popup" : ", itself") +
                             (how == Kill::Now ? ", now" : ", at the end of the frame"));
                VTAlertBase& made = MakeAlert();
                Handle<VTAlertBase> alert(&made);
                made.ShowInNode(Layer(), AlertAnimation::None);
                VTButton* button = CloseButton(made);
                if (toggle) {
                    // The close button is removed at once so that the tap in the middle reaches
                    // the toggle put in its place.
                    button->GetObject().DestroyNow();
                    VTToggleButton& t = VTToggleButton::Create("Switch", &made.Container()->GetObject());
                    // The toggle is tapped with the pointer, so it needs an area that can be hit.
                    test::UiFixture::Box(t.GetObject(), "Hit", {150, 86});
                    t.Init();
                    button = &t;
                }
                Handle<VTButton> clicked(button);
                int operations = 0;
                button->SetOperation(Operation("Count", [&operations] { ++operations; }));
                Object* target = wholePopup ? &made.GetObject() : &button->GetObject();
                // The target is chosen before the click and held by handle, so a listener called
                // again after an immediate end would find it empty and do nothing.
                Handle<Object> ended(target);
                button->OnClickedEvent.Add(&ui, [ended, how] {
                    if (ended) {
                        End(*ended, how);
                    }
                });
                Frames(1);
                Tap({0, 0});
                EXPECT_EQ(operations, 0);
                Frames(1);
                EXPECT_FALSE(clicked);
                // The popup survives only when the button alone was ended.
                EXPECT_EQ(static_cast<bool>(alert), !wholePopup);
                if (alert) {
                    // A surviving popup is removed so that it cannot lie under the next round's
                    // tap.
                    alert->GetObject().DestroyNow();
                }
            }
        }
    }
}

// A button (or a toggle) whose object, or whose popup, was ended earlier in the frame is pressed from code before
// the frame ends: none of its listeners hears the click and its bound operation does not run.
TEST_F(CallbackLifetimeTest, AButtonEndedEarlierInTheFrameAndPressedFromCodeRunsNothing) {
    for (bool toggle : {false, true}) {
        for (bool wholePopup : {false, true}) {
            SCOPED_TRACE(std::string(toggle ? "toggle" : "button") + (wholePopup ? ", popup ended" : ", itself ended"));
            VTAlertBase& made = MakeAlert();
            made.ShowInNode(Layer(), AlertAnimation::None);
            VTButton* button = CloseButton(made);
            if (toggle) {
                button->GetObject().DestroyNow();
                // No hit area is needed here, because Activate presses the toggle without a
                // pointer.
                VTToggleButton& t = VTToggleButton::Create("Switch", &made.Container()->GetObject());
                t.Init();
                button = &t;
            }
            Handle<VTButton> pressed(button);
            int operations = 0;
            int heard = 0;
            button->SetOperation(Operation("Count", [&operations] { ++operations; }));
            button->OnClickedEvent.Add(&ui, [&heard] { ++heard; });
            Frames(1);
            // This first press proves that listener and operation are connected; without it, the
            // unchanged counts below could also come from a button that never worked.
            button->Activate();
            ASSERT_EQ(heard, 1);  // a live button does click from code
            ASSERT_EQ(operations, 1);

            (wholePopup ? made.GetObject() : button->GetObject()).Destroy();
            ASSERT_TRUE(pressed.Get());  // still there until the frame ends
            // The object still exists but is marked for destruction, so both counts have to stay
            // at 1.
            pressed->Activate();
            EXPECT_EQ(heard, 1);
            EXPECT_EQ(operations, 1);
            Frames(1);
            EXPECT_FALSE(pressed);
            if (!wholePopup) {
                made.GetObject().DestroyNow();
            }
        }
    }
}

// Random work over popups with buttons and toggles, pooled and shown again, under layers that scene switches
// sweep away, in which every event, click and timer may close, push, destroy or recycle any popup (its own
// included) or switch the scene. Under the address sanitizer this shows that no path reaches a freed popup or
// button; any report of an empty handle fails the test too.
TEST_F(CallbackLifetimeTest, RandomClosingAndDestroyingFromInsideCallbacksIsSafe) {
    // Scene switches must not remove this layer: the tests' close button listeners are registered
    // under it, and it remains available for showing popups.
    ui.SetPersistent(true);
    // The fixed seed and the plain remainders below repeat the same sequence of choices, so a
    // failure can be reproduced.
    std::mt19937 random(20261230);
    std::vector<Handle<Object>> layers{Handle<Object>(&ui)};
    // Each load of either scene adds a new layer to the list; pickLayer later drops the ones that
    // a switch has removed.
    auto scene = [&](World& world) {
        Object& layer = world.CreateObject("SceneLayer");
        layer.Add<VTNode>();
        layers.emplace_back(&layer);
    };
    w.world.RegisterScene("First", scene);
    w.world.RegisterScene("Second", scene);
    std::vector<Handle<VTAlertBase>> alerts;
    int depth = 0;
    int switches = 0;

    // Gives a random popup after dropping empty handles, or null if none is left. The result may
    // already be marked for destruction, so the cases that attach new work to it check IsDying
    // first.
    auto pick = [&]() -> VTAlertBase* {
        std::erase_if(alerts, [](const Handle<VTAlertBase>& h) { return !h; });
        return alerts.empty() ? nullptr : alerts[random() % alerts.size()].Get();
    };
    auto pickLayer = [&]() -> VTNode* {
        std::erase_if(layers, [](const Handle<Object>& h) { return !h.IsLive(); });
        return layers.empty() ? nullptr : layers[random() % layers.size()]->Get<VTNode>();
    };
    // Declared before maybe and assigned after it, because each calls the other: act attaches
    // listeners that call maybe, and maybe calls act again.
    std::function<void()> act;
    // Runs a nested action with a chance of one in oneIn, so maybe(1) acts whenever depth allows.
    // The limit of four keeps callbacks that set off further callbacks from recursing without end.
    auto maybe = [&](int oneIn) {
        if (depth < 4 && random() % oneIn == 0) {
            ++depth;
            act();
            --depth;
        }
    };
    act = [&] {
        VTAlertBase* a = pick();
        // Two of the twelve values show a popup, so new ones keep arriving to replace those
        // destroyed.
        switch (random() % 12) {
            case 0:
            case 1: {
                VTNode* layer = pickLayer();
                if (!layer) {
                    break;
                }
                VTAlertBase* shown = random() % 2 ? pool.Take() : nullptr;
                // Listeners are attached only to new popups. One taken from the pool already went
                // through this block and would otherwise gather a second set.
                if (!shown) {
                    shown = &MakeAlert();
                    for (auto event : {&VTAlertBase::OnAlertWillShow, &VTAlertBase::OnAlertDidShow,
                                       &VTAlertBase::OnAlertWillDismiss, &VTAlertBase::OnAlertDidDismiss}) {
                        (shown->*event).Add(shown, [&](VTAlertBase*) { maybe(3); });
                    }
                    CloseButton(*shown)->OnClickedEvent.Add(&ui, [&] { maybe(2); });
                    VTToggleButton& t = VTToggleButton::Create("Switch", &shown->Container()->GetObject());
                    t.Init();
                    t.OnClickedEvent.Add(&t, [&] { maybe(2); });
                    alerts.emplace_back(shown);
                }
                // The show events may destroy the popup from within this call, so shown is not
                // used after it.
                shown->ShowInNode(layer, random() % 2 ? AlertAnimation::None : AlertAnimation::ScaleUp);
                break;
            }
            case 2:
                if (a) {
                    End(a->GetObject(), random() % 2 ? Kill::Now : Kill::EndOfFrame);
                }
                break;
            case 3:
                if (a) {
                    a->DismissAlert();
                }
                break;
            case 4:
                // The second pick can return the same popup or a dying one; neither is pushed.
                if (VTAlertBase* b = pick(); a && b && a != b && !b->GetObject().IsDying()) {
                    a->PushAlert(b);
                }
                break;
            case 5:
                if (VTButton* close = a ? CloseButton(*a) : nullptr) {
                    close->Activate();
                }
                break;
            case 6:
                if (a) {
                    if (Object* s = a->Container()->GetObject().Find("Switch")) {
                        VTToggleButton* t = s->Get<VTToggleButton>();
                        // Passing the opposite of the current state makes each call a real change
                        // of value, which raises the toggle's click.
                        t->Switch(!t->IsOn());
                    }
                }
                break;
            case 7:
                if (a) {
                    a->OnKeyBackClicked();
                }
                break;
            case 8:
                if (a && !a->GetObject().IsDying()) {
                    // The delay is 0 to 0.2 seconds in steps of 0.05, so a timer may fire after
                    // its popup was closed, pooled or destroyed. The popup is given as the timer's
                    // owner.
                    w.world.Timers().After(a, 0.05f * static_cast<float>(random() % 5), [&] { maybe(1); });
                }
                break;
            case 9:
                if (a && !a->GetObject().IsDying()) {
                    Sequence(a).Append(ScaleTo(&a->GetObject(), 1.1f, 0.05f)).Then([&] { maybe(1); });
                }
                break;
            case 10:
                if (VTButton* close = a ? CloseButton(*a) : nullptr) {
                    // Only the button goes and the popup lives on, so CloseButton returns null for
                    // it from now on.
                    End(close->GetObject(), Kill::Now);
                }
                break;
            case 11:
                // One in four of these, or about one action in 48, switches the scene.
                if (random() % 4 == 0) {
                    w.world.LoadScene(random() % 2 ? "First" : "Second");
                    ++switches;
                }
                break;
        }
    };
    // 400 frames of four actions give 1600 direct actions, or roughly 33 scene switches, besides
    // those started by callbacks.
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 4; ++i) {
            act();
        }
        Frames(1);
    }
    // Without these two checks the run could pass without ever having switched a scene or offered
    // a popup to the pool.
    EXPECT_GT(switches, 0);
    EXPECT_GT(pool.offered, 0);
    // The listeners refer to this test's local variables, so the popups are destroyed while those
    // still exist.
    w.world.DestroyAll();
    Frames(2);
    EXPECT_EQ(w.world.RootCount(), 0u);
}

}  // namespace
}  // namespace lb
