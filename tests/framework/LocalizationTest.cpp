/*
 * Checks the localized texts at three levels: lookup and parsing on small files made for the test,
 * the checker that compares translations with English, and the texts, glossaries and drawn words
 * shipped in the source tree. TextFixture writes XML files into a temporary folder and registers a
 * language manager, a text store and, on request, an asset catalogue over that folder. A test
 * usually writes its files, calls Catalogue, picks a language and then looks texts up through the
 * static calls. The language tests at the end cover the tables and the choice of a language from
 * the system locale.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/TextFilesCheck.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/localization/VTLocalizedText.h"
#include "support/FrameworkFakes.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// Text files in a fresh folder, with the registered language manager, store and catalogue over it.
class TextFixture : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's folder. An
    // aborted run may have left a folder of the same name, so it is emptied before use.
    TextFixture() : _root(fs::temp_directory_path() / ("lb-texts-" + std::to_string(::getpid()))) {
        fs::remove_all(_root);
        fs::create_directories(_root);
        VTLanguageManager::SetInstance(&languages);
        VTLocalizedString::SetInstance(&store);
    }
    // The global pointers are cleared while the store, the manager and the catalogue still exist;
    // they are members and go after this body.
    ~TextFixture() override {
        VTLocalizedString::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        fs::remove_all(_root);
    }

    // The body holds just the entries; the XML head and the enclosing strings element are added
    // here. The address carries the language suffix, as in CommonText/CommonText-Fr.xml.
    void Write(const std::string& address, const std::string& body) {
        const fs::path path = _root / address;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n" << body << "</strings>\n";
    }

    // Builds and registers the catalogue on the first call and hands out the same one afterwards.
    // Tests that look texts up in files call it once those files are written.
    Assets& Catalogue() {
        if (!_assets) {
            _assets = std::make_unique<Assets>(AssetsSettings{{_root}, nullptr});
            Assets::SetInstance(_assets.get());
        }
        return *_assets;
    }

    // Lookups that report a missing key or file, counted instead of failing the test.
    int CountReports(const std::function<void()>& action) { return test::CountProblems(action); }

    test::ScopedPlatform platform;
    VTLanguageManager languages;
    VTLocalizedString store;

  private:
    // The root is also the catalogue's one search folder, so the addresses given to Write are the
    // ones the lookups use.
    fs::path _root;
    std::unique_ptr<Assets> _assets;
};

TEST(VTLocalizedFileTest, NamesPerLanguage) {
    EXPECT_EQ(VTLocalizedFile::GetLocalizedFile("CommonText/CommonText.xml", VTLanguageType::French),
              "CommonText/CommonText-Fr.xml");
    // The suffix goes before the first dot of the file name, not the last: b.plist.gz becomes
    // b-En.plist.gz.
    EXPECT_EQ(VTLocalizedFile::GetLocalizedFile("a/b.plist.gz", VTLanguageType::English), "a/b-En.plist.gz");
    // Without an extension the suffix is simply added at the end.
    EXPECT_EQ(VTLocalizedFile::GetLocalizedFile("Readme", VTLanguageType::German), "Readme-De");
    // A name that already carries the suffix of the language stays as it is, so applying the call
    // twice does no harm.
    EXPECT_EQ(VTLocalizedFile::GetLocalizedFile("x/Title-Fr.xml", VTLanguageType::French), "x/Title-Fr.xml");
    EXPECT_EQ(VTLocalizedFile::GetLocalizedFile("x/T.xml", VTLanguageType::TraditionalChinese), "x/T-Zht.xml");
}

TEST_F(TextFixture, TranslationFallsBackToEnglishByFileNeverByKey) {
    Write("CommonText/CommonText-En.xml", R"(<string key="Common.Play">Play</string>
<string key="Common.Help">Help</string>)");
    Write("GameText/GameText-En.xml", R"(<string key="Game.win">You win!</string>)");
    Write("GameText/GameText-Fr.xml", R"(<string key="Game.other">Autre</string>)");
    Catalogue();
    // French has a file for the game texts but none for the common ones, which sets the two cases
    // below apart.
    languages.SetGameLangauge(VTLanguageType::French);

    // There is no French common file, so the whole English file stands in.
    EXPECT_EQ(VTLocalizedText::GetLocalizedString("Common.Play", LocalizedFileTag::Common), "Play");
    // The French file exists, so its missing key shows as the key.
    EXPECT_EQ(CountReports([&] {
                  EXPECT_EQ(VTLocalizedText::GetLocalizedString("Game.win", LocalizedFileTag::Game), "Game.win");
              }),
              1);
    // Neither French nor English has a file for the room texts: the key is shown and one problem
    // is reported.
    EXPECT_EQ(CountReports(
                  [&] { EXPECT_EQ(VTLocalizedText::GetLocalizedString("Room.x", LocalizedFileTag::Room), "Room.x"); }),
              1);
    // An empty key gives an empty text in both ways of looking up.
    EXPECT_EQ(VTLocalizedText::GetLocalizedString("", LocalizedFileTag::Common), "");
    EXPECT_EQ(store.GetStringThreadSafe(""), "");
}

TEST_F(TextFixture, ParseSkipsCommentsAndEmptyEntriesAndKeepsTheLaterDuplicate) {
    VTLocalizedTextFile file("T/T.xml");
    // The input covers a repeated key, a comment, an empty key, an empty text, markup inside a
    // text and an element with another name.
    file.Parse(R"(<strings><string key="a">x</string><string key="a">y</string>
<!-- the strings below belong to the shop -->
<string key="">z</string><string key="b"></string><string key="c">one <b>bold</b> &amp; more</string>
<other key="d">any element name</other></strings>)");
    EXPECT_EQ(file.GetString("a"), "y");
    // An entry with an empty text is not stored, so the lookup gives back the key.
    EXPECT_EQ(file.GetString("b"), "b");
    // The inner element loses its tags but keeps its words, and the entity is decoded.
    EXPECT_EQ(file.GetString("c"), "one bold & more");
    EXPECT_EQ(file.GetString("d"), "any element name");
    // Stored are a, c and d; the repeated a counts once.
    EXPECT_EQ(file.Count(), 3u);

    // A broken file keeps what was read before the fault, and says so.
    EXPECT_EQ(CountReports([&] { file.Parse(R"(<strings><string key="e">kept</string><string key="f">cut)"); }), 1);
    EXPECT_EQ(file.GetString("e"), "kept");
    // A parse that read something replaces the earlier contents, so "a" is unknown now and comes
    // back as its key.
    EXPECT_EQ(file.GetString("a"), "a");
    file.Parse("");  // nothing to read changes nothing
    EXPECT_EQ(file.GetString("e"), "kept");
}

TEST_F(TextFixture, LanguageChangeReloadsTheDefaultFileAtOnceAndOthersOnDemand) {
    Write("VTLocalizedText/VTLocalizedText-En.xml", R"(<string key="Loading.title">Loading</string>)");
    Write("VTLocalizedText/VTLocalizedText-Ko.xml", R"(<string key="Loading.title">로딩 중</string>)");
    Write("CommonText/CommonText-En.xml", R"(<string key="Common.Play">Play</string>)");
    Write("CommonText/CommonText-Ko.xml", R"(<string key="Common.Play">플레이</string>)");
    Catalogue();
    EXPECT_EQ(store.GetStringThreadSafe("Loading.title"), "Loading.title");  // not loaded yet
    // Loads the default file alone. The common file is read by the lookup that first needs it.
    store.LoadDefaultTextFile();
    EXPECT_EQ(VTLocalizedString::Localized("Common.Play", LocalizedConstant::CommonLocalizedFileName), "Play");

    // The default file must be reloaded within this call, because the thread below asks for its
    // text without loading anything first.
    languages.SetGameLangauge(VTLanguageType::Korean);
    std::string fromPlugin;
    // The join comes before the result is read, so the string is not shared between two running
    // threads.
    std::thread([&] { fromPlugin = store.GetStringThreadSafe("Loading.title"); }).join();
    EXPECT_EQ(fromPlugin, "로딩 중");
    // The English common file was already loaded, so this also shows that the old language's texts
    // are not kept after the change.
    EXPECT_EQ(VTLocalizedString::Localized("Common.Play", LocalizedConstant::CommonLocalizedFileName), "플레이");
}

TEST_F(TextFixture, FormatsFillTheOnePlaceholderAndLeaveBadFormatsAlone) {
    // Three formats: a plain placeholder, one inside escaped braces, and one whose index has no
    // argument.
    Write("CommonText/CommonText-En.xml", R"(<string key="Lives">Lives: {0}</string>
<string key="Braces">{{{0}}}</string>
<string key="Bad">Level {1}</string>)");
    Catalogue();
    EXPECT_EQ(VTLocalizedText::GetLocalizedStringFormat("Lives", LocalizedFileTag::Common, 5), "Lives: 5");
    // Doubled braces stand for literal ones: {{ gives {, then {0} gives x, then }} gives }.
    EXPECT_EQ(VTLocalizedText::GetLocalizedStringFormat("Braces", LocalizedFileTag::Common, "x"), "{x}");
    // With a single argument only {0} can be filled. A format asking for {1} is shown unchanged
    // and reported once, and nothing is thrown at the caller.
    EXPECT_EQ(CountReports([&] {
                  EXPECT_EQ(VTLocalizedText::GetLocalizedStringFormat("Bad", LocalizedFileTag::Common, 3), "Level {1}");
              }),
              1);
}

TEST_F(TextFixture, CheckFindsPartialAndMissingTranslations) {
    // English is the reference for the comparison, and its own faults are reported too: "e" is
    // empty and "u" has a single mark.
    Write("VTLocalizedText/VTLocalizedText-En.xml",
          R"(<string key="a">A {0}</string><string key="b">B</string>)"
          R"(<string key="h">Win #coins# in {0} of {1}</string>)"
          R"(<string key="e"></string><string key="u">A #lone mark</string>)");
    // French lacks "b", adds "c", loses the placeholder of "a", and in "h" changes both the
    // placeholders and the number of marks.
    Write("VTLocalizedText/VTLocalizedText-Fr.xml", R"(<string key="a">A</string><string key="c">C</string>)"
                                                    R"(<string key="h">Gagne #pièces en {1} sur {1}</string>)"
                                                    R"(<string key="e">E</string><string key="u">Un #seul</string>)");
    // The story's own file of a room is checked like the shared files.
    Write("PlotText/PlotText_1_1_1/PlotText_1_1_1-En.xml", R"(<string key="p">Hi {0}</string>)");
    Write("PlotText/PlotText_1_1_1/PlotText_1_1_1-De.xml", R"(<string key="p">Hallo</string>)");
    const TextFilesCheck::Result result = TextFilesCheck::Run(Catalogue());
    // Counts problems whose place matches exactly and whose message contains the given part.
    // Comparing the count with 1 also catches a problem reported twice.
    auto count = [&](const std::string& where, const std::string& what) {
        return std::count_if(result.problems.begin(), result.problems.end(), [&](const Problem& p) {
            return p.where == where && p.message.find(what) != std::string::npos;
        });
    };
    const std::string english = "VTLocalizedText/VTLocalizedText-En.xml";
    const std::string french = "VTLocalizedText/VTLocalizedText-Fr.xml";
    EXPECT_EQ(count(french, "lacks key \"b\""), 1);
    // English has {0} in this text, the French one has no placeholder at all.
    EXPECT_EQ(count(french, "placeholders differ from English in \"a\""), 1);
    EXPECT_EQ(count(french, "placeholders differ from English in \"h\""), 1);  // {1} twice where English has {0}, {1}
    // Two marks around "coins" in English against a single one in French.
    EXPECT_EQ(count(french, "highlight marks # differ from English in \"h\""), 1);
    EXPECT_EQ(count(french, "\"c\" not in English"), 1);
    EXPECT_EQ(count(english, "empty text for \"e\""), 1);
    EXPECT_EQ(count(english, "unpaired highlight mark # in \"u\""), 1);
    EXPECT_EQ(count(french, "\"u\""), 0);  // as many marks as the English, wrong as both are
    // No German file was written, so the file as a whole is reported.
    EXPECT_EQ(count("VTLocalizedText/VTLocalizedText-De.xml", "no translation"), 1);
    EXPECT_EQ(count("PlotText/PlotText_1_1_1/PlotText_1_1_1-De.xml", "placeholders differ"), 1);
    EXPECT_EQ(count("GameText/GameText-En.xml", "no English"), 1);
    // An empty search text is found in any message, so this counts all problems reported for that
    // file.
    EXPECT_EQ(count("GameText/GameText-De.xml", ""), 0);  // nothing to translate without the English file
    EXPECT_EQ(count("PlotText/PlotText_1_1_1/PlotText_1_1_1-Fr.xml", "no translation"), 1);
}

TEST(ShippedTextsTest, EveryTextFileIsCompleteAndWellFormed) {
    // Reads the real assets of the source tree, not the temporary folder of the fixture.
    Assets assets(AssetsSettings{{fs::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
    const TextFilesCheck::Result result = TextFilesCheck::Run(assets);
    // Each problem becomes a failure of its own, so one run lists them all with their files.
    for (const Problem& problem : result.problems) {
        ADD_FAILURE() << problem.where << ": " << problem.message;
    }
    // At least 82 files must have been looked at. Without this bound a run that found no files
    // would pass for having no problems.
    EXPECT_GE(result.files, 14 + 3 * 17 + 17);
}

// The first column of a glossary's table: the keys of the game's terms, in order.
std::vector<std::string> GlossaryKeys(const fs::path& path) {
    std::vector<std::string> keys;
    // A file that cannot be opened yields no lines and so an empty list; callers have to check for
    // that.
    std::ifstream in(path);
    int row = 0;
    for (std::string line; std::getline(in, line);) {
        // Prose around the table is passed over, since table rows start with a bar and a space.
        if (!line.starts_with("| ")) {
            continue;
        }
        if (++row <= 1 || line.starts_with("|---")) {
            continue;  // the head and its rule
        }
        // The search starts behind the opening bar. In "| Coin | x |" it finds position 6, and the
        // key is the 4 characters from position 2, "Coin".
        const std::size_t end = line.find(" |", 2);
        keys.push_back(line.substr(2, end - 2));
    }
    return keys;
}

TEST(ShippedTextsTest, EveryGlossaryHoldsTheEnglishKeys) {
    const fs::path folder = fs::path(::lb::SourceTreeDir()) / "docs" / "glossary";
    const std::vector<std::string> english = GlossaryKeys(folder / "En.md");
    // If the English glossary were missing or its table unreadable, empty lists could match each
    // other below and prove nothing.
    ASSERT_GT(english.size(), 20u);
    int glossaries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The file name without its extension is the language code: Fr.md gives "Fr". Any other
        // file put into this folder fails the test.
        const std::string code = entry.path().stem().string();
        const bool offered = std::ranges::any_of(VTLanguage::DefaultSupportLanguages(), [&](VTLanguageType language) {
            return VTLanguage::GetCode(language) == code;
        });
        EXPECT_TRUE(offered) << entry.path().filename() << " is no offered language";
        // The lists are compared as a whole, so a key that is missing, added or out of order
        // fails. English is compared with itself.
        EXPECT_EQ(GlossaryKeys(entry.path()), english) << entry.path().filename();
        ++glossaries;
    }
    EXPECT_GE(glossaries, 6);
}

// Words drawn as pictures exist in every offered language, so none of them falls back to English: the time
// units beside count-downs, the tulip help page's send-off and the reward popups' title.
TEST(ShippedTextsTest, EveryDrawnWordExistsInEveryLanguage) {
    const fs::path assets = fs::path(::lb::SourceTreeDir()) / "assets";
    std::ifstream in(assets / "Common/Common.atlas/units.family.json");
    // A missing or broken file makes the parser throw, which fails the test. The value is const,
    // so the lookup of "sprites" below cannot create that key and relies on it being there.
    const nlohmann::json units = nlohmann::json::parse(in);
    for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
        const std::string code = VTLanguage::GetCode(language);
        for (const char* unit : {"Day", "Days", "D", "Hour", "Minute", "Second"}) {
            // Sprite names are put together from unit and code, as in Common-Number-Day-Fr. The
            // contains check looks without adding.
            EXPECT_TRUE(units["sprites"].contains(std::string("Common-Number-") + unit + "-" + code))
                << unit << " " << code;
        }
        // These two drawings are files named after the code alone, so a new offered language needs
        // both of them as well as the six unit sprites.
        EXPECT_TRUE(fs::exists(assets / "Webp/TulipHelp/LetsGo" / (code + ".bytes.svg"))) << code;
        EXPECT_TRUE(fs::exists(assets / "Animations/RewardTitle" / (code + ".prefab"))) << code;
    }
}

TEST(VTLanguageTest, TablesAndSizeFactors) {
    // Casts to values outside the enumeration must be survived by the tables: the code is empty,
    // and the name below falls back to the number in digits.
    EXPECT_EQ(VTLanguage::GetCode(static_cast<VTLanguageType>(26)), "");
    EXPECT_EQ(VTLanguage::GetCode(VTLanguageType::None), "");
    EXPECT_EQ(VTLanguage::GetCode(VTLanguageType::Filipino), "Fil");
    EXPECT_EQ(VTLanguage::GetName(static_cast<VTLanguageType>(30)), "30");
    EXPECT_EQ(VTLanguage::GetName(VTLanguageType::SimpleChinese), "SimpleChinese");
    EXPECT_EQ(VTLanguage::DefaultSupportLanguages().size(), 18u);

    // Sizes are whole numbers in and out. Thai is enlarged (44 to 53), Korean reduced (44 to 42),
    // and French keeps its size.
    EXPECT_EQ(LocalizedConstant::GetLocalizedFontSize(VTLanguageType::Thai, 44), 53);
    EXPECT_EQ(LocalizedConstant::GetLocalizedFontSize(VTLanguageType::Thai, 50), 61);
    EXPECT_EQ(LocalizedConstant::GetLocalizedFontSize(VTLanguageType::Korean, 44), 42);
    EXPECT_EQ(LocalizedConstant::GetLocalizedFontSize(VTLanguageType::Korean, 40), 38);
    EXPECT_EQ(LocalizedConstant::GetLocalizedFontSize(VTLanguageType::French, 44), 44);
    EXPECT_EQ(LocalizedConstant::GetLocalizedLineSpacing(VTLanguageType::Ukrainian, 1.0f), 0.9f);
    EXPECT_EQ(LocalizedConstant::GetLocalizedLineSpacing(VTLanguageType::Arabic, 1.0f), 1.0f);
    // An unknown language gets the default font, and an unknown file tag an empty file name.
    EXPECT_EQ(LocalizedConstant::GetLocalizedFont(static_cast<VTLanguageType>(99)), LocalizedConstant::DefaultFontName);
    EXPECT_EQ(LocalizedConstant::GetLocalizedFile(static_cast<LocalizedFileTag>(14)), "");
}

TEST(VTLanguageTest, SystemLocalesMapToGameLanguages) {
    // The two expected results differ where a language is recognised but not offered in the game.
    struct Case {
        SystemLocale locale;
        VTLanguageType system;
        VTLanguageType game;
    };
    // Dutch and Hindi are recognised, but the game then starts in English. Chinese without script
    // or region counts as Traditional, and a script outranks the region, as Hant with CN shows.
    // "fi" must not be taken for "fil", and an unknown or empty language means English.
    const Case cases[] = {
        {{"nl", "", "NL"}, VTLanguageType::Dutch, VTLanguageType::English},
        {{"zh", "", ""}, VTLanguageType::TraditionalChinese, VTLanguageType::TraditionalChinese},
        {{"zh", "", "CN"}, VTLanguageType::SimpleChinese, VTLanguageType::SimpleChinese},
        {{"zh", "Hant", "CN"}, VTLanguageType::TraditionalChinese, VTLanguageType::TraditionalChinese},
        {{"fil", "", ""}, VTLanguageType::Filipino, VTLanguageType::Filipino},
        {{"fi", "", ""}, VTLanguageType::English, VTLanguageType::English},
        {{"hi", "", ""}, VTLanguageType::Hindi, VTLanguageType::English},
        {{"", "", ""}, VTLanguageType::English, VTLanguageType::English},
    };
    for (const Case& c : cases) {
        // Each case has its own platform with the locale set beforehand, and a new manager on top,
        // so no choice carries over from the case before.
        HeadlessOptions options;
        options.locale = c.locale;
        test::ScopedPlatform platform(options);
        VTLanguageManager manager;
        EXPECT_EQ(manager.SystemLanguage(), c.system) << c.locale.language;
        EXPECT_EQ(manager.GameLangauge(), c.game) << c.locale.language;
    }
}

TEST_F(TextFixture, OnlyOfferedLanguagesCanBeChosen) {
    Write("VTLocalizedText/VTLocalizedText-En.xml", R"(<string key="a">A</string>)");
    Catalogue();
    languages.SetGameLangauge(VTLanguageType::German);
    // Hindi is not among the offered languages, so the request is ignored and German stays; there
    // is no fall back to English.
    languages.SetGameLangauge(VTLanguageType::Hindi);
    EXPECT_EQ(languages.GameLangauge(), VTLanguageType::German);

    // None and a language already in the list add nothing, so the count stays at the 18 defaults.
    languages.AddSupportLanguage(VTLanguageType::None);
    languages.AddSupportLanguage(VTLanguageType::German);
    EXPECT_EQ(languages.SupportLanguages().size(), 18u);
    // A new language goes to the end. Arabic keeps its place as the last default at index 17, and
    // Dutch follows it.
    languages.AddSupportLanguage(VTLanguageType::Dutch);
    EXPECT_EQ(languages.SupportLanguages().back(), VTLanguageType::Dutch);
    EXPECT_EQ(languages.SupportLanguages()[17], VTLanguageType::Arabic);
}

}  // namespace
}  // namespace lb
