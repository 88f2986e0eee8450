/*
 * Turns effect and track identifiers into asset file paths and plays them through the engine's
 * Audio service. SoundManager is the static front: it derives the paths, spaces out repeated
 * effects and hands requests to SoundEngine, a scene component looked up by name. SoundEngine
 * keeps the state: cached clips, one-shot and looped voices, the last start time of an effect, and
 * the current track with any pending fade. Effects play at once, while a music fade is just
 * recorded and then carried out step by step in Update. When the engine, Audio or a file is not
 * available, a request ends quietly without sound.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "framework/app/FrameworkPreferences.h"
#include "framework/core/PersistentService.h"
#include "framework/time/VTDate.h"
#include "framework/ui/VTNode.h"

namespace lb {
namespace {

// Names by position: the effect with value 1 is at index 0, so an entry must keep the same place
// as its enumerator. The names also feed the file paths, and the numeric ranges in
// FileWithSoundEffect count on this order, so inserting an entry in the middle shifts both. With
// too few entries the array's tail would be null pointers, which EffectName cannot turn into
// strings.
constexpr std::array<const char*, kSoundEffectCount> kEffectNames = {"Button",
                                                                     "AlertShow",
                                                                     "Coins",
                                                                     "CoinsFly",
                                                                     "BonusLife",
                                                                     "BonusBooster",
                                                                     "Reward",
                                                                     "Reward2",
                                                                     "BonusMoves",
                                                                     "Match_1",
                                                                     "Match_2",
                                                                     "Match_3",
                                                                     "Match_4",
                                                                     "Match_5",
                                                                     "Match_6",
                                                                     "Swap",
                                                                     "NoMoves",
                                                                     "EffectCreation",
                                                                     "EffectRow",
                                                                     "EffectBomb",
                                                                     "EffectPlaneLaunch",
                                                                     "EffectPlaneFly",
                                                                     "EffectPlaneExplode",
                                                                     "EffectRainbowLight",
                                                                     "EffectRainbow",
                                                                     "EffectSuperBombReady",
                                                                     "EffectSuperBomb",
                                                                     "EffectSuperRainbowReady",
                                                                     "EffectSuperRainbow",
                                                                     "EffectMix",
                                                                     "LevelComplete",
                                                                     "GameSuccess",
                                                                     "GameFail",
                                                                     "GamePlayOn",
                                                                     "RetentionBubbleShow",
                                                                     "UsePreBooster",
                                                                     "UseGameBooster",
                                                                     "UseBoosterShuffle",
                                                                     "BuildSlot",
                                                                     "BuildSlotParticle",
                                                                     "DesignCompleted",
                                                                     "UnlockedRoom",
                                                                     "StarFly",
                                                                     "StarUse",
                                                                     "GiftFly",
                                                                     "Progress1",
                                                                     "Progress2",
                                                                     "Spin",
                                                                     "BoxFly",
                                                                     "CollectKey",
                                                                     "KeyShow",
                                                                     "NewBox",
                                                                     "OpenDoor",
                                                                     "PiggyBankOpen",
                                                                     "PiggyBankSave",
                                                                     "PiggyBankShow",
                                                                     "CERewardShow",
                                                                     "CERewardFly",
                                                                     "CEProgressEnd",
                                                                     "CEProgressGain",
                                                                     "CECollectTargetLand",
                                                                     "CECollectTargetShow",
                                                                     "RCProgressShow",
                                                                     "RCProgressAdd",
                                                                     "RCBox",
                                                                     "RCPlayerMove",
                                                                     "SRProgressAdd",
                                                                     "SRRewardShow",
                                                                     "TQJokerLaugh",
                                                                     "TQAvatarFall",
                                                                     "TQAvatarMatch",
                                                                     "TQAvatarMultiJump",
                                                                     "TQAvatarSingleJump",
                                                                     "TQPillarPop",
                                                                     "TQWin",
                                                                     "TQFail",
                                                                     "MergeMerge1",
                                                                     "MergeMerge2",
                                                                     "MergeMerge3",
                                                                     "MergeMerge4",
                                                                     "MergeMerge5",
                                                                     "MergeMerge6",
                                                                     "MergeMerge7",
                                                                     "MergeMerge8",
                                                                     "MergeMerge9",
                                                                     "MergeMerge10",
                                                                     "MergeBoxBreak",
                                                                     "MergeCurrencyClick",
                                                                     "MergeCashSpread",
                                                                     "MergeEnergySpread",
                                                                     "MergeFull",
                                                                     "MergeItemAccelerate",
                                                                     "MergeItemRedo",
                                                                     "MergeItemSell",
                                                                     "MergeItemUnavailable",
                                                                     "MergeLockClick",
                                                                     "MergeLockUnlock",
                                                                     "MergeOrderSubmit",
                                                                     "MergeSourceAvailable",
                                                                     "MergeSourceShoot",
                                                                     "MergePictureCollect",
                                                                     "MergePictureMerge",
                                                                     "MergeAlbumCollectCash",
                                                                     "MergeTreasureCollectEnergy",
                                                                     "MergeNormalCollectEnergy",
                                                                     "MergeAlbumRewardUnlock",
                                                                     "MergeAlbumRewardClaim",
                                                                     "MergeAlbumPictureUnlock",
                                                                     "MergeEnergyShopOpen",
                                                                     "MergeGenerateBubble",
                                                                     "MergeOrderFullfill",
                                                                     "MergeStoreOpen",
                                                                     "MergeBubbleBreak",
                                                                     "SEStickerFlip",
                                                                     "SEStickerCollect",
                                                                     "SEStickerCheck",
                                                                     "NightmareBegin",
                                                                     "NightmareSnow",
                                                                     "EncounterFire",
                                                                     "GraduationThunder",
                                                                     "TroubleWater",
                                                                     "TroubleRain",
                                                                     "ElementBook",
                                                                     "ElementGrass",
                                                                     "ElementRope",
                                                                     "ElementCookie",
                                                                     "ElementDoor",
                                                                     "ElementSoda",
                                                                     "ElementCrystalBallMatch",
                                                                     "ElementCrystalBallExplode",
                                                                     "ElementHay",
                                                                     "ElementStatue",
                                                                     "ElementWall",
                                                                     "ElementBox",
                                                                     "ElementFireTruck",
                                                                     "ElementFireTruckExplode",
                                                                     "ElementJam",
                                                                     "ElementJar",
                                                                     "ElementCat",
                                                                     "ElementMilkshake",
                                                                     "ElementButtonCollect",
                                                                     "ElementButtonExplode",
                                                                     "ElementButtonMatch",
                                                                     "ElementCarpetRollExplode",
                                                                     "ElementCarpetRollMatch",
                                                                     "ElementCandyCollect",
                                                                     "ElementPinataExplode",
                                                                     "ElementPinataMatch",
                                                                     "ElementJuicer1",
                                                                     "ElementJuicer2",
                                                                     "ElementJuicerExplode",
                                                                     "ElementJuicerReset",
                                                                     "ElementIce",
                                                                     "ElementJigsawExplode",
                                                                     "ElementJigsawShow",
                                                                     "ElementJigsawLand",
                                                                     "ElementJigsawDisappear",
                                                                     "ElementHydrangeaExplode1",
                                                                     "ElementHydrangeaExplode2",
                                                                     "ElementHydrangeaExplode3",
                                                                     "ElementHydrangeaExplode4",
                                                                     "ElementHydrangeaSpread",
                                                                     "ElementBilliardsChange",
                                                                     "ElementBilliardsCollect",
                                                                     "ElementKiteActivate",
                                                                     "ElementKiteMove",
                                                                     "ElementKiteCollect",
                                                                     "ElementJamjarExplode1",
                                                                     "ElementJamjarExplode2",
                                                                     "ElementJamjarExplode3",
                                                                     "ElementPokerExplode",
                                                                     "ElementPokerBooster",
                                                                     "ElementPokerIcelock",
                                                                     "ElementPokerObstacle",
                                                                     "ElementYoyoFly",
                                                                     "ElementYoyoFinalFly",
                                                                     "ElementYoyoCollect",
                                                                     "ElementYoyoCollectFull",
                                                                     "ElementYoyoCollectTurn",
                                                                     "ElementCakeBoxExplode",
                                                                     "ElementCakeRollExplode",
                                                                     "ElementCakeCollect",
                                                                     "ElementChickExplode1",
                                                                     "ElementChickExplode23",
                                                                     "ElementChickCollect",
                                                                     "ElementGlassExplode",
                                                                     "ElementGlassBoom",
                                                                     "ElementBlindsCollect",
                                                                     "ElementBlindsExplode",
                                                                     "ElementLollipopCollect",
                                                                     "ElementLollipopExplode",
                                                                     "ElementSkirtCollect",
                                                                     "ElementSafe3to2",
                                                                     "ElementSafe2to1",
                                                                     "ElementSafe1to3",
                                                                     "ElementSafeLock",
                                                                     "ElementSafeBullion",
                                                                     "ElementLogCollect",
                                                                     "ElementPlasmaCharge1",
                                                                     "ElementPlasmaCharge2",
                                                                     "ElementPlasmaActivate",
                                                                     "ElementSnowmanExplode",
                                                                     "ElementSnowmanHit",
                                                                     "PlotCallRing"};

// Files that do not follow the naming rule.
struct FileException {
    SoundEffect effect;
    // Relative to kSoundsFolder and without the extension. It may carry its own subfolder, as the
    // TreasureQuest entries do, because the folder rules are not applied to an exception.
    const char* file;
};
// Needed where SnakeWords would give another spelling or the file sits in another folder. Reward2
// would become "reward_2" but its file is "reward2", and ElementSafe3to2 would become
// "element_safe_3to_2" instead of "element_safe_3-2". An effect that is absent from this table
// goes by the rule.
constexpr FileException kFileExceptions[] = {
    {SoundEffect::Button, "button_click"},
    {SoundEffect::Reward2, "reward2"},
    {SoundEffect::Progress1, "progress1"},
    {SoundEffect::Progress2, "progress2"},
    {SoundEffect::EffectPlaneLaunch, "plane_launch"},
    {SoundEffect::EffectPlaneFly, "plane_fly"},
    {SoundEffect::EffectPlaneExplode, "plane_explode"},
    {SoundEffect::LevelComplete, "level_completed"},
    {SoundEffect::GamePlayOn, "game_playon"},
    {SoundEffect::UseBoosterShuffle, "booster_shuffle"},
    {SoundEffect::RetentionBubbleShow, "RetentionBubble_Show"},
    {SoundEffect::CERewardShow, "CollectEvent_Reward_Show"},
    {SoundEffect::CERewardFly, "CollectEvent_Reward_Fly"},
    {SoundEffect::CEProgressEnd, "CollectEvent_Progress_End"},
    {SoundEffect::CEProgressGain, "CollectEvent_Progress_Gain"},
    {SoundEffect::CECollectTargetLand, "CollectEvent_CollectTarget_Land"},
    {SoundEffect::CECollectTargetShow, "CollectEvent_CollectTarget_Show"},
    {SoundEffect::RCProgressShow, "RCProgress_Show"},
    {SoundEffect::RCProgressAdd, "RCProgress_Add"},
    {SoundEffect::RCBox, "RCBox"},
    {SoundEffect::RCPlayerMove, "RCPlayer_Move"},
    {SoundEffect::SRProgressAdd, "SRProgress_Add"},
    {SoundEffect::SRRewardShow, "SRReward_Show"},
    {SoundEffect::TQJokerLaugh, "TreasureQuest/TQJoker_Laugh"},
    {SoundEffect::TQAvatarFall, "TreasureQuest/TQAvatar_Fall"},
    {SoundEffect::TQAvatarMatch, "TreasureQuest/TQAvatar_Match"},
    {SoundEffect::TQAvatarMultiJump, "TreasureQuest/TQAvatar_MultiJump"},
    {SoundEffect::TQAvatarSingleJump, "TreasureQuest/TQAvatar_SingleJump"},
    {SoundEffect::TQPillarPop, "TreasureQuest/TQPillar_Pop"},
    {SoundEffect::TQWin, "TreasureQuest/TQMain_Win"},
    {SoundEffect::TQFail, "TreasureQuest/TQMain_Fail"},
    {SoundEffect::ElementIce, "element_ice_match"},
    {SoundEffect::ElementYoyoFinalFly, "element_yoyo_finalFly"},
    {SoundEffect::ElementYoyoCollectFull, "element_yoyo_collectFull"},
    {SoundEffect::ElementYoyoCollectTurn, "element_yoyo_turn"},
    {SoundEffect::ElementCakeBoxExplode, "element_cakebox_explode"},
    {SoundEffect::ElementCakeRollExplode, "element_cakeroll_explode"},
    {SoundEffect::ElementJamjarExplode1, "element_jamjar_explode1"},
    {SoundEffect::ElementJamjarExplode2, "element_jamjar_explode2"},
    {SoundEffect::ElementJamjarExplode3, "element_jamjar_explode3"},
    {SoundEffect::ElementChickExplode1, "element_chick_explode1"},
    {SoundEffect::ElementChickExplode23, "element_chick_explode23"},
    {SoundEffect::ElementPlasmaCharge1, "element_plasma_charge1"},
    {SoundEffect::ElementPlasmaCharge2, "element_plasma_charge2"},
    {SoundEffect::ElementSafe3to2, "element_safe_3-2"},
    {SoundEffect::ElementSafe2to1, "element_safe_2-1"},
    {SoundEffect::ElementSafe1to3, "element_safe_1-3"},
};

// Ends with a slash because file names and subfolders are appended to it directly.
constexpr const char* kSoundsFolder = "Audio/Sounds/";

// "ElementHydrangeaExplode1" -> "element_hydrangea_explode_1"; a capital run before a word is one word
// ("SEStickerFlip" -> "se_sticker_flip").
std::string SnakeWords(std::string_view name) {
    std::string out;
    // The character tests go through unsigned char because the C classification functions are
    // undefined for negative values, which a plain char can hold.
    auto isUpper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // An underscore already in the name is kept as the separator.
        if (c == '_') {
            out += '_';
            continue;
        }
        bool boundary = false;
        // The first character never gets a separator in front of it, and neither does one that
        // follows an underscore, so "Match_1" gives "match_1" and not "match__1".
        if (i > 0 && name[i - 1] != '_') {
            char p = name[i - 1];
            // One character of lookahead tells the last capital of a run, which starts the next
            // word, from a capital inside the run.
            bool nextLower = i + 1 < name.size() && isLower(name[i + 1]);
            // Three places start a word: a capital after a lower-case letter or digit, the last
            // capital of a run when a lower-case letter follows, and the first digit after a
            // non-digit. In "CERewardShow" the E is followed by R, so it stays with C, while the R
            // is followed by e and starts a word: "ce_reward_show". In "MergeMerge10" the 1 starts
            // a word and the 0 does not: "merge_merge_10".
            boundary = (isUpper(c) && (isLower(p) || isDigit(p))) || (isUpper(c) && isUpper(p) && nextLower) ||
                       (isDigit(c) && !isDigit(p));
        }
        if (boundary) {
            out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Unix seconds, for the repeat guard.
double Now() {
    return VTDate::Timestamp();
}

}  // namespace

// Values count from 1, hence the shift by one into the table. Zero, negative and too large values
// give an empty string.
std::string SoundManager::EffectName(SoundEffect effect) {
    int value = static_cast<int>(effect);
    return value >= 1 && value <= kSoundEffectCount ? kEffectNames[static_cast<std::size_t>(value - 1)] : "";
}

// Tries the exceptions first, then builds the name with SnakeWords and picks a folder by the
// effect's numeric value. The path is built without checking that the file exists; ClipOf does
// that. An out-of-range value gives an empty string, which ClipOf treats as a missing sound.
std::string SoundManager::FileWithSoundEffect(SoundEffect effect) {
    int value = static_cast<int>(effect);
    if (value < 1 || value > kSoundEffectCount) {
        return "";
    }
    // This must come before the range rules, since an exception gives the whole path below the
    // sounds folder and must not get a second folder or prefix.
    for (const FileException& exception : kFileExceptions) {
        if (exception.effect == effect) {
            return std::string(kSoundsFolder) + exception.file + ".ogg";
        }
    }
    std::string words = SnakeWords(EffectName(effect));
    // Values 77 to 113 are MergeMerge1 through MergeBubbleBreak in the name table. Value 86,
    // MergeMerge10, gives "Audio/Sounds/Merge/merge_merge_10.ogg". A new effect placed inside or
    // before this block means that the bounds here and below have to move too.
    if (value >= 77 && value <= 113) {
        return std::string(kSoundsFolder) + "Merge/" + words + ".ogg";
    }
    // Values 114 to 116 are the three SESticker effects; 114 gives
    // "Audio/Sounds/StickerEvent/se_sticker_flip.ogg".
    if (value >= 114 && value <= 116) {
        return std::string(kSoundsFolder) + "StickerEvent/" + words + ".ogg";
    }
    // Values 117 to 122 run from NightmareBegin to TroubleRain. Besides the folder they get a file
    // prefix, so 117 gives "Audio/Sounds/Broken/broken_nightmare_begin.ogg".
    if (value >= 117 && value <= 122) {
        return std::string(kSoundsFolder) + "Broken/broken_" + words + ".ogg";
    }
    return std::string(kSoundsFolder) + words + ".ogg";
}

// A value without a track, None among them, gives an empty path, which PlayBackground takes as
// nothing to play.
std::string SoundManager::FileWithSoundBackground(SoundBackground background) {
    switch (background) {
        case SoundBackground::Main:
            return "Audio/Bgm/main.ogg";
        case SoundBackground::Game:
            return "Audio/Bgm/game.ogg";
        case SoundBackground::Broken:
            return "Audio/Bgm/broken.ogg";
        default:
            return "";
    }
}

namespace {

// With fading, the request is just stored and the engine's Update makes the change over the
// following frames; without it, the track starts looping at the given volume within this call.
// Without an engine the request is dropped.
void PlayTrack(SoundBackground track, float volume, bool fading) {
    if (SoundEngine* engine = SoundEngine::Instance()) {
        if (fading) {
            engine->FadeToBackground(track, volume);
        } else {
            engine->PlayBackground(track, true, volume);
        }
    }
}

}  // namespace

// Each of the three tracks has its own volume constant, which serves as the start volume of a
// direct play and as the end volume of a fade.
void SoundManager::PlayMainBackground(bool fading) {
    PlayTrack(BackgroundMain, kMainVolume, fading);
}

void SoundManager::PlayGameBackground(bool fading) {
    PlayTrack(BackgroundGame, kGameVolume, fading);
}

void SoundManager::PlayBrokenBackground(bool fading) {
    PlayTrack(BackgroundBroken, kBrokenVolume, fading);
}

void SoundManager::StopBackground() {
    if (SoundEngine* engine = SoundEngine::Instance()) {
        engine->StopBackground();
    }
}

// Applies the repeat guard and then leaves the rest to the engine. The guard works per effect, so
// two different effects never hold each other back.
void SoundManager::PlayEffect(SoundEffect effect, bool loop, bool ignoreEffectTime, float volume) {
    SoundEngine* engine = SoundEngine::Instance();
    if (!engine) {
        return;
    }
    // The start times live in the engine, not in this static class, so they last as long as the
    // engine object does.
    auto& times = engine->SoundEffectTimes();
    double now = Now();
    if (!ignoreEffectTime) {
        // Skips the play when the same effect was started less than kRepeatSeconds ago. The second
        // comparison matters after the clock is set back: with a last start at 100 and a current
        // time of 40 the difference is -60, which is below the limit, and the effect would stay
        // silent until the clock passed 100 again.
        auto last = times.find(effect);
        // A clock that went backwards never silences an effect.
        if (last != times.end() && now - last->second < static_cast<double>(kRepeatSeconds) && now > last->second) {
            return;
        }
    }
    // The time is stored for unguarded plays too, so they hold back a guarded play that follows
    // closely. It is stored before the engine decides, so it counts even if effects are switched
    // off or the file is missing.
    times[effect] = now;
    engine->PlayEffect(effect, loop, volume);
}

// The arguments are copied into the callback, and PlayEffect runs in full when the delay is over.
// The repeat guard and the player's sound setting are therefore judged at that moment, not when
// the delay is requested. With isRealTime the delay runs on the real clock instead of the scaled
// one.
void SoundManager::DelayPlayEffect(SoundEffect effect, float delay, bool loop, bool ignoreEffectTime, float volume,
                                   bool isRealTime) {
    if (SoundEngine* engine = SoundEngine::Instance()) {
        engine->PerformCallback([=] { PlayEffect(effect, loop, ignoreEffectTime, volume); }, delay, isRealTime);
    }
}

// Forgetting the start time lets the effect play again at once without meeting the repeat guard.
// The engine call ends a looped play; a one-shot that is already sounding runs to its end.
void SoundManager::StopEffect(SoundEffect effect) {
    if (SoundEngine* engine = SoundEngine::Instance()) {
        engine->SoundEffectTimes().erase(effect);
        engine->StopLoopedEffect(effect);
    }
}

// Index 0 is silent, 1 to 5 pick the sound with that number, and any other value gives Match_6.
// For index 3 the sum is Match_1 + 3 - 1, which is Match_3, so the Match enumerators must stay
// consecutive. The repeat guard applies, but separately for each of the sounds.
void SoundManager::PlayMatchSoundEffect(int matchIndex) {
    if (matchIndex == 0) {
        return;
    }
    SoundEffect effect = matchIndex >= 1 && matchIndex <= 5
                             ? static_cast<SoundEffect>(static_cast<int>(SoundEffect::Match_1) + matchIndex - 1)
                             : SoundEffect::Match_6;
    PlayEffect(effect, false, false, 1.0f);
}

// May give null, which is why the callers in this code test the result before using it.
SoundEngine* SoundEngine::Instance() {
    return PersistentInstance<SoundEngine>(kObjectName);
}

// Looks the object up under the same name that Instance uses, so the two must share kObjectName.
// Without a world or such an object nothing happens.
void SoundEngine::End() {
    if (World* world = World::InstanceOrNull()) {
        if (Object* object = world->Find(kObjectName, true)) {
            object->Destroy();
        }
    }
}

SoundEngine::~SoundEngine() = default;

// Without a preferences object music counts as on, so sound does not depend on the preferences
// being there.
bool SoundEngine::MusicOn() {
    const FrameworkPreferences* preferences = FrameworkPreferences::Instance();
    return !preferences || preferences->IsBackgroundSoundOn();
}

// The same default as MusicOn, but for the separate effects setting: on when there are no
// preferences.
bool SoundEngine::EffectsOn() {
    const FrameworkPreferences* preferences = FrameworkPreferences::Instance();
    return !preferences || preferences->IsEffectSoundOn();
}

// Gives 1 until this engine has started a track, and also when there is no Audio. Update and
// FadeToBackground read the current volume from here instead of keeping a copy, so a volume set in
// between is picked up by a running fade.
float SoundEngine::BackgroundVolume() const {
    return _backgroundSound && Audio::HasInstance() ? Audio::Instance().MusicVolume() : 1.0f;
}

// Does nothing before this engine has started a track, so music it did not start keeps its volume.
void SoundEngine::SetBackgroundVolume(float volume) {
    if (_backgroundSound && Audio::HasInstance()) {
        Audio::Instance().SetMusicVolume(volume);
    }
}

// Switches tracks at once. The file is found and loaded before any state changes, so a failed
// request leaves the present track, its volume and a running fade as they were.
void SoundEngine::PlayBackground(SoundBackground background, bool isLoop, float volume) {
    // Handled before the music setting is tested, so that stopping also works while music is
    // switched off.
    if (background == SoundBackground::None) {
        StopBackground();
        return;
    }
    if (!MusicOn() || !Audio::HasInstance()) {
        return;
    }
    Audio& audio = Audio::Instance();
    // Asking for the track that is already sounding does not restart it, and the given volume is
    // not applied. A paused track does not count as sounding: it is loaded again and starts from
    // the beginning.
    if (background == _currentBackground && _backgroundSound && audio.MusicPlaying() && !audio.MusicPaused()) {
        return;
    }
    std::string file = SoundManager::FileWithSoundBackground(background);
    if (file.empty() || !Assets::HasInstance() || !Assets::Instance().Exists(file)) {
        return;
    }
    auto bytes = Assets::Instance().LoadBytes(file);
    if (!bytes) {
        return;
    }
    // From here on the new track is certain. Clearing the fade flag keeps Update from pulling the
    // volume, or the track itself, towards an earlier fade target.
    _currentBackground = background;
    _isFadingSound = false;
    _backgroundSound = true;
    // The whole encoded file is copied into a string, which is the form in which Audio takes music
    // data.
    audio.PlayMusic(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), isLoop, volume);
}

// The current track is cleared even when nothing is sounding. Otherwise a later fade to the same
// track at the same volume would look finished already in FadeToBackground and nothing would
// start.
void SoundEngine::StopBackground() {
    _currentBackground = SoundBackground::None;
    if (_backgroundSound && Audio::HasInstance() && Audio::Instance().MusicPlaying()) {
        Audio::Instance().StopMusic();
    }
}

// Records the target track and volume; Update does the work. Asking for the present track at
// another volume, for example Main at 0.5 while it plays at 1.0, changes the volume without
// reloading the file. Asking for what is already there cancels a pending fade.
void SoundEngine::FadeToBackground(SoundBackground background, float volume) {
    if (background != _currentBackground || !VTNumber::IsFloatEqual(BackgroundVolume(), volume)) {
        // With music switched off a fade to a track is refused and leaves an earlier fade
        // untouched, but a fade to None is accepted, so music can still be faded out.
        if (background != SoundBackground::None && !MusicOn()) {
            return;
        }
        _fadeToBackground = background;
        _fadeToVolume = volume;
        _isFadingSound = true;
    } else {
        _isFadingSound = false;
    }
}

// Leaves the current track and fade target in place, so ResumeBackground can go on from there.
void SoundEngine::PauseBackground() {
    if (_backgroundSound && Audio::HasInstance() && Audio::Instance().MusicPlaying()) {
        Audio::Instance().PauseMusic();
    }
}

void SoundEngine::ResumeBackground() {
    if (_backgroundSound && Audio::HasInstance()) {
        Audio::Instance().ResumeMusic();
    }
}

// Moves a pending fade on by one frame. Another track is first lowered to 0, then PlayFadingSound
// starts the target at 0, and later frames raise it to its volume. The volume changes by 1 per
// second: going from 0.5 to 0 and then up to 0.8 takes about 1.3 seconds.
void SoundEngine::Update(float) {
    if (!_isFadingSound) {
        return;
    }
    // Uses the unscaled frame time instead of the passed one, so a fade still runs while the
    // game's time scale is 0.
    float dt = GetWorld().Time().realDeltaSeconds;
    if (_currentBackground != SoundBackground::None) {
        float v = BackgroundVolume();
        // The target track is the one playing, either because just its volume changes or because
        // PlayFadingSound has started it. What remains is to bring the volume to the target.
        if (_currentBackground == _fadeToBackground) {
            // The clamp keeps a long frame from overshooting: at 0.95 with a target of 1.0 and a
            // frame of 0.1 seconds the sum is 1.05, and min gives 1.0. It also lets the volume
            // meet the target, which ends the fade.
            v = v < _fadeToVolume ? std::min(_fadeToVolume, v + dt) : std::max(_fadeToVolume, v - dt);
            SetBackgroundVolume(v);
            if (VTNumber::IsFloatEqual(v, _fadeToVolume)) {
                _isFadingSound = false;
            }
            return;
        }
        // The other track is still audible, so lower it and wait for the next frame. The swap
        // comes in the first frame that finds the volume at 0. If no track is current, this part
        // is skipped and the target starts right away.
        if (v > 0.0f) {
            SetBackgroundVolume(std::max(0.0f, v - dt));
            return;
        }
    }
    PlayFadingSound();
}

// Carries out the swap in the middle of a fade, once the old track is silent or there is none. The
// result tells whether a track was started; Update does not use it.
bool SoundEngine::PlayFadingSound() {
    if (_fadeToBackground == SoundBackground::None) {
        StopBackground();  // the flag stays: this repeats until the next music call
        return false;
    }
    std::string file = SoundManager::FileWithSoundBackground(_fadeToBackground);
    std::optional<std::vector<std::byte>> bytes;
    // The music setting is tested again because it may have changed since the fade was requested.
    if (MusicOn() && Audio::HasInstance() && Assets::HasInstance() && Assets::Instance().Exists(file)) {
        bytes = Assets::Instance().LoadBytes(file);
    }
    // Giving up ends the fade, so that Update does not look for the file again on each frame. With
    // no current track recorded, the next request for any track counts as a change.
    if (!bytes) {
        _isFadingSound = false;
        _currentBackground = SoundBackground::None;
        return false;
    }
    // The fade flag stays set on purpose. With the current track now equal to the target, the next
    // Update takes the branch that raises the volume from 0 to _fadeToVolume.
    _currentBackground = _fadeToBackground;
    _backgroundSound = true;
    // Audio needs no test of its own here, because the bytes were loaded under a condition that
    // includes its presence.
    Audio::Instance().PlayMusic(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), true, 0.0f);
    return true;
}

// Loads the effect's clip on first use and answers from the cache afterwards; 0 means there is no
// clip. The caller must have checked that Audio exists, as PreloadEffect and PlayEffect do.
ClipId SoundEngine::ClipOf(SoundEffect effect) {
    if (auto cached = _soundEffectAudioClips.find(effect); cached != _soundEffectAudioClips.end()) {
        return cached->second;
    }
    std::string file = SoundManager::FileWithSoundEffect(effect);
    // A sound not made yet is silent, never an error: the log says which.
    if (file.empty() || !Assets::HasInstance() || !Assets::Instance().Exists(file)) {
        Diagnostics::Log(LogLevel::Warning, "SoundEngine PlayEffect " + SoundManager::EffectName(effect) +
                                                " fail. did not find sound effect file.");
        return 0;
    }
    auto bytes = Assets::Instance().LoadBytes(file);
    if (!bytes) {
        return 0;
    }
    ClipId clip = Audio::Instance().LoadClip(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Failures are not cached, so a sound that is missing now is looked for again, and logged
    // again, at the next play.
    if (clip != 0) {
        _soundEffectAudioClips[effect] = clip;
    }
    return clip;
}

// Fills the clip cache ahead of time so that the first play need not read the file. The effects
// setting plays no part, so the clip is ready if effects are switched on later.
void SoundEngine::PreloadEffect(SoundEffect effect) {
    if (Audio::HasInstance()) {
        ClipOf(effect);
    }
}

// Gives 0 when the request was accepted and INVALID_AUDIO_ID when not; the result is no voice id,
// and LoopedVoice is the way to get at a loop's voice. One-shots and loops are tracked apart:
// several one-shots may overlap, even of one effect, while an effect has at most one loop.
int SoundEngine::PlayEffect(SoundEffect effect, bool loop, float volume) {
    bool on = EffectsOn();
    // With effects switched off a one-shot is dropped, but a loop goes on and is paused right
    // after its start. That way it is known to the engine and ResumeLoopEffects can make it heard
    // later.
    if ((!on && !loop) || !Audio::HasInstance()) {
        return INVALID_AUDIO_ID;
    }
    ClipId clip = ClipOf(effect);
    if (clip == 0) {
        return INVALID_AUDIO_ID;
    }
    Audio& audio = Audio::Instance();
    if (!loop) {
        // One-shots share one source: the newest volume applies to those still sounding.
        std::erase_if(_effectSound, [&](VoiceId v) { return !audio.IsActive(v); });
        // For example, a sound playing at 1.0 drops to 0.3 as soon as another one-shot starts at
        // 0.3. Ended voices are removed first, which also keeps the list from growing.
        for (VoiceId v : _effectSound) {
            audio.SetVolume(v, volume);
        }
        VoiceId voice = audio.Play(clip, volume, false);
        if (voice != kNoVoice) {
            _effectSound.push_back(voice);
        }
        return 0;
    }
    float sourceVolume = volume;
    // If a loop was started at 0.5 and is requested again at 1.0, it restarts at 0.5. The kept
    // volume goes away with the entry in StopLoopedEffect, after which a new play uses its own
    // volume. The old voice has to be stopped here, since the entry below is overwritten and its
    // id would be lost.
    if (auto kept = _loopedEffectSound.find(effect); kept != _loopedEffectSound.end()) {
        // A second looped play restarts the sound at the volume its source keeps.
        sourceVolume = kept->second.volume;
        audio.Stop(kept->second.voice);
    }
    VoiceId voice = audio.Play(clip, sourceVolume, true);
    _loopedEffectSound[effect] = {voice, sourceVolume};
    if (!on) {
        audio.Pause(voice);
    }
    return 0;
}

// Erasing the entry forgets both the voice and its kept volume. An effect without a loop is
// ignored, and without Audio the entry stays.
void SoundEngine::StopLoopedEffect(SoundEffect effect) {
    if (auto kept = _loopedEffectSound.find(effect); kept != _loopedEffectSound.end() && Audio::HasInstance()) {
        Audio::Instance().Stop(kept->second.voice);
        _loopedEffectSound.erase(kept);
    }
}

// Gives kNoVoice for an effect that has no loop. A paused loop still has its entry and so gives
// its voice.
VoiceId SoundEngine::LoopedVoice(SoundEffect effect) const {
    auto kept = _loopedEffectSound.find(effect);
    return kept != _loopedEffectSound.end() ? kept->second.voice : kNoVoice;
}

// Pauses the one-shots as well as the loops, whatever the name suggests. The one-shot list may
// still hold voices that have ended, because it is tidied just when the next one-shot plays.
void SoundEngine::PauseLoopEffects() {
    if (!Audio::HasInstance()) {
        return;
    }
    for (VoiceId v : _effectSound) {
        Audio::Instance().Pause(v);
    }
    for (const auto& [effect, source] : _loopedEffectSound) {
        Audio::Instance().Pause(source.voice);
    }
}

// The counterpart of PauseLoopEffects, over the same two collections. It also resumes loops that
// PlayEffect started paused.
void SoundEngine::ResumeLoopEffects() {
    if (!Audio::HasInstance()) {
        return;
    }
    for (VoiceId v : _effectSound) {
        Audio::Instance().Resume(v);
    }
    for (const auto& [effect, source] : _loopedEffectSound) {
        Audio::Instance().Resume(source.voice);
    }
}

// Silences music and effects together without forgetting any of them, so ResumeActive can pick up
// the same voices and track.
void SoundEngine::ResignActive() {
    PauseBackground();
    PauseLoopEffects();
}

void SoundEngine::ResumeActive() {
    ResumeBackground();
    ResumeLoopEffects();
}

// A static entry for callers that hold no engine; without an engine it does nothing.
void SoundEngine::AppResignActive() {
    if (SoundEngine* engine = Instance()) {
        engine->ResignActive();
    }
}

void SoundEngine::AppResumeActive() {
    if (SoundEngine* engine = Instance()) {
        engine->ResumeActive();
    }
}

// The timer is registered with this component as its owner, and the returned handle stands for it.
// The callback is moved into the timer's function, and an empty one is tolerated: the timer then
// fires without effect.
TimerHandle SoundEngine::PerformCallback(std::function<void()> callback, float delayTime, bool realtime) {
    return GetWorld().Timers().After(
        this, delayTime,
        [callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        },
        realtime ? Clock::Real : Clock::Scaled);
}

// Releases what this engine holds in Audio, which is shared and may already be gone at this point.
// The voices are stopped before the clips are unloaded, so that no voice is still playing from a
// clip that is being removed.
void SoundEngine::OnDestroy() {
    if (!Audio::HasInstance()) {
        return;
    }
    Audio& audio = Audio::Instance();
    for (VoiceId v : _effectSound) {
        audio.Stop(v);
    }
    for (const auto& [effect, source] : _loopedEffectSound) {
        audio.Stop(source.voice);
    }
    for (const auto& [effect, clip] : _soundEffectAudioClips) {
        audio.UnloadClip(clip);
    }
    // Music is stopped just when this engine has started a track, so that music begun elsewhere
    // goes on.
    if (_backgroundSound && audio.MusicPlaying()) {
        audio.StopMusic();
    }
}

// Although the guard is skipped, the start time is still recorded, so a guarded play of the same
// effect shortly afterwards is held back.
void SoundManagerUiSound::Start(SoundEffect effect, bool loop, float volume) {
    // The kit has spaced its repeats already.
    SoundManager::PlayEffect(effect, loop, /*ignoreEffectTime=*/true, volume);
}

}  // namespace lb
