/*
 * Owns the parts of the merge save, makes them on demand and decides when the whole record is
 * written. InitWithCoder runs first and keeps the board as text; Attach then brings the services,
 * links the loaded parts to this root and builds the board. Changes arrive through DataChanged,
 * which ends in Save. The counter _holdSaves postpones writes while it is above zero, and
 * _saveHeld remembers that one was asked for, so whoever brings the counter back to zero must deal
 * with that flag.
 */
#include "merge/core/save/MergeData.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/VTString.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/shop/MergeCoinShopData.h"

namespace lb::merge {

MergeData::MergeData() = default;
// Defined here, where MergeTilePage is a complete type; the header only declares it, and the
// unique_ptr holding it needs the full type to delete it.
MergeData::~MergeData() = default;

// The services are stored before any part is attached, because parts look back at the root: the
// inventory asks for the configuration at once. Parts that were not in the save are skipped here
// and attached when Part makes them.
void MergeData::Attach(MergeServices services) {
    _services = std::move(services);
    if (_energyData)
        _energyData->Attach(this);
    if (_albumData)
        _albumData->Attach(this);
    if (_orderGenerator)
        _orderGenerator->Attach(this);
    if (_inventoryData)
        _inventoryData->Attach(this);
    if (_coinShopData)
        _coinShopData->Attach(this);
    if (_savedBoard && HasConfig()) {
        _mergeTilePage = std::make_unique<MergeTilePage>(Config(), *_savedBoard);
        _savedBoard.reset();
    }
}

// Requires HasConfig(); the pointer is dereferenced unchecked.
const MergeConfig& MergeData::Config() const {
    return *_services.config;
}

double MergeData::Now() const {
    return _services.time ? _services.time->Now() : 0.0;
}

// Prefers the saved board, then the new-game board. Without a configuration it makes a default
// page and leaves the saved text in place; a later Attach with a configuration then replaces that
// page, which ends the life of references returned earlier.
MergeTilePage& MergeData::GetMergeTilePage() {
    if (!_mergeTilePage) {
        if (_savedBoard && HasConfig()) {
            _mergeTilePage = std::make_unique<MergeTilePage>(Config(), *_savedBoard);
            _savedBoard.reset();
            return *_mergeTilePage;
        }
        _mergeTilePage = HasConfig() ? std::make_unique<MergeTilePage>(Config(), Config().NewGameBoard())
                                     : std::make_unique<MergeTilePage>();
        // The new-game board's items count as met; their records reach the file in one write.
        ++_holdSaves;
        // The page is already stored, so a call back into GetMergeTilePage from here finds it and
        // does not make a second one.
        _mergeTilePage->InitCollectedElements(*this);
        --_holdSaves;
        // Under an outer hold the flag is left for that holder; writing now would break up its
        // batch.
        if (_saveHeld && _holdSaves == 0) {
            _saveHeld = false;
            Save();
        }
    }
    return *_mergeTilePage;
}

template <class T>
static T& Part(std::shared_ptr<T>& part, MergeData* root) {
    if (!part) {
        part = std::make_shared<T>();
        // Attaches only the types that have a matching Attach; MergeGuideData has none and is just
        // constructed.
        if constexpr (requires { part->Attach(root); }) {
            part->Attach(root);
        }
    }
    return *part;
}

EnergyData& MergeData::GetEnergyData() {
    return Part(_energyData, this);
}
AlbumData& MergeData::GetAlbumData() {
    return Part(_albumData, this);
}
MergeOrderGenerator& MergeData::GetMergeOrderGenerator() {
    return Part(_orderGenerator, this);
}
MergeGuideData& MergeData::GetMergeGuideData() {
    return Part(_guideData, this);
}
InventoryData& MergeData::GetInventoryData() {
    return Part(_inventoryData, this);
}
MergeCoinShopData& MergeData::GetMergeCoinShopData() {
    return Part(_coinShopData, this);
}

// The hold turns saves asked for by new parts into a flag, as a direct call would re-enter Save.
// Nothing is flushed here: Save, the caller, clears the flag and writes.
void MergeData::EnsureParts() {
    ++_holdSaves;
    GetMergeTilePage();
    GetEnergyData();
    GetAlbumData();
    GetMergeOrderGenerator();
    GetMergeGuideData();
    GetInventoryData();
    GetMergeCoinShopData();
    --_holdSaves;
}

// Writes entries as id:levels, in the map's insertion order: levels 0 and 2 of id 101 and level 1
// of id 102 give "101:0,2-102:1".
std::string MergeData::WriteLevelMap(const LevelMap& map) {
    return JoinText(map, "-", [](const auto& entry) {
        return std::to_string(ToInt(entry.first)) + ":" +
               JoinText(entry.second, ",", [](ItemLevel level) { return std::to_string(level); });
    });
}

std::optional<MergeData::LevelMap> MergeData::ReadLevelMap(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    LevelMap map;
    for (const std::string& entry : SplitText(text, '-')) {
        const std::vector<std::string> parts = SplitText(entry, ':');
        // Entries without a colon or with an undefined id are skipped one by one, so the rest of
        // the text still loads.
        if (parts.size() < 2) {
            continue;
        }
        const int32_t id = VTString::IntValue(parts[0], 0);
        if (!IsDefinedItemID(id)) {
            continue;
        }
        // A repeated id adds to the same list: "101:1-101:2" yields levels 1 and 2.
        std::vector<ItemLevel>& levels = map[static_cast<ItemID>(id)];
        for (const std::string& piece : SplitText(parts[1], ',')) {
            // Negative levels would carry the entry separator into the next write.
            levels.push_back(std::clamp(VTString::IntValue(piece, 0), 0, kMaxItemLevel));
        }
    }
    return map;
}

void MergeData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_collectedItems) {
        aCoder.EncodeStringForKey(WriteLevelMap(*_collectedItems), CoderCollectedItems);
    }
    if (_mergedItems) {
        aCoder.EncodeStringForKey(WriteLevelMap(*_mergedItems), CoderMergedItems);
    }
    if (_mergeTilePage) {
        aCoder.EncodeStringForKey(_mergeTilePage->CreateCfgString(), CoderMergeTilePage);
    } else if (_savedBoard) {
        // The board was never built, so its text goes back unchanged.
        aCoder.EncodeStringForKey(*_savedBoard, CoderMergeTilePage);
    }
    aCoder.EncodeObjectForKey(_energyData, CoderEnergyData);
    aCoder.EncodeObjectForKey(_albumData, CoderAlbumData);
    aCoder.EncodeObjectForKey(_orderGenerator, CoderMergeOrderGenerator);
    aCoder.EncodeObjectForKey(_guideData, CoderMergeGuideData);
    aCoder.EncodeObjectForKey(_coinShopData, CoderMergeCoinShopData);
    aCoder.EncodeObjectForKey(_inventoryData, CoderInventoryData);
    aCoder.EncodeBoolForKey(_isUnlocked, CoderUnlocked);
}

// Runs before Attach, so nothing here may use the services. Parts left null are made at first use.
void MergeData::InitWithCoder(const VTDecoder& aDecoder) {
    _collectedItems = ReadLevelMap(aDecoder.DecodeStringForKey(CoderCollectedItems, ""));
    _mergedItems = ReadLevelMap(aDecoder.DecodeStringForKey(CoderMergedItems, ""));
    const std::string board = aDecoder.DecodeStringForKey(CoderMergeTilePage, "");
    if (!board.empty()) {
        _savedBoard = board;
    }
    _energyData = aDecoder.DecodeObjectForKey<EnergyData>(CoderEnergyData, nullptr);
    _albumData = aDecoder.DecodeObjectForKey<AlbumData>(CoderAlbumData, nullptr);
    _orderGenerator = aDecoder.DecodeObjectForKey<MergeOrderGenerator>(CoderMergeOrderGenerator, nullptr);
    _guideData = aDecoder.DecodeObjectForKey<MergeGuideData>(CoderMergeGuideData, nullptr);
    _coinShopData = aDecoder.DecodeObjectForKey<MergeCoinShopData>(CoderMergeCoinShopData, nullptr);
    _inventoryData = aDecoder.DecodeObjectForKey<InventoryData>(CoderInventoryData, nullptr);
    _isUnlocked = aDecoder.DecodeBoolForKey(CoderUnlocked, false);
}

bool MergeData::IsCollected(ItemID id, ItemLevel level) const {
    if (!_collectedItems) {
        return false;
    }
    auto it = _collectedItems->find(id);
    return it != _collectedItems->end() && std::find(it->second.begin(), it->second.end(), level) != it->second.end();
}

// Items at Lv2 are never recorded. A level already listed returns false without a save; a new one
// is saved before the return.
bool MergeData::AddToMap(std::optional<LevelMap>& map, const ItemData& item) {
    if (item.LockLevel() == ItemLockLevel::Lv2) {
        return false;
    }
    if (!map) {
        map.emplace();
    }
    std::vector<ItemLevel>& levels = (*map)[item.GetItemID()];
    if (std::find(levels.begin(), levels.end(), item.GetItemLevel()) != levels.end()) {
        return false;
    }
    levels.push_back(item.GetItemLevel());
    DataChanged();
    return true;
}

// An item first met at Lv1 enters only the collected map and gives false. Met again unlocked, it
// is already collected but new to the merged map, so the result is true. An unlocked item new to
// both asks for two saves, which a SaveBatch folds together.
bool MergeData::CheckCollectNewItem(const ItemData& item) {
    AddToMap(_collectedItems, item);
    if (item.LockLevel() == ItemLockLevel::Lv1) {
        return false;
    }
    return AddToMap(_mergedItems, item);
}

// Ids other than these two are ignored.
void MergeData::GainCurrency(ItemID id, int32_t count) {
    if (id == ItemID::Energy) {
        GetEnergyData().Gain(count);
        GetEnergyData().AddTempEnergy(count);
    } else if (id == ItemID::Cash) {
        GetAlbumData().AddCash(count);
    }
}

void MergeData::UseEnergy(int32_t count) {
    // The energy record writes the root itself when it spends.
    GetEnergyData().Use(count);
}

void MergeData::CheckAlbumData() {
    if (GetAlbumData().AlbumID() == 0) {
        GetAlbumData().Init();
    }
}

int32_t MergeData::GetCurrentLevelKey() {
    return MergeConfig::GetLevelKey(GetAlbumData().AlbumID(), GetAlbumData().ClaimedRank());
}

const LevelCfg* MergeData::GetLevelCfg() {
    return HasConfig() ? Config().GetLevelCfg(GetCurrentLevelKey()) : nullptr;
}

// Once set, the unlock no longer depends on the puzzle level. Without the level hook the level
// counts as 0.
bool MergeData::CheckActive() {
    if (_isUnlocked) {
        return true;
    }
    const int level = _services.unlockedPuzzleLevel ? _services.unlockedPuzzleLevel() : 0;
    if (level > MergeCfgConstant::MergeUnlockPuzzleLevel) {
        _isUnlocked = true;
        DataChanged();
        return true;
    }
    return false;
}

// Only marks the record changed; unlike CheckActive it does not ask for a write.
void MergeData::SetIsUnlocked(bool value) {
    if (value != _isUnlocked) {
        _isUnlocked = value;
        _changed = true;
    }
}

// A null root makes the batch do nothing. Otherwise the root must outlive it, since the destructor
// uses it again.
MergeData::SaveBatch::SaveBatch(MergeData* root) : _root(root) {
    if (_root) {
        ++_root->_holdSaves;
    }
}

MergeData::SaveBatch::~SaveBatch() {
    if (!_root) {
        return;
    }
    --_root->_holdSaves;
    // With two nested batches the counter goes from 2 to 1 to 0, and only the last step writes,
    // provided a save was asked for.
    if (_root->_holdSaves == 0 && _root->_saveHeld) {
        _root->_saveHeld = false;
        _root->Save();
    }
}

void MergeData::DataChanged() {
    _changed = true;
    Save();
}

bool MergeData::Save() {
    // False here means postponed, not failed.
    if (_holdSaves > 0) {
        _saveHeld = true;
        return false;
    }
    // An absent hook counts as an absent file, so the write goes ahead even with nothing changed.
    const bool exists = _services.saveExists ? _services.saveExists() : false;
    if (!_changed && exists) {
        return true;
    }
    if (!_services.writeSave) {
        return false;
    }
    // Has to come before EnsureParts, which without a configuration would make a default board
    // page.
    if (!HasConfig()) {
        // Without the configuration the board cannot be read back, and writing would lose the saved one.
        Diagnostics::Log(LogLevel::Error, "the merge save is not written without the merge configuration");
        return false;
    }
    EnsureParts();
    if (_saveHeld) {
        // Whatever was folded in while the parts were made goes out with this write.
        _saveHeld = false;
    }
    // Keeps a save asked for from inside the hook from calling writeSave again.
    ++_holdSaves;
    const bool written = _services.writeSave(*this);
    --_holdSaves;
    _saveHeld = false;
    if (!written) {
        Diagnostics::Log(LogLevel::Warning,
                         "the merge save could not be written; it is tried again at the next change");
    }
    return written;
}

void MergeData::GrantReward(const MergeReward& reward) {
    if (_services.grantReward) {
        _services.grantReward(reward);
    }
}

void MergeData::ReportAlbumCoins(int32_t coins) {
    if (_services.albumCoinsGranted) {
        _services.albumCoinsGranted(coins);
    }
}

// Reports level 0 when the level hook is empty.
void MergeData::ReportEnergyUsedToday() {
    if (_services.energyUsedToday) {
        _services.energyUsedToday(_services.unlockedPuzzleLevel ? _services.unlockedPuzzleLevel() : 0);
    }
}

}  // namespace lb::merge
