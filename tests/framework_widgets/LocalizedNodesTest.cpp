/*
 * Checks that pictures, positions, mirrored rows, fonts and text effects follow the game language.
 * Most tests build a node, call Switch and read the node back with no frame in between, so a
 * change must be visible as soon as the event has been posted. The language manager and event
 * centre belong to the fixture but are installed globally. Tests that need particular languages
 * set the supported list before switching. The last test goes the other way, from a drop-down
 * choice to the language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/DataConstant.h"
#include "engine/render/TextureStore.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/LanguageManager.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/TextEffects.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

// Starts in German with atlas pictures for German and English only, which leaves French without
// one to exercise the fallback.
class LocalizedNodesTest : public test::AtlasFixture {
  protected:
    LocalizedNodesTest() {
        VTLanguageManager::SetInstance(&languages);
        VTEventCenter::SetInstance(&events);
        languages.SetGameLangauge(VTLanguageType::German);
        LoadSprites({{"Day-De", 40, 20}, {"Day-En", 30, 20}});
    }
    ~LocalizedNodesTest() override {
        // Objects must go while the manager and event centre still exist. Both are members of this
        // class and are destroyed before the inherited world, so nodes left alive would outlast
        // what they listen to.
        w.world.DestroyAll();
        VTEventCenter::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
    }
    // Setting the language comes first because listeners read the current language when the event
    // reaches them.
    void Switch(VTLanguageType language) {
        languages.SetGameLangauge(language);
        VTEventCenter::Post(DataConstant::CustomEvent_UpdatedLanguage);
    }

    // A shaper that knows the shipped fonts beside the installed ones.
    std::unique_ptr<PangoTextShaper> ShaperWithTheGameFonts() {
        TextShaperOptions options;
        options.fontFiles = DefaultFontFiles();
        std::string error;
        auto shaper = PangoTextShaper::Create(store, options, &error);
        // A gtest ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded here and the callers assert on the pointer again.
        EXPECT_NE(shaper, nullptr) << error;
        return shaper;
    }

    VTLanguageManager languages;
    VTEventCenter events;
    HeadlessTextureStore store;
};

TEST_F(LocalizedNodesTest, ImagesFollowTheLanguageWithAnEnglishFallback) {
    auto& image = VTLocalizedImage::Create("Badge", &ui);
    image.SetLocalizedAtlas("Day");
    ASSERT_NE(image.Sprite(), nullptr);
    EXPECT_EQ(image.Sprite()->name, "Day-De");
    Switch(VTLanguageType::French);
    // There is no Day-Fr, so the English picture stands in.
    EXPECT_EQ(image.Sprite()->name, "Day-En");

    image.GetObject().SetActive(false);
    Switch(VTLanguageType::German);
    EXPECT_EQ(image.Sprite()->name, "Day-En");  // hidden: catches up when shown
    image.GetObject().SetActive(true);
    EXPECT_EQ(image.Sprite()->name, "Day-De");

    // No sprite belongs to Night, in German or in English; that is reported as one problem, not
    // one for each name tried.
    EXPECT_EQ(test::CountProblems([&] { image.SetLocalizedAtlas("Night"); }), 1);
    EXPECT_EQ(image.Sprite()->name, "Day-De");  // keeps its picture
}

TEST_F(LocalizedNodesTest, PositionsMoveOnlyTheGivenAxes) {
    auto& node = ui.AddChild("Tag").Add<VTLocalizedPosition>();
    node.SetPositionsX("Fr:120");
    node.SetDefaultPosition({5, 6});
    node.SetPosition2D({1, 2});
    Switch(VTLanguageType::French);
    // French has an entry for x only, so y keeps the 2 from SetPosition2D, and the default
    // position is not used.
    EXPECT_EQ(node.Position2D(), glm::vec2(120, 2));
    Switch(VTLanguageType::Spanish);
    // Spanish has no entry on either axis, so the default replaces both.
    EXPECT_EQ(node.Position2D(), glm::vec2(5, 6));
    // Two entries, two problems: Xx is no known language code and abc is no number.
    EXPECT_EQ(test::CountProblems([&] { node.SetPositionsY("Xx:1,Fr:abc"); }), 2);
}

// Arabic reads from the right: a row's children change sides about its centre, a row laid out by a horizontal
// layout runs the other way, a flipped arrow turns over; another language puts everything back, once.
TEST_F(LocalizedNodesTest, ArabicMirrorsRowsAndTurnsArrowsOver) {
    Object& row = ui.AddChild("Row");
    row.EnsureRect();
    row.SetSize({600, 200});
    Object& first = row.AddChild("First");
    first.EnsureRect();
    first.SetAnchors({0, 0.5f}, {0, 0.5f});
    first.SetPivot({0, 0.5f});
    // The row is 600 wide, so its left edge is at -300 and this child starts at -300 + 20 = -280
    // from the centre; Arabic puts it at 280.
    first.SetAnchoredPosition({20, 5});
    first.SetSize({100, 50});
    Object& arrow = row.AddChild("Arrow");
    arrow.EnsureRect();
    arrow.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    arrow.SetAnchoredPosition({-150, 0});
    arrow.SetRotation(-30);
    // The arrow takes part in two changes: the row's component moves it from -150 to 150, and its
    // own flip negates its x scale and its rotation.
    arrow.Add<VTMirrorForArabic>().SetFlip(true);
    row.Add<VTMirrorForArabic>().SetRow(true);

    Object& list = ui.AddChild("List");
    list.EnsureRect();
    list.SetSize({400, 100});
    auto& layout = list.Add<HorizontalLayout>();
    layout.SetChildAlignment(Alignment::MiddleLeft);
    for (const char* name : {"A", "B"}) {
        Object& item = list.AddChild(name);
        item.EnsureRect();
        item.SetSize({100, 100});
    }
    list.Add<VTMirrorForArabic>().SetRow(true);
    // The layout has to place A and B now, as their positions are read just below without a frame.
    layout.Rebuild();
    const auto x = [&](Object& o) { return o.LocalPosition2D().x; };
    const float firstX = x(first);
    const float aX = x(list.Child(0));
    const float bX = x(list.Child(1));
    EXPECT_LT(aX, bX);

    // The second switch to Arabic guards against mirroring what is already mirrored, which would
    // bring the children back to their starting side.
    for (int twice = 0; twice < 2; ++twice) {
        Switch(VTLanguageType::Arabic);
        EXPECT_FLOAT_EQ(x(first), -firstX);  // the same distance from the right edge
        EXPECT_EQ(first.LocalPosition2D().y, 5);
        EXPECT_FLOAT_EQ(x(arrow), 150);
        EXPECT_EQ(arrow.LocalScale().x, -1);
        EXPECT_EQ(arrow.Rotation(), 30);
        EXPECT_FLOAT_EQ(x(list.Child(0)), -aX);  // the first item at the right end
        EXPECT_FLOAT_EQ(x(list.Child(1)), -bX);
    }
    // The values must return to those recorded before the first switch, even though Arabic was
    // applied twice.
    Switch(VTLanguageType::English);
    EXPECT_FLOAT_EQ(x(first), firstX);
    EXPECT_FLOAT_EQ(x(arrow), -150);
    EXPECT_EQ(arrow.LocalScale().x, 1);
    EXPECT_EQ(arrow.Rotation(), -30);
    EXPECT_FLOAT_EQ(x(list.Child(0)), aX);
}

TEST_F(LocalizedNodesTest, TextOptionsWinOverCodeAndTheLanguageFactor) {
    auto& text = VTLocalizedText::Create("Title", &ui);
    text.SetDesignFontSize(44);
    auto& options = text.GetObject().Add<VTLocalizedTextOptions>();
    options.SetFontSizes("Th:40");
    const auto size = [&] { return text.FontSize(); };
    Switch(VTLanguageType::Korean);
    // Korean has no option of its own, so the design size of 44 goes through the language factor
    // and comes out as 42.
    EXPECT_EQ(size(), 42);
    Switch(VTLanguageType::Thai);
    EXPECT_EQ(size(), 40);
    text.SetLocalizedFontSize(VTLanguageType::Thai, 36);
    // The option of 40 still beats the 36 set from code.
    EXPECT_EQ(size(), 40);
    // This empties the option table in place. The size from code is then set again so that the
    // text works its size out anew, now with nothing to override it.
    options.LocalizedFontSize().clear();
    text.SetLocalizedFontSize(VTLanguageType::Thai, 36);
    EXPECT_EQ(size(), 36);
}

// Each script draws with its own face, which the shipped or installed fonts must answer to; alphabets the
// rounded face lacks keep the template's face (the base face), never a mix of two faces in one word.
TEST_F(LocalizedNodesTest, ScriptsDrawWithTheirOwnFaceAndTheOthersKeepTheBaseFace) {
    auto shaper = ShaperWithTheGameFonts();
    ASSERT_NE(shaper, nullptr);

    auto& text = VTLocalizedText::Create("Title", &ui);
    languages.SetSupportLanguages({VTLanguageType::English, VTLanguageType::SimpleChinese,
                                   VTLanguageType::TraditionalChinese, VTLanguageType::Japanese, VTLanguageType::Korean,
                                   VTLanguageType::Thai, VTLanguageType::Arabic, VTLanguageType::Russian,
                                   VTLanguageType::Vietnamese, VTLanguageType::Turkish});
    // The sample is written in the language's own script. The family is checked twice: as the font
    // the style asks for, and as the family the shaper really picks for the sample.
    struct Case {
        VTLanguageType language;
        const char* sample;
        const char* family;  // empty: the base face
        bool bold;
    };
    for (const Case& c :
         {Case{VTLanguageType::English, "Play", "PoetsenOne", false},
          Case{VTLanguageType::Turkish, "Oyna ğışİ", "PoetsenOne", false},
          Case{VTLanguageType::SimpleChinese, "关卡", "Noto Sans CJK SC", true},
          Case{VTLanguageType::TraditionalChinese, "關卡", "Noto Sans CJK TC", true},
          Case{VTLanguageType::Japanese, "レベル", "Noto Sans CJK JP", true},
          Case{VTLanguageType::Korean, "레벨", "Noto Sans CJK KR", true},
          Case{VTLanguageType::Thai, "ผ่าน", "Itim", false},
          Case{VTLanguageType::Arabic, "اكتمل", "Noto Sans Arabic", true},
          Case{VTLanguageType::Russian, "Уровень", "", false}, Case{VTLanguageType::Vietnamese, "Cấp độ", "", false}}) {
        Switch(c.language);
        const TextStyle& style = text.Text().Style();
        EXPECT_EQ(style.font, c.family) << c.sample;
        EXPECT_EQ(style.bold, c.bold) << c.sample;
        // A style without a font name resolves to the shaper's base face, Nunito.
        EXPECT_EQ(shaper->FamilyFor(c.sample, style), *c.family != '\0' ? c.family : "Nunito") << c.sample;
    }
}

// Each language ships its own picture: a missing one stays transparent rather than showing English.
TEST_F(LocalizedNodesTest, PackagedPicturesFollowTheLanguageWithoutAnEnglishFallback) {
    // English is written too, so that a wrong fallback to it would find a file and show up;
    // Spanish is left out on purpose.
    for (const char* code : {"En", "Fr", "De"}) {
        WriteWebp(std::string("Webp/Title/") + code + ".bytes");
    }
    languages.SetSupportLanguages({VTLanguageType::French, VTLanguageType::German, VTLanguageType::Spanish});
    Switch(VTLanguageType::French);
    auto& title = VTLocalizedWebp::Create("Title", &ui);
    title.SetLocalizedWebp("Webp/Title");
    // Loading is completed here, so that the texture can be checked without waiting.
    assets.Finish();
    EXPECT_EQ(title.WebpAssetKey(), "Webp/Title/Fr.bytes");
    EXPECT_NE(title.Texture(), nullptr);

    title.GetObject().SetActive(false);
    Switch(VTLanguageType::German);
    // A hidden node keeps its French key and asks for the German picture only once it is shown
    // again.
    EXPECT_EQ(title.WebpAssetKey(), "Webp/Title/Fr.bytes");
    title.GetObject().SetActive(true);
    assets.Finish();
    EXPECT_EQ(title.WebpAssetKey(), "Webp/Title/De.bytes");
    EXPECT_FLOAT_EQ(title.Opacity(), 1.0f);

    // The missing Spanish file may be reported as a problem. The count is ignored, as only the key
    // and the opacity matter here.
    test::CountProblems([&] {
        Switch(VTLanguageType::Spanish);
        assets.Finish();
    });
    EXPECT_EQ(title.WebpAssetKey(), "Webp/Title/Es.bytes");
    EXPECT_FLOAT_EQ(title.Opacity(), 0.0f);
}

// Texts that name no font (most of the game's) speak the game language too, and a change of language
// lays them out again although their own text did not change.
TEST_F(LocalizedNodesTest, TextsThatNameNoFontTakeTheLanguagesFace) {
    auto shaper = ShaperWithTheGameFonts();
    ASSERT_NE(shaper, nullptr);
    // The shaper is installed globally while this function owns it, so it has to be uninstalled at
    // the end, before the local pointer frees it. The ASSERT stands before the installation, and
    // the checks after it are EXPECTs, which do not leave the test early.
    TextShaper::Install(shaper.get());
    languages.SetSupportLanguages({VTLanguageType::English, VTLanguageType::Thai, VTLanguageType::Japanese});

    auto& plain = VTText::Create("Play 7", "Plain", &ui);
    Switch(VTLanguageType::English);
    EXPECT_EQ(shaper->FamilyFor("Play", plain.Text().Style()), "PoetsenOne");
    // Kept to compare with the Thai layout of the same string: only the face differs, so an equal
    // width would mean the old layout was reused.
    const float english = plain.Text().Layout().size.x;
    Switch(VTLanguageType::Thai);
    EXPECT_EQ(shaper->FamilyFor("ผ่าน", plain.Text().Style()), "Itim");
    EXPECT_NE(plain.Text().Layout().size.x, english) << "the text kept its English layout";
    Switch(VTLanguageType::Japanese);
    EXPECT_EQ(shaper->DefaultFace().language, "ja");
    EXPECT_EQ(shaper->FamilyFor("レベル", plain.Text().Style()), "Noto Sans CJK JP");
    TextShaper::Install(nullptr);
}

TEST_F(LocalizedNodesTest, ArabicShowsTheGradientsFirstColour) {
    auto& text = VTLocalizedText::Create("Title", &ui);
    auto& gradient = text.GetObject().Add<FontGradient>();
    // The first key, at position 0, is the colour Arabic text must take; the second, at 1, must
    // not show.
    gradient.gradientColor.keys = {{{1, 0.8f, 0, 1}, 0}, {{1, 0, 0, 1}, 1}};
    languages.SetSupportLanguages({VTLanguageType::German, VTLanguageType::Arabic});
    Switch(VTLanguageType::Arabic);
    EXPECT_FALSE(gradient.Enabled());
    EXPECT_EQ(text.Text().Style().color, glm::vec4(1, 0.8f, 0, 1));
    Switch(VTLanguageType::German);
    EXPECT_TRUE(gradient.Enabled());
    // Turning the gradient off must not cost the text its own colour, which is white again in
    // German.
    EXPECT_EQ(text.Text().Style().color, glm::vec4(1));
}

TEST_F(LocalizedNodesTest, EffectSettersChangeOnlyTheEffectTheTextHas) {
    auto& text = VTLocalizedText::Create("Title", &ui);
    text.Text().EditStyle([](TextStyle& s) { s.outline = {true, {0, 0, 1, 1}, {0, 0}, 4}; });
    text.SetOutlineOpacity(0.4f);
    text.SetShadowOpacity(0.2f);  // no shadow: nothing
    text.SetOutlineColor({1, 0, 0, 0.5f});
    text.SetShadowColor({0, 1, 0, 1});
    // The outline's opacity is held apart from the alpha in its colour: the later colour with
    // alpha 0.5 leaves this at 0.4.
    EXPECT_FLOAT_EQ(text.Text().OutlineAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(text.Text().ShadowAlpha(), 1.0f);
    EXPECT_EQ(text.Text().Style().outline.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(text.Text().Style().shadow.enabled);
    // The text has no shadow, so neither setter got through: opacity stays 1 and the colour keeps
    // its default black.
    EXPECT_EQ(text.Text().Style().shadow.color, glm::vec4(0, 0, 0, 1));
    text.SetOpacity(0.5f);
    text.SetEffectOpacity(1.0f);  // the effects come back, the text stays faded
    EXPECT_FLOAT_EQ(text.Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(text.Text().OutlineAlpha(), 1.0f);
}

TEST_F(LocalizedNodesTest, TheLanguageDropDownOffersTheListAndChangesTheLanguage) {
    Object& node = ui.AddChild("Languages");
    auto& dropDown = node.Add<DropDown>();
    auto& manager = node.Add<LanguageManager>();
    int announced = 0;
    events.AddListener(DataConstant::CustomEvent_UpdatedLanguage, &ui, [&] { ++announced; });
    Frames(1);
    EXPECT_FALSE(node.ActiveSelf());  // hidden until a screen shows it

    manager.InitLanguage();
    ASSERT_EQ(dropDown.Options().size(), languages.SupportLanguages().size());
    EXPECT_EQ(dropDown.Options()[0], "英语");
    // Options stand in the same order as the supported languages, so the selected index points at
    // German, the language the fixture set.
    EXPECT_EQ(dropDown.Options()[static_cast<std::size_t>(dropDown.Value())], "德语");
    auto korean =
        std::find(languages.SupportLanguages().begin(), languages.SupportLanguages().end(), VTLanguageType::Korean);
    // Choosing an entry is enough to change the language; the index is looked up rather than
    // written out, so the list may be reordered.
    dropDown.SetValue(static_cast<int>(korean - languages.SupportLanguages().begin()));
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::Korean);
    EXPECT_EQ(manager.CurrentLanguage(), VTLanguageType::Korean);
    // An index equal to the list's size is the first invalid one and must leave the language
    // alone.
    manager.SetLanguageType(static_cast<int>(languages.SupportLanguages().size()));  // past the list
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::Korean);
    Frames(1);
    // Only the change to Korean is announced; filling the list and the index past its end add
    // nothing.
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(LanguageManager::ChangeGameLanguage(VTLanguageType::Hindi));  // not offered
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::Korean);
}

}  // namespace
}  // namespace lb
