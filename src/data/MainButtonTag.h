#pragma once
// The numbered taps of the lobby-type scenes' HUDs (`MainLayer::ButtonTag`): what a button reports to its scene.
// Layers below the lobby that lay out HUD buttons of their own (the design layers) name their taps with it.

namespace lb {

enum class MainButtonTag : int {
    CoinPanel = 100,
    LifePanel = 101,
    StarPanel = 102,
    Settings = 104,
    ChooseRoom = 200,
    DesignModeOn = 201,
    DesignModeOff = 202,
    MainPlay = 203,
    Design = 204,
    Merge = 205,
    BrokenRoom = 206,
    DailyBonus = 300,
    SpecialOffer = 301,
    TreasureChallenge = 302,
    VideoSpin = 303,
    Message = 304,
    PiggyBank = 305,
    CollectEvent = 306,
    MagicChallenge = 307,
    MysterGift = 308,
    RaceChallenge = 309,
    HolidaySale = 310,
    SuperRainbow = 311,
    TreasureQuest = 312,
    StickerEvent = 313,
    TreasureChallengeInfo = 400,
    TreasureChallengePlay = 401,
    TreasureChallengeBack = 402,
    MagicChallengeInfo = 500,
    MagicChallengePlay = 501,
    MagicChallengeBack = 502,
    MagicChallengeLifePanel = 503,
    TulipPanel = 601,
    ChooseBrokenRoom = 602,
    BrokenDesignOn = 603,
    BrokenDesignOff = 604,
    BrokenExit = 605,
    Promote = 700,
    TestMain = 1000,
    GM = 1001,
};

}  // namespace lb
