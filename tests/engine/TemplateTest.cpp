/*
 * Checks that prefab texts turn into working object trees, and that faults in them are reported
 * with a file and line. Each test puts its prefabs into an in-memory map, which the loader reads
 * through a callback, then instantiates one by address and inspects the objects. A small component
 * defined here stands for a feature's own: it receives attributes as fields, links to other nodes
 * and offers an operation that buttons call by name. Tests that expect problems have to call the
 * fixture's Collect first, so that reports end up in a list they can compare.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestKit.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

// A feature's component, registered from its own file (here, the test's).
class Reward : public Component {
  public:
    // Ties the names used in templates to members. A field can be a plain member or a setter, as
    // with tint, and an operation is what an onClick attribute may name.
    static void Describe(ComponentFields<Reward>& f) {
        f.Field("count", &Reward::count)
            .Field("label", &Reward::label)
            .Field("icon", &Reward::icon)
            .Field("glow", &Reward::glow)
            .Field("pop", &Reward::pop)
            .Field("row", &Reward::row)
            .Field("tint", &Reward::SetTint)
            .Operation("Collect", &Reward::Collect);
    }
    void SetTint(glm::vec4 c) { tint = c; }
    void Collect() { ++collected; }
    // Copies the count at this moment, so a test can tell whether the fields were filled before
    // the hook ran.
    void OnCreate() override { countAtCreate = count; }

    int count = 0;
    // Starts at -1 rather than 0, the default of count, so a hook that never ran is
    // distinguishable from one that saw an unset field.
    int countAtCreate = -1;
    int collected = 0;
    std::string label;
    glm::vec4 tint{1.0f};
    Handle<Object> icon;
    Handle<SpriteImage> glow;
    CurvePtr pop;
    TemplateRef row;
};
// Works through its constructor, which registers the type during static initialisation. No other
// line refers to this object, but without it the templates below would report Reward as an unknown
// component.
const ComponentRegistrar<Reward> kReward("Reward", &Reward::Describe);

struct Templates : ::testing::Test {
    std::map<std::string, std::string> files;
    std::vector<Problem> problems;
    World world;
    // Looks the address up at the time of the call, so tests can fill the map after the loader is
    // made. An empty optional stands for a file that does not exist.
    TemplateLoader loader{[this](std::string_view a) -> std::optional<std::string> {
                              auto it = files.find(std::string(a));
                              return it == files.end() ? std::nullopt : std::optional(it->second);
                          },
                          [](std::string_view name, std::string_view) {
                              // Any sprite name succeeds and yields a frame carrying just that
                              // name, which is what the tests compare.
                              auto frame = std::make_shared<SpriteFrame>();
                              frame->name = std::string(name);
                              return SpritePtr(frame);
                          }};
    void Collect() {
        // The sink is global and this one captures the fixture, so it must not stay installed
        // after the test.
        Diagnostics::SetProblemSink([this](const Problem& p) { problems.push_back(p); });
    }
    ~Templates() override {
        // Runs before the members are destroyed, so no report can reach the vector once it is
        // gone. The new sink captures nothing and turns a later report into a test failure.
        Diagnostics::SetProblemSink([](const Problem& p) { ADD_FAILURE() << p.where << ": " << p.message; });
    }
};

TEST_F(Templates, EngineComponentsRegisterFromTheirOwnFiles) {
    for (const char* name : {"SpriteImage", "SpriteRenderer", "RawImage", "Canvas", "SortGroup", "OpacityGroup",
                             "RectClip", "Mask", "HitShape", "Clickable", "Reward"}) {
        EXPECT_NE(loader.Registry().Find(name), nullptr) << name;
    }
}

TEST_F(Templates, IncludeOverrideFieldsLinksCurvesAndOperations) {
    files["Kit/Popup.prefab"] = R"(<node name="Popup" size="800 600">
  <curve name="pop" keys="0 0 0 3; 1 1 0 0"/>
  <node name="Frame" stretch="true">
    <SpriteImage sprite="Kit/FrameBlue" type="Sliced"/>
    <node name="Title" pos="0 250" size="400 80"><SpriteImage sprite="Kit/Title"/></node>
    <node name="Close" anchors="1 1 1 1" pos="-40 -40" size="80 80">
      <SpriteImage sprite="Kit/Close"/>
      <Clickable onClick="Collect"/>
    </node>
  </node>
</node>)";
    files["Kit/Row.prefab"] = R"(<node name="Row"/>)";
    files["Alert/Reward.prefab"] = R"(<node template="Kit/Popup.prefab" name="RewardAlert">
  <Reward count="3" label="Well done" tint="#ff800080" icon="Frame/Title" glow="Frame/Close" pop="pop"
          row="Kit/Row.prefab"/>
  <at path="Frame/Title" active="false"><SpriteImage color="1 0 0 1"/></at>
  <node name="Badge" template="Kit/Row.prefab" position="10 20"/>
</node>)";
    // Three levels are stacked here: this file includes Alert/Reward, which includes Kit/Popup. It
    // gives no name, so the one set by the middle level remains.
    files["Alert/RewardHard.prefab"] = R"(<node template="Alert/Reward.prefab">
  <at path="Frame"><SpriteImage sprite="Kit/FramePurple"/></at>
</node>)";

    Object* alert = loader.Instantiate("Alert/RewardHard.prefab", world);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Name(), "RewardAlert");
    auto* reward = alert->Get<Reward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->count, 3);
    EXPECT_EQ(reward->countAtCreate, 3) << "fields are set before the create hook";
    EXPECT_EQ(reward->label, "Well done");
    // The colour is written as hex pairs, and the green one is 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(reward->tint.g, 128.0f / 255.0f);
    // Both attributes are paths from the node that holds the component. The type of the handle
    // decides whether the object itself or its component of that type is linked.
    EXPECT_EQ(reward->icon.Get(), alert->Find("Frame/Title"));
    EXPECT_EQ(reward->glow.Get(), alert->Find("Frame/Close")->Get<SpriteImage>());
    ASSERT_TRUE(reward->pop);
    // An even ease from 0 to 1 would be at exactly 0.5 halfway. Being above it shows that the
    // slope of 3 in the first key was read.
    EXPECT_GT(reward->pop->Evaluate(0.5f), 0.5f);
    // A template reference stays an address when the alert is loaded; the row is built only by the
    // Instantiate call at the end of the test.
    EXPECT_EQ(reward->row.address, "Kit/Row.prefab");

    Object* frame = alert->Find("Frame");
    EXPECT_EQ(frame->Get<SpriteImage>()->Sprite()->name, "Kit/FramePurple");
    EXPECT_EQ(frame->Get<SpriteImage>()->Type(), ImageType::Sliced) << "an override keeps what it does not set";
    EXPECT_FALSE(alert->Find("Frame/Title")->ActiveSelf());
    EXPECT_FLOAT_EQ(alert->Find("Frame/Title")->Get<SpriteImage>()->Color().g, 0.0f);
    // The override changed the existing image in place. Adding a second SpriteImage would make
    // this 2.
    EXPECT_EQ(frame->ComponentCount(), 1u);
    glm::vec2 size = frame->Size();
    // The frame states no size of its own; it is stretched over the popup's 800x600.
    EXPECT_FLOAT_EQ(size.x, 800.0f);
    EXPECT_FLOAT_EQ(alert->Find("Badge")->LocalPosition().y, 20.0f);

    // The button comes from Kit/Popup, which has no Reward. Its operation is found on a component
    // above it that the including template adds, so it can be bound only once the tree is put
    // together.
    alert->Find("Frame/Close")->Get<Clickable>()->GetOperation()();
    EXPECT_EQ(reward->collected, 1);

    Object* row = loader.Instantiate(reward->row, *alert);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Parent(), alert);
}

// A card copied from its template (a list's rows) is tapped as itself: its button calls the copy's component.
TEST_F(Templates, ACopiedControlCallsTheCopyOfTheComponentItWasBoundTo) {
    files["Card.prefab"] = R"(<node name="Card">
  <Reward/>
  <node name="Button"><Clickable onClick="Collect"/></node>
</node>)";
    Object* card = loader.Instantiate("Card.prefab", world);
    ASSERT_NE(card, nullptr);
    // The button was bound to the card's component before the copy was made. If the clone merely
    // shared that operation, the next tap would count on the card and leave the copy at 0.
    Object& copy = card->Clone(card->Parent());
    copy.Find("Button")->Get<Clickable>()->GetOperation()();
    EXPECT_EQ(copy.Get<Reward>()->collected, 1);
    EXPECT_EQ(card->Get<Reward>()->collected, 0);
    card->Find("Button")->Get<Clickable>()->GetOperation()();
    EXPECT_EQ(card->Get<Reward>()->collected, 1);
}

TEST_F(Templates, UnknownComponentFieldOperationAndNodeAreReportedWithFileAndLine) {
    Collect();
    files["Bad.prefab"] = R"(<node name="Bad">
  <Sparkle speed="3"/>
  <Reward count="many" colour="1 1 1 1"/>
  <node name="Button" wobble="2">
    <Clickable onClick="Explode"/>
  </node>
  <Reward icon="Missing/Node"/>
  <node template="Nowhere.prefab"/>
</node>)";
    Object* bad = loader.Instantiate("Bad.prefab", world);
    ASSERT_NE(bad, nullptr) << "the rest is still built";
    EXPECT_NE(bad->Find("Button"), nullptr);
    std::vector<std::string> seen;
    for (const auto& p : problems) {
        seen.push_back(p.where + " " + p.message);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Bad.prefab:2 unknown component Sparkle",
                        "Bad.prefab:3 cannot read 'many'",
                        "Bad.prefab:3 unknown field colour of Reward",
                        "Bad.prefab:4 unknown attribute wobble of a node",
                        "Bad.prefab:8 no template at Nowhere.prefab",
                        "Bad.prefab:5 no operation Explode above Button",
                        "Bad.prefab:7 no node at Missing/Node",
                    }));
}

TEST_F(Templates, MalformedMissingAndSelfIncludingTemplates) {
    Collect();
    files["Broken.prefab"] = "<node name=\"a\">\n<node>\n</node>";
    files["Loop.prefab"] = R"(<node template="Loop.prefab"/>)";
    EXPECT_EQ(loader.Instantiate("Broken.prefab", world), nullptr);
    EXPECT_EQ(loader.Instantiate("Absent.prefab", world), nullptr);
    loader.Instantiate("Loop.prefab", world);
    // One report for each of the three loads: the loop is stopped at its first repetition instead
    // of adding a problem per level.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].kind, ProblemKind::BadContent);
    EXPECT_EQ(problems[0].where, "Broken.prefab:3");
    EXPECT_EQ(problems[1].kind, ProblemKind::MissingAsset);
    EXPECT_NE(problems[2].message.find("includes itself"), std::string::npos);
}

TEST_F(Templates, HooksRunAfterBuildAndActivityFollowsTheParent) {
    files["Panel.prefab"] = R"(<node name="Panel"><node name="Inner" active="false"><Reward/></node><Reward/></node>)";
    Object& holder = world.CreateObject("holder");
    // The holder is inactive before the panel is built under it, so the panel's component starts
    // out inactive although its own node is switched on.
    holder.SetActive(false);
    Object* panel = loader.Instantiate("Panel.prefab", world, &holder);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), &holder);
    EXPECT_FALSE(panel->Get<Reward>()->IsActiveAndEnabled());
    holder.SetActive(true);
    EXPECT_TRUE(panel->Get<Reward>()->IsActiveAndEnabled());
    // Inner is switched off in the template itself, so activating the holder does not reach its
    // component.
    EXPECT_FALSE(panel->Find("Inner")->Get<Reward>()->IsActiveAndEnabled());
    // Check needs no world and returns 0 for this template, which loads without a problem.
    EXPECT_EQ(loader.Check("Panel.prefab"), 0);
}

}  // namespace
}  // namespace lb
