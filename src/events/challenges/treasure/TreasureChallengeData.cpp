/*
 * Keeps the saved state of the treasure challenge and moves it between locked, open and
 * time-limited. CheckOpen picks the state from whether the player has passed the main levels;
 * while it runs, GetLevel draws a level, LevelCompleted turns a win into a key and the next round,
 * and ClaimReward trades keys for the chest's contents. The level and the chest are drawn on first
 * request and kept in optionals, which the win and the claim empty so that the next request draws
 * anew. Both are saved, so a restart does not roll them again.
 */
#include "events/challenges/treasure/TreasureChallengeData.h"

#include <algorithm>
#include <cmath>

#include "events/EventConfigs.h"
#include "events/EventRewards.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {

constexpr int kRandomBooster = 100;
constexpr int kRandomPreBooster = 200;
constexpr int kRandomGameBooster = 300;
constexpr int kMaxDraws = 10;

// A kRandomBooster mixes the two ranges: a roll of 79 or less gives 31 to 33, a higher one 34 to
// 36. The other two kinds stay within one range.
int DrawBooster(EventRandom& random, int kind) {
    if (kind == kRandomGameBooster) {
        return random.IntBetween(34, 36);
    }
    if (kind == kRandomPreBooster) {
        return random.IntBetween(31, 33);
    }
    return random.IntBetween(1, 100) <= 79 ? random.IntBetween(31, 33) : random.IntBetween(34, 36);
}

}  // namespace

void TCBoxData::Init(const TCBoxCfg& cfg, EventRandom& random) {
    ID = cfg.ID;
    KeyNum = cfg.KeyNum;
    Rewards.clear();
    for (const Reward& reward : cfg.Rewards) {
        if (reward.Type != kRandomBooster && reward.Type != kRandomPreBooster && reward.Type != kRandomGameBooster) {
            Rewards.push_back(reward);
            continue;
        }
        // A count of 2 becomes two separate entries of count 1, each with its own draw.
        for (int n = 0; n < reward.Count; ++n) {
            int type = 0;
            // Redraws while the type is already in the chest, fixed rewards added earlier
            // included. The limit is needed because a range has three types: a fourth from the
            // same range must repeat, and then the tenth draw is kept as it is.
            for (int draw = 0; draw < kMaxDraws; ++draw) {
                type = DrawBooster(random, reward.Type);
                const bool repeats =
                    std::any_of(Rewards.begin(), Rewards.end(), [&](const Reward& r) { return r.Type == type; });
                if (!repeats) {
                    break;
                }
            }
            Rewards.push_back(Reward{type, 1});
        }
    }
    SortRewardsByType(Rewards);
}

void TCBoxData::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(ID, "1");
    encoder.EncodeIntForKey(KeyNum, "3");
    encoder.EncodeStringForKey(RewardListText(Rewards, '#'), "2");
}

void TCBoxData::InitWithCoder(const VTDecoder& decoder) {
    ID = decoder.DecodeIntForKey("1", ID);
    KeyNum = decoder.DecodeIntForKey("3", KeyNum);
    Rewards = ParseRewardList(decoder.DecodeStringForKey("2", {}), '#');
}

TreasureChallengeData::TreasureChallengeData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {
    // A new record counts as changed until InitWithCoder clears the mark.
    MarkDirty();
}

void TreasureChallengeData::CheckOpen() {
    const bool passed = _context.Player->IsPassedAllLevels();
    // Branches that change nothing return early, so the save at the end runs only on a change of
    // state.
    switch (_status) {
        case TreasureStatus::Opened:
            if (passed) {
                return;
            }
            _status = TreasureStatus::LimitedTime;
            _endDate = _context.Now() + kLimitedSeconds;
            break;
        case TreasureStatus::LimitedTime:
            if (!passed) {
                return;
            }
            // Passing the new levels lifts the limit and keeps round, keys and chest, even if the
            // time had already run out.
            _status = TreasureStatus::Opened;
            _endDate = -1;
            break;
        case TreasureStatus::Locked:
            if (!passed) {
                return;
            }
            // Opening from Locked starts over with round 1, chest 1 and no keys. DidClosed leaves
            // the old values in memory, so they have to be reset here.
            _endDate = -1;
            _levelRound = 1;
            _status = TreasureStatus::Opened;
            _joinNum += 1;
            _levelCache.reset();
            _levelPool.clear();
            _keyNum = _keyNumDisplay = 0;
            _boxID = 1;
            _boxData.reset();
            _canAutoShow = _canAutoShowHelp = true;
            break;
    }
    MarkDirtyAndSave();
}

// Returns 0 for an expired limit and also for an open challenge without one, where _endDate is -1.
// Callers must look at the status to tell them apart, as IsActive and CheckFinished do.
int TreasureChallengeData::GetRemainSeconds() const {
    const double now = _context.Now();
    if (_endDate <= 0 || now >= _endDate) {
        return 0;
    }
    return std::max(0, ClampToInt(_endDate - now));
}

bool TreasureChallengeData::IsActive() const {
    if (_status == TreasureStatus::Locked) {
        return false;
    }
    return _status != TreasureStatus::LimitedTime || GetRemainSeconds() >= 1;
}

bool TreasureChallengeData::CheckFinished() const {
    return _status == TreasureStatus::LimitedTime && GetRemainSeconds() < 1;
}

void TreasureChallengeData::DidClosed() {
    _status = TreasureStatus::Locked;
    MarkDirtyAndSave();
}

void TreasureChallengeData::DidAutoShow() {
    _canAutoShow = false;
    MarkDirtyAndSave();
}

void TreasureChallengeData::DidAutoShowHelp() {
    _canAutoShowHelp = false;
    MarkDirtyAndSave();
}

// The cut is rounded down: 25 moves in round 50 lose 2, 30 moves in round 201 lose 4, and 31 moves
// in round 201 lose 6. Rounds 51 to 200 take 15 percent whatever the number of moves.
int TreasureChallengeData::MoveCut(int round, int moves) {
    float factor = 0.10f;
    if (round > 200) {
        factor = moves >= 31 ? 0.20f : 0.15f;
    } else if (round > 50) {
        factor = 0.15f;
    }
    return static_cast<int>(static_cast<float>(moves) * factor);
}

// Writes facts only when it returns true.
bool TreasureChallengeData::IsUsable(int levelID, LevelFacts& facts) const {
    const auto read = _context.Levels == nullptr ? std::nullopt : _context.Levels->GetLevelFacts(levelID);
    if (!read || read->HasGuide || read->IsBonusLevel) {
        return false;
    }
    facts = *read;
    return true;
}

std::optional<TCLevel> TreasureChallengeData::GetLevel() {
    if (_levelCache) {
        // A kept level is checked again because the level files may have changed since it was
        // drawn. HasGuide matters only for a new draw.
        const auto facts =
            _context.Levels == nullptr ? std::nullopt : _context.Levels->GetLevelFacts(_levelCache->LevelID);
        if (facts && !facts->IsBonusLevel) {
            return _levelCache;
        }
        // A bonus level, or one whose file is gone, is not played: draw another.
        _levelCache.reset();
    }
    // One refill of the pool at most: when no id of a fresh pool is usable there is no level to play.
    bool refilled = false;
    while (true) {
        if (_levelPool.empty()) {
            if (refilled) {
                MarkDirtyAndSave();
                return std::nullopt;
            }
            refilled = true;
            // With 400 main levels the pool holds 101 to 350. With 150 or fewer it stays empty,
            // and the next pass of the loop gives up.
            const int first = TreasureChallengeConstant::LevelExcludeBegin + 1;
            const int levels = _context.Levels != nullptr ? _context.Levels->MainLevelCount() : 0;
            const int last = levels - TreasureChallengeConstant::LevelExcludeEnd;
            for (int id = first; id <= last; ++id) {
                _levelPool.push_back(id);
            }
            if (_levelPool.empty()) {
                continue;
            }
        }
        const int index = _context.Random->PickIndex(_levelPool.size());
        const int id = _levelPool[static_cast<std::size_t>(index)];
        // The id leaves the pool whether usable or not, so no level comes twice before the pool
        // runs out and the loop always ends.
        _levelPool.erase(_levelPool.begin() + index);
        LevelFacts facts;
        if (!IsUsable(id, facts)) {
            continue;
        }
        _levelCache = TCLevel{id, _levelRound, -MoveCut(_levelRound, facts.Moves)};
        MarkDirtyAndSave();
        return _levelCache;
    }
}

void TreasureChallengeData::LevelCompleted() {
    _levelRound += 1;
    // _keyNumDisplay stays behind on purpose, so the bar can show the old count until
    // SynBoxPercent catches up.
    _keyNum += 1;
    _levelCache.reset();
    MarkDirtyAndSave();
}

// Not const, since the first call for a chest rolls its contents and saves them; the percent and
// progress getters can therefore write too. The pointer is valid until ClaimReward drops the
// chest.
const TCBoxData* TreasureChallengeData::GetBoxData() {
    if (!_boxData) {
        TCBoxData box;
        box.ID = _boxID;
        // Chest 14 reads row 10. Init then replaces the ID set above with the row's own. Without a
        // row the price stays 0 and the chest cannot be opened.
        const auto found = _configs.TCBoxes.find(BoxCfgRow(_boxID));
        if (found != _configs.TCBoxes.end()) {
            box.Init(found->second, *_context.Random);
        }
        _boxData = std::move(box);
        MarkDirtyAndSave();
    }
    return &*_boxData;
}

bool TreasureChallengeData::CanOpenBox() {
    const TCBoxData* box = GetBoxData();
    return box->KeyNum >= 1 && _keyNum >= box->KeyNum;
}

float TreasureChallengeData::GetBoxPercent() {
    const TCBoxData* box = GetBoxData();
    return box->KeyNum <= 0 ? 0.0f : static_cast<float>(_keyNum) / static_cast<float>(box->KeyNum);
}

float TreasureChallengeData::GetBoxDisplayPercent() {
    const TCBoxData* box = GetBoxData();
    return box->KeyNum <= 0 ? 0.0f : static_cast<float>(_keyNumDisplay) / static_cast<float>(box->KeyNum);
}

std::string TreasureChallengeData::GetBoxDisplayProgress() {
    const TCBoxData* box = GetBoxData();
    return box->KeyNum <= 0 ? std::string() : std::to_string(_keyNumDisplay) + "|" + std::to_string(box->KeyNum);
}

void TreasureChallengeData::ClaimReward() {
    const TCBoxData* box = GetBoxData();
    // A chest without a price is never opened.
    if (box->KeyNum < 1 || _keyNum < box->KeyNum) {
        return;
    }
    PayRewards(*_context.Player, box->Rewards, kCoinBonusTreasureChallenge, true);
    // The price must be read before _boxData is reset, since box points into it. Surplus keys
    // carry over: 5 keys and a price of 3 leave 2 for the next chest.
    _keyNum -= box->KeyNum;
    _keyNumDisplay = _keyNum;
    _boxData.reset();
    _boxID += 1;
    MarkDirtyAndSave();
}

void TreasureChallengeData::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(static_cast<int>(_status), "1");
    encoder.EncodeIntForKey(_joinNum, "a");
    // A locked record needs no more than its status and join count, because opening resets the
    // rest.
    if (_status == TreasureStatus::Locked) {
        return;
    }
    if (_endDate > 0) {
        encoder.EncodeDoubleForKey(_endDate, "2");
    }
    // Values at their default are left out, and InitWithCoder then keeps what the member holds.
    // Loading therefore expects a newly built record.
    if (_levelRound != 1) {
        encoder.EncodeIntForKey(_levelRound, "3");
    }
    if (_levelCache) {
        encoder.EncodeIntForKey(_levelCache->LevelID, "4");
        if (_levelCache->ExtraMoves != 0) {
            encoder.EncodeIntForKey(_levelCache->ExtraMoves, "b");
        }
    }
    encoder.EncodeStringForKey(IntListText(_levelPool, '|'), "5");
    if (_keyNum > 0) {
        encoder.EncodeIntForKey(_keyNum, "6");
    }
    if (_boxID > 1) {
        encoder.EncodeIntForKey(_boxID, "7");
    }
    if (_boxData) {
        encoder.EncodeObjectForKey(*_boxData, "8");
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, "c");
    }
    if (_canAutoShowHelp) {
        encoder.EncodeBoolForKey(true, "d");
    }
}

void TreasureChallengeData::InitWithCoder(const VTDecoder& decoder) {
    const int status = decoder.DecodeIntForKey("1", 0);
    // An unknown status is read as Locked.
    _status = status == 1 || status == 2 ? static_cast<TreasureStatus>(status) : TreasureStatus::Locked;
    _joinNum = decoder.DecodeIntForKey("a", _joinNum);
    ClearDirty();
    if (_status == TreasureStatus::Locked) {
        return;
    }
    _endDate = decoder.DecodeDoubleForKey("2", _endDate);
    _levelRound = decoder.DecodeIntForKey("3", _levelRound);
    // 0 can stand for "no level" because drawn ids start at 101.
    const int cached = decoder.DecodeIntForKey("4", 0);
    if (cached != 0) {
        // The round is not stored with the level. _levelRound serves, as LevelCompleted drops the
        // level whenever it raises the round.
        _levelCache = TCLevel{cached, _levelRound, decoder.DecodeIntForKey("b", 0)};
    }
    _levelPool = ParseIntList(decoder.DecodeStringForKey("5", {}), '|');
    // The shown count starts equal to the real one, so a key whose flight was cut short by a
    // restart is not played again.
    _keyNum = _keyNumDisplay = decoder.DecodeIntForKey("6", _keyNum);
    _boxID = decoder.DecodeIntForKey("7", _boxID);
    if (auto box = decoder.GetDecoderForKey("8")) {
        TCBoxData read;
        read.InitWithCoder(*box);
        _boxData = std::move(read);
    }
    _canAutoShow = decoder.DecodeBoolForKey("c", _canAutoShow);
    _canAutoShowHelp = decoder.DecodeBoolForKey("d", _canAutoShowHelp);
}

}  // namespace lb::events
