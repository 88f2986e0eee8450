// `loftbook-dev merge [--runs N] [--seed N] [--albums K]`: the merge bot plays the real merge scene by touches,
// from a new player's board through the tutorial and the albums: it follows the tutorial's hand, then hands in
// orders (taps on the cards' claim buttons), collects currencies, merges, empties the storage, opens chests and
// taps sources, and claims the album's ranks in its popup. Waiting for energy, a source or a chest moves the clock.
// After every settled action it checks that the board's record and its views agree, that the save holds every
// change, that the energy counter shows the record, that an order is open and one of them can be filled from
// what the player's sources make, and that an order pays its cash once and a tap spends one energy point.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Host.h"
#include "data/DataManager.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "framework/random/VTRandom.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneWorld.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/save/MergeSaveFiles.h"
#include "merge/core/save/MergeServices.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/MergeHud.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

using namespace lb::merge;

// The world and the device clock both advance by this step, so 60 frames are one second of game
// time.
constexpr float kFrame = 1.0f / 60.0f;
// A run that hands in no order for this long, actions and waits together, is stuck.
constexpr double kStuckSeconds = 3 * 86400.0;
constexpr int kMaxActions = 60000;
// The jump made when the bot finds nothing to do. With the frames played after it, about 2100 such
// waits in a row without an order reach kStuckSeconds.
constexpr double kWaitSeconds = 120.0;

// The counts of one run; RunMerge also adds the runs up in one of these. The seconds are game time
// and include the waits.
struct Tally {
    int albums = 0;
    int orders = 0;
    int stuck = 0;
    int problems = 0;
    double gameSeconds = 0.0;
};

// The point to touch, in world space: the middle of the object's rectangle if it has one, since
// its position need not be its middle, else the position itself.
glm::vec2 TouchPointOf(const Object& object) {
    return object.HasRect() ? object.LocalToWorld(object.LocalRect().Center()) : object.WorldPosition();
}

// Sets up a headless game with a new player and plays it through pointer input. Call Start once,
// and Play only if it returned true, since Play uses the merge data and the scene without testing
// for them. It sets process-wide instances of the random source and the merge configuration, so
// only one bot may exist at a time.
class MergeBot {
  public:
    // The bot's own picks come from a generator of their own, so they take no draws from the
    // game's random source, although both start from the same seed.
    MergeBot(uint64_t seed, int albums, bool trace) : _seed(seed), _albums(albums), _trace(trace), _picks(seed) {}
    ~MergeBot() {
        // The shared instance is a plain pointer to _random, so it is cleared before that member
        // goes.
        VTRandomSource::SetInstance(nullptr);
        if (_scene) {
            // The objects are destroyed while the scene world around them and the merge
            // configuration still exist; only then are these two let go.
            _scene->world.DestroyAll();
        }
        _scene.reset();
        // The loader inside this configuration captures the bot and reads through _scene, so the
        // shared instance must not stay behind.
        MergeConfig::SetInstance(nullptr);
    }

    // Builds everything in the order of its needs: host, scene world, atlases, configuration,
    // player, random source, then the merge scene. A false return leaves the bot unusable, but it
    // can still be destroyed.
    bool Start(std::string* error) {
        HostOptions options;
        options.headless = true;
        options.platform.screen = {1920.0f, 1080.0f};
        _host = Host::Create(options, error);
        // The headless service supplies the clock that the bot moves by hand, and the scene world
        // needs the textures.
        if (!_host || !_host->Services().headless || !_host->Services().textures) {
            return false;
        }
        _clock = _host->Services().headless->clock;
        _scene = std::make_unique<SceneWorld>(*_host->Services().textures);
        // Loaded up front, so that an atlas that was not baked stops the run with its name.
        for (const char* atlas : {"ui/Kit.png", "MainScene/MainLayer.png", "Common/Reward.png"}) {
            if (!_scene->assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        _scene->Register();
        MergeConfig::SetInstance(std::make_shared<MergeConfig>(
            [this](const std::string& address) { return _scene->assets.LoadText(address); }));
        _player.Start(*_scene, "En");
        // The game's draws (drops, orders, bubbles) follow the run's seed.
        _random = std::make_unique<VTRandomSource>(_seed);
        VTRandomSource::SetInstance(_random.get());
        _scene->world.Screen().SetScreenSize(options.platform.screen);
        auto user = DataManager::CurrentUser();
        if (!user || !user->MergeData()) {
            *error = "no player";
            return false;
        }
        // A player who has just reached the level that opens the mode, and taps its button in the lobby.
        user->SetUnlockedLevelID(MergeCfgConstant::MergeUnlockPuzzleLevel + 1);
        _merge = user->MergeData();
        if (!_merge->CheckActive()) {
            *error = "the merge mode did not open at its level";
            return false;
        }
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMerge>(MainSource::Room));
        MergeScene::Build(_scene->world);
        Object* canvas = _scene->world.Find(MainScene::kUICanvas, true);
        _mergeScene = canvas ? canvas->Get<MergeScene>() : nullptr;
        if (!_mergeScene) {
            *error = "the merge scene did not build";
            return false;
        }
        // The scene is built directly and not through a transition, so the call that ends one is
        // made by hand. The 60 frames give the scene a second to come up.
        _mergeScene->TransitionDidFinish();
        Frames(60);
        return true;
    }

    // Repeats one action, a pause until the scene is at rest, and a full check. It ends when the
    // albums are done, when no order was handed in for too long, after more than 20 problems, or
    // at kMaxActions.
    Tally Play() {
        double lastProgress = _gameSeconds;
        int lastOrders = 0;
        _startAlbum = Album().AlbumID();
        for (int action = 0; action < kMaxActions; ++action) {
            // A finished album shows as a higher album id. The last album has no next id to move
            // to, so AllAlbumsDone covers it.
            if (Album().AlbumID() - _startAlbum >= _albums || AllAlbumsDone()) {
                break;
            }
            // Only an order handed in counts as progress. Merges and taps alone do not push the
            // limit back, so a bot that keeps busy without result is still found stuck.
            if (_tally.orders != lastOrders) {
                lastOrders = _tally.orders;
                lastProgress = _gameSeconds;
            } else if (_gameSeconds - lastProgress > kStuckSeconds) {
                Problem("stuck: " + Describe());
                ++_tally.stuck;
                break;
            }
            // Nothing could be done by touch, so time has to pass for energy, a source or a chest.
            if (!Act()) {
                Wait(kWaitSeconds);
            }
            Settle();
            Check();
            // One broken state tends to be reported again after each action, so the run stops at
            // the 21st problem.
            if (_tally.problems > 20) {
                break;
            }
        }
        // Starting on album 1 and stopping on album 4 gives 3. When the last album is done its id
        // stays, so one is added for it.
        _tally.albums = Album().AlbumID() - _startAlbum + (AllAlbumsDone() ? 1 : 0);
        _tally.gameSeconds = _gameSeconds;
        return _tally;
    }

  private:
    AlbumData& Album() { return _merge->GetAlbumData(); }
    MergeTilePage& Board() { return _merge->GetMergeTilePage(); }
    // Null when the scene is gone. Check and Sell test for this, while the tile helpers below
    // expect a layer.
    MergeTilePageLayer* Layer() { return _mergeScene ? _mergeScene->GetMergeTilePageLayer() : nullptr; }
    MergeOrderPanel* Orders() {
        MergeLeftUI* left = _mergeScene ? _mergeScene->GetMergeLeftUI() : nullptr;
        return left ? left->GetMergeOrderPanel() : nullptr;
    }
    // The last album counts as done only when its progress is full and as many ranks are claimed
    // as it has.
    bool AllAlbumsDone() {
        return Album().AlbumID() == MergeCfgConstant::MaxAlbumID && Album().IsMax() && Album().ClaimedRanks() &&
               static_cast<int32_t>(Album().ClaimedRanks()->size()) >= Album().MaxRank();
    }

    void Trace(const std::string& line) {
        if (_trace) {
            std::fprintf(stderr, "merge bot: %s\n", line.c_str());
        }
    }
    // Counts the problem and prints it with the seed, so that the run can be played again. It does
    // not stop anything by itself.
    void Problem(const std::string& what) {
        ++_tally.problems;
        std::fprintf(stderr, "merge bot seed %llu: %s\n", static_cast<unsigned long long>(_seed), what.c_str());
    }

    // Frames of real time; the device clock moves with them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _scene->assets.Update();
            _scene->world.Tick(kFrame);
            _clock->Advance(kFrame);
            _gameSeconds += kFrame;
        }
    }
    // The player leaves the phone alone: the clock jumps and the scene catches up in a few frames.
    void Wait(double seconds) {
        Trace("wait " + std::to_string(static_cast<int>(seconds)) + " s");
        // The jump itself runs no frames. The 90 frames after it, one and a half seconds, let the
        // scene react to the new time.
        _clock->Advance(seconds);
        _gameSeconds += seconds;
        Frames(90);
    }
    glm::vec2 Pixel(glm::vec2 world) { return _scene->world.Screen().WorldToScreen(world); }
    // Positions of tiles come in world space, while the input takes screen points.
    glm::vec2 TilePixel(int row, int col) { return Pixel(Layer()->GetTilePositionToWorldPosition(row, col)); }

    void Tap(glm::vec2 at) {
        Input& input = _scene->world.GetInput();
        input.PointerDown(0, at);
        // The frames between press and release let the scene see the two as separate events; those
        // after it let the tap take effect.
        Frames(2);
        input.PointerUp(0, at);
        Frames(3);
    }
    void TapTile(int row, int col) { Tap(TilePixel(row, col)); }
    void TapObject(const Object& object) { Tap(Pixel(TouchPointOf(object))); }
    void Drag(int fromRow, int fromCol, int toRow, int toCol) {
        const glm::vec2 from = TilePixel(fromRow, fromCol);
        const glm::vec2 to = TilePixel(toRow, toCol);
        Input& input = _scene->world.GetInput();
        input.PointerDown(0, from);
        Frames(2);
        // The pointer travels in six equal steps with a frame after each. Over 60 pixels it stands
        // at 10, 20 and so on, and the last step lies exactly on the target, where it is released.
        for (int i = 1; i <= 6; ++i) {
            input.PointerMove(0, from + (to - from) * (static_cast<float>(i) / 6.0f));
            Frames(1);
        }
        input.PointerUp(0, to);
        Frames(3);
    }

    // Until nothing on the board moves and no popup is opening or closing, a few seconds at most.
    void Settle() {
        for (int frame = 0; frame < 600; frame += 6) {
            // Looks every 6 frames. It can return after 54 frames at the earliest, so that an
            // animation has time to begin, and gives up after 600, which is 10 seconds. The caller
            // is not told which of the two happened.
            Frames(6);
            if (frame >= 48 && BoardIdle() && !PopupMoving()) {
                return;
            }
        }
    }
    bool BoardIdle() {
        for (const auto& [key, item] : Board().ItemDatas()) {
            // One item still in an animation is enough to keep the board busy. A missing order
            // panel does not.
            if (item && item->AnimationStatus() != AnimationStatus::None) {
                return false;
            }
        }
        MergeOrderPanel* orders = Orders();
        return !orders || !orders->IsAnimating();
    }
    std::vector<VTAlertBase*> Popups() {
        std::vector<VTAlertBase*> found;
        _scene->world.FindComponents<VTAlertBase>(found);
        std::vector<VTAlertBase*> open;
        for (VTAlertBase* alert : found) {
            // Alerts that exist but are hidden, themselves or through a parent, are left out.
            if (alert->GetObject().ActiveInHierarchy()) {
                open.push_back(alert);
            }
        }
        return open;
    }
    bool PopupMoving() {
        for (VTAlertBase* alert : Popups()) {
            // An alert that is not enabled is taken to be still opening, when a touch might not
            // reach its buttons.
            if (alert->IsDismissing() || !alert->IsEnabled()) {
                return true;
            }
        }
        return false;
    }

    // One action by touch; false when there was nothing to do but wait.
    bool Act() {
        // A popup comes first because it covers the board and would take the touches meant for it.
        if (HandlePopup()) {
            return true;
        }
        MergeGuideLayer* guide = _mergeScene->GetGuideLayer();
        if (guide && guide->IsGuiding()) {
            // While the tutorial runs, its answer is final: none of the free actions below is
            // tried, even when it found nothing to do.
            return FollowGuide(*guide);
        }
        // The first of these that acts ends the chain. Finished orders and ranks go first, what
        // lies on the board is used next, and a source, which costs energy, is tapped only after
        // that. Selling is the last resort for a full board.
        return ClaimOrder() || ClaimRank() || Collect() || MergePair() || TakeFromStorage() || OpenBox() ||
               TapSource() || (!HasFreeTile() && Sell());
    }

    // A full board: the smallest item no order asks for is sold through the item panel's button.
    bool Sell() {
        const auto needed = Needed();
        ItemPtr pick;
        for (const auto& [key, item] : Board().ItemDatas()) {
            if (item->GetItemType() != ItemType::Base || !IsFree(item)) {
                continue;
            }
            const auto found = needed.find({item->GetItemID(), item->GetItemLevel()});
            // Counts as asked for only while the board holds no more copies than the orders need.
            // With one needed and two held, a copy may be sold.
            const bool asked = found != needed.end() && Held(item->GetItemID(), item->GetItemLevel()) <= found->second;
            // Keeps the lowest level found, since it took the fewest merges to make.
            if (!asked && (!pick || item->GetItemLevel() < pick->GetItemLevel())) {
                pick = item;
            }
        }
        MergeRightUI* right = _mergeScene->GetMergeRightUI();
        if (!pick || !right) {
            Trace("nothing to sell");
            return false;
        }
        MergeTilePageLayer* layer = Layer();
        ItemNode* selected = layer ? layer->SelectedNode() : nullptr;
        // The panel's button works on the selected item, so the tile is tapped first unless this
        // item is already selected.
        if (!selected || selected->GetItemData() != pick) {
            TapTile(pick->Row(), pick->Col());
            Frames(20);
        }
        Object* sell = FindButton(right->GetObject(), "SellButton");
        // An item can have a delete button in place of a sell button; either one takes it off the
        // board.
        if (!sell) {
            sell = FindButton(right->GetObject(), "DeleteButton");
        }
        if (!sell) {
            Trace("no sell button for " + std::to_string(pick->Row()) + "," + std::to_string(pick->Col()));
            return false;
        }
        Trace("sell at " + std::to_string(pick->Row()) + "," + std::to_string(pick->Col()));
        const int32_t cash = Album().GetCurrentTotalCollectNum();
        // Remembered because the cash is counted for each album, so the two amounts can be
        // compared only if the album stays the same.
        const int32_t albumID = Album().AlbumID();
        TapObject(*sell);
        Settle();
        // The item is held by a shared pointer, so this tests whether the very same item is still
        // there. Another item that has moved to the tile does not count.
        if (Board().GetItemData(pick->Row(), pick->Col()) == pick) {
            Problem("a sold item stayed on its tile");
        } else if (Album().AlbumID() == albumID && Album().GetCurrentTotalCollectNum() < cash) {
            Problem("a sale took cash");
        }
        return true;
    }

    // A popup on the board: the album's ready ranks are claimed and it is closed; every other popup is closed.
    bool HandlePopup() {
        std::vector<VTAlertBase*> open = Popups();
        if (open.empty()) {
            return false;
        }
        // The last alert found is treated as the one on top.
        VTAlertBase* top = open.back();
        if (auto* album = dynamic_cast<ProgressAlbumAlert*>(top)) {
            MergeGuideLayer* guide = _mergeScene->GetGuideLayer();
            // During the tutorial the rank it points at is claimed before any other.
            if (AlbumRewardPanel* guided = guide ? guide->GuidedPanel() : nullptr) {
                if (VTButton* claim = guided->ClaimButton(); claim && claim->GetObject().ActiveInHierarchy()) {
                    Trace("claim the guided rank");
                    TapObject(claim->GetObject());
                    return true;
                }
            }
            // The progress bar is still filling, so the ranks may not be ready yet. Half a second
            // passes, and the next action looks again.
            if (album->IsProgressRunning()) {
                Frames(30);
                return true;
            }
            for (const Handle<AlbumRewardPanel>& panel : album->Panels()) {
                VTButton* claim = panel ? panel->ClaimButton() : nullptr;
                if (claim && claim->GetObject().ActiveInHierarchy() && claim->Interactable()) {
                    Trace("claim a rank");
                    // One claim per action: the tap can change the panels this loop walks, so it
                    // returns right after.
                    ClaimWithCheck([&] { TapObject(claim->GetObject()); });
                    return true;
                }
            }
            if (VTButton* close = album->CloseButton(); close && close->GetObject().ActiveInHierarchy()) {
                Trace("close the album");
                TapObject(close->GetObject());
                return true;
            }
            // No close button can be touched, so its handler is called directly; otherwise the
            // popup would hold up the run.
            album->OnCloseButtonClicked();
            return true;
        }
        // Any other popup: its close button, else the button that takes it away (claim, collect, continue).
        for (const char* name : {"CloseButton", "ClaimButton", "CollectButton", "OkButton", "ContinueButton"}) {
            Object* button = FindButton(top->GetObject(), name);
            if (button) {
                Trace(std::string("popup ") + top->GetObject().Name() + ": " + name);
                TapObject(*button);
                return true;
            }
        }
        Trace(std::string("popup ") + top->GetObject().Name() + " taken away");
        top->CloseButtonAction();
        return true;
    }
    // Searches depth first, starting with the root itself, and returns the first object of that
    // name that is visible and carries a button, or null. The name alone is not enough.
    static Object* FindButton(Object& root, const char* name) {
        if (root.Name() == name && root.ActiveInHierarchy() && root.Get<VTButton>()) {
            return &root;
        }
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (Object* found = FindButton(root.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Does what the tutorial asks for now: an order lifted above the shade, the album button, a
    // merge, or a tap on a tile. False means that it asks for none of these at the moment, and
    // Play then lets time pass.
    bool FollowGuide(MergeGuideLayer& guide) {
        if (MergeOrder* card = guide.LiftedOrder()) {
            if (VTButton* claim = card->ClaimButton(); claim && claim->GetObject().ActiveInHierarchy()) {
                Trace("tutorial: hand in the lifted order");
                HandIn(*card);
                return true;
            }
        }
        if (guide.Step() == MergeGuideStep::EnterAlbum) {
            AlbumButton* button =
                _mergeScene->GetMergeLeftUI() ? _mergeScene->GetMergeLeftUI()->GetAlbumButton() : nullptr;
            if (button) {
                Trace("tutorial: open the album");
                TapObject(button->GetObject());
                return true;
            }
        }
        if (const std::vector<TilePos>* pair = guide.MergePair(); pair && pair->size() >= 2) {
            Trace("tutorial: merge");
            Drag((*pair)[0].Row, (*pair)[0].Col, (*pair)[1].Row, (*pair)[1].Col);
            return true;
        }
        if (std::optional<TilePos> start = guide.ExpectedStart()) {
            Trace("tutorial: tap " + std::to_string(start->Row) + "," + std::to_string(start->Col));
            // The tap may drop an item, so its cost in energy is checked here too.
            SpendWithCheck([&] { TapTile(start->Row, start->Col); });
            return true;
        }
        return false;
    }

    // An order's claim pays its cash into the album once.
    void HandIn(MergeOrder& card) {
        // Order and reward are read before the tap, because the card may show another order or be
        // gone afterwards.
        const MergeOrderPtr order = card.OrderData();
        const int32_t cashBefore = Album().GetCurrentTotalCollectNum();
        const int32_t reward = order ? order->Reward(_merge->Config()) : 0;
        const int32_t albumBefore = Album().AlbumID();
        TapObject(card.ClaimButton()->GetObject());
        Settle();
        if (!order) {
            return;
        }
        // An order that is still among the open ones was not handed in. It is then neither counted
        // nor checked for its pay.
        const bool open = std::any_of(_merge->GetMergeOrderGenerator().ExistingOrders().begin(),
                                      _merge->GetMergeOrderGenerator().ExistingOrders().end(),
                                      [&](const MergeOrderPtr& o) { return o == order; });
        if (open) {
            return;  // the claim asked first (an item in the bag) or did not go through
        }
        ++_tally.orders;
        // With 40 cash before and a reward of 15 the album must now hold 55; less means a lost
        // payment, and 70 a double one. The test is left out when a new album has begun, whose
        // count starts afresh.
        if (Album().AlbumID() == albumBefore && Album().GetCurrentTotalCollectNum() != cashBefore + reward) {
            Problem("order " + std::to_string(order->OrderID) + " paid " +
                    std::to_string(Album().GetCurrentTotalCollectNum() - cashBefore) + " cash, not " +
                    std::to_string(reward));
        }
    }

    bool ClaimOrder() {
        MergeOrderPanel* panel = Orders();
        if (!panel) {
            return false;
        }
        for (const Handle<MergeOrder>& card : panel->Orders()) {
            VTButton* claim = card ? card->ClaimButton() : nullptr;
            // An order that is not ready can still have a card, so the button has to be both
            // visible and open to touch.
            if (claim && claim->GetObject().ActiveInHierarchy() && claim->Interactable()) {
                Trace("hand in order " + std::to_string(card->OrderData() ? card->OrderData()->OrderID : 0));
                HandIn(*card);
                return true;
            }
        }
        return false;
    }

    // A reached rank: the album button opens the album, whose popup claims it.
    bool ClaimRank() {
        AlbumData& album = Album();
        const int32_t claimed = album.ClaimedRank();
        // No rank has been reached beyond those claimed. Otherwise this only opens the album, and
        // HandlePopup makes the claim in a later action.
        if (album.CurrentRank() <= claimed) {
            return false;
        }
        AlbumButton* button = _mergeScene->GetMergeLeftUI() ? _mergeScene->GetMergeLeftUI()->GetAlbumButton() : nullptr;
        if (!button) {
            return false;
        }
        Trace("open the album for rank " + std::to_string(claimed + 1));
        TapObject(button->GetObject());
        return true;
    }

    // A rank's claim leaves the album record claimed once and the rank's reward in the records.
    template <class Touch>
    void ClaimWithCheck(Touch touch) {
        const int32_t album = Album().AlbumID();
        const int32_t claimed = Album().ClaimedRank();
        touch();
        Settle();
        // Compared only within one album, because claiming the last rank can bring up the next
        // album, where the count begins again.
        if (Album().AlbumID() == album && Album().ClaimedRank() < claimed) {
            Problem("a rank claim went back");
        }
        if (Album().ClaimedRanks()) {
            std::set<int32_t> seen;
            for (int32_t rank : *Album().ClaimedRanks()) {
                // insert reports false for a rank that is already in the set, which means the
                // record lists it twice.
                if (!seen.insert(rank).second) {
                    Problem("rank " + std::to_string(rank) + " claimed twice");
                }
            }
        }
    }

    // A tap that drops an item spends one energy point, or none (a chest, the storage, a full board).
    template <class Touch>
    void SpendWithCheck(Touch touch) {
        const int32_t before = _merge->GetEnergyData().RealEnergy();
        touch();
        Settle();
        // Energy that refills while the scene settles makes this smaller, even negative, and that
        // passes. Only more than one point spent is a problem.
        const int32_t spent = before - _merge->GetEnergyData().RealEnergy();
        if (spent > 1) {
            Problem("a tap spent " + std::to_string(spent) + " energy");
        }
    }

    // An item the player can pick up now: not locked, not in a bubble and not in the middle of an
    // animation.
    static bool IsFree(const ItemPtr& item) {
        return item && !item->IsLocked() && !item->IsBubble() && item->AnimationStatus() == AnimationStatus::None;
    }

    // A double tap: the first picks the item, the second uses it.
    void DoubleTap(int row, int col) {
        MergeTilePageLayer* layer = Layer();
        ItemNode* selected = layer ? layer->SelectedNode() : nullptr;
        // If the item is already selected, the single tap below is the one that uses it; a tap
        // more could use it twice.
        if (!selected || selected->Row() != row || selected->Col() != col) {
            TapTile(row, col);
            Frames(12);
        }
        TapTile(row, col);
    }

    bool Collect() {
        for (const auto& [key, item] : Board().ItemDatas()) {
            if (item->GetItemType() == ItemType::Currency && IsFree(item)) {
                Trace("collect at " + std::to_string(item->Row()) + "," + std::to_string(item->Col()));
                DoubleTap(item->Row(), item->Col());
                // Returns at once, because the tap can change the item records this loop is
                // walking over. The next currency is left for the next action.
                return true;
            }
        }
        return false;
    }

    // Levels an open order asks for, by chain: merging stops below them.
    std::map<ItemID, std::set<ItemLevel>> Wanted() {
        std::map<ItemID, std::set<ItemLevel>> wanted;
        for (const MergeOrderPtr& order : _merge->GetMergeOrderGenerator().ExistingOrders()) {
            // An order can ask for one or two items; an unused place holds None and is skipped.
            if (order->Item1ID != ItemID::None) {
                wanted[order->Item1ID].insert(order->Item1Level);
            }
            if (order->Item2ID != ItemID::None) {
                wanted[order->Item2ID].insert(order->Item2Level);
            }
        }
        return wanted;
    }

    // How many of each chain level the open orders ask for, and how many the board holds free.
    std::map<std::pair<ItemID, ItemLevel>, int> Needed() {
        // Unlike Wanted, this counts copies: two orders that ask for the same item and level make
        // 2.
        std::map<std::pair<ItemID, ItemLevel>, int> needed;
        for (const MergeOrderPtr& order : _merge->GetMergeOrderGenerator().ExistingOrders()) {
            if (order->Item1ID != ItemID::None) {
                ++needed[{order->Item1ID, order->Item1Level}];
            }
            if (order->Item2ID != ItemID::None) {
                ++needed[{order->Item2ID, order->Item2Level}];
            }
        }
        return needed;
    }
    int Held(ItemID id, ItemLevel level) {
        int held = 0;
        for (const auto& [key, item] : Board().ItemDatas()) {
            // Locked, bubbled and moving copies are not counted, since they cannot be handed in or
            // merged at once.
            held += IsFree(item) && item->GetItemID() == id && item->GetItemLevel() == level ? 1 : 0;
        }
        return held;
    }

    // Sorts the items into groups of the same chain and level, and drags one onto another in the
    // first group that has a pair to spare. It makes one merge and returns, since the groups no
    // longer match the board afterwards.
    bool MergePair() {
        const auto wanted = Wanted();
        const auto needed = Needed();
        std::map<std::pair<ItemID, ItemLevel>, std::vector<ItemPtr>> groups;
        for (const auto& [key, item] : Board().ItemDatas()) {
            // Locked items are not dropped here, because a free item can be merged onto some of
            // them.
            if (item->GetItemType() == ItemType::Storage || item->IsBubble() || item->IsMaxLevel() ||
                item->AnimationStatus() != AnimationStatus::None) {
                continue;
            }
            // An unlocked box is left for OpenBox; a locked one can still be the target of a
            // merge.
            if (item->GetItemType() == ItemType::Box && !item->IsLocked()) {
                continue;
            }
            groups[{item->GetItemID(), item->GetItemLevel()}].push_back(item);
        }
        for (auto& [kind, items] : groups) {
            // Keep what an order asks for: only levels below every wanted level of the chain merge on.
            // (beyond the copies the orders take, two spare ones merge on all the same).
            if (auto found = wanted.find(kind.first);
                found != wanted.end() && !found->second.empty() && kind.second >= *found->second.rbegin()) {
                // Reached from the highest level that orders want of this chain upwards. With one
                // copy asked for and three held, two are spare and may merge; with two held, only
                // one is, and the group is passed over. A level that no order asks for has all its
                // copies spare.
                const auto asked = needed.find(kind);
                const int spare = Held(kind.first, kind.second) - (asked == needed.end() ? 0 : asked->second);
                if (spare < 2) {
                    continue;
                }
            }
            // A free item onto a free twin first, else onto a greyed one beside the seals (which it frees).
            MergeTilePageLayer* layer = Layer();
            // The second pass looks at targets that are not free. The item that is dragged has to
            // be free in both.
            for (bool wantFree : {true, false}) {
                for (const ItemPtr& from : items) {
                    if (!IsFree(from)) {
                        continue;
                    }
                    for (const ItemPtr& to : items) {
                        // Having the same chain and level is not enough; the layer has the last
                        // word on whether this pair may merge.
                        if (to == from || IsFree(to) != wantFree || !layer->IsItemMergable(from.get(), to.get())) {
                            continue;
                        }
                        Trace("merge " + std::to_string(from->Row()) + "," + std::to_string(from->Col()) + " onto " +
                              std::to_string(to->Row()) + "," + std::to_string(to->Col()));
                        Drag(from->Row(), from->Col(), to->Row(), to->Col());
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Any tile without an item counts. Actions that drop something ask this first, because a drop
    // needs somewhere to land.
    bool HasFreeTile() {
        for (int row = 0; row < MergeTileConstant::MaxRow; ++row) {
            for (int col = 0; col < MergeTileConstant::MaxCol; ++col) {
                if (!Board().GetItemData(row, col)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool TakeFromStorage() {
        for (const auto& [key, item] : Board().ItemDatas()) {
            auto storage = std::dynamic_pointer_cast<StorageItemData>(item);
            // An empty storage is passed over, since a tap on it would bring nothing and the bot
            // would try it again and again.
            if (storage && storage->GetStorageCount() > 0 && HasFreeTile() && IsFree(item)) {
                Trace("take from the storage");
                SpendWithCheck([&] { DoubleTap(item->Row(), item->Col()); });
                return true;
            }
        }
        return false;
    }

    bool OpenBox() {
        for (const auto& [key, item] : Board().ItemDatas()) {
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            if (!box || !IsFree(item) || !HasFreeTile()) {
                continue;
            }
            // A tap helps in two cases: the box can drop something now, or its unlocking can be
            // started because no other box is being unlocked.
            if (box->CanSpawn(*_merge) || (!box->IsUnlocking(*_merge) && !_mergeScene->IsOtherBoxUnlocking(item))) {
                Trace("box at " + std::to_string(item->Row()) + "," + std::to_string(item->Col()));
                const std::size_t before = Board().ItemDatas().size();
                SpendWithCheck([&] { DoubleTap(item->Row(), item->Col()); });
                // Either an item came out or went, or the box has begun to unlock. If neither
                // happened the tap did nothing, and the next box is tried.
                if (Board().ItemDatas().size() != before || box->IsUnlocking(*_merge)) {
                    return true;
                }
            }
        }
        return false;
    }

    // The source whose drops an open order asks for, else any that can drop.
    bool TapSource() {
        // Without energy or a free tile a tap would drop nothing. False here lets Play wait for
        // energy.
        if (_merge->GetEnergyData().RealEnergy() <= 0 || !HasFreeTile()) {
            return false;
        }
        std::vector<ItemPtr> sources;
        for (const auto& [key, item] : Board().ItemDatas()) {
            if (item->GetItemType() == ItemType::Source && IsFree(item) && item->CanSpawn(*_merge)) {
                sources.push_back(item);
            }
        }
        if (sources.empty()) {
            return false;
        }
        // A source that makes a chain an order still lacks, else any.
        std::vector<ItemPtr> useful;
        for (const auto& [kind, count] : Needed()) {
            // The free copies on the board already cover this need, so no more have to be made for
            // it.
            if (Held(kind.first, kind.second) >= count) {
                continue;
            }
            for (const ItemPtr& item : sources) {
                auto source = std::dynamic_pointer_cast<SourceItemData>(item);
                const SourceCfg* cfg = source ? source->GetSourceCfg() : nullptr;
                if (cfg && cfg->CanDropItem(kind.first)) {
                    // A source is added once for each lacking item it can drop, so one that serves
                    // several of them is picked more often.
                    useful.push_back(item);
                }
            }
        }
        const std::vector<ItemPtr>& from = useful.empty() ? sources : useful;
        // The list is not empty, as sources was tested above, so the remainder is a valid index.
        // Drawing from _picks repeats the same choices for the same seed.
        const ItemPtr& source = from[static_cast<std::size_t>(_picks() % from.size())];
        Trace("tap source at " + std::to_string(source->Row()) + "," + std::to_string(source->Col()));
        SpendWithCheck([&] { DoubleTap(source->Row(), source->Col()); });
        return true;
    }

    // The state in one line for a problem report: album, energy, tutorial step, the open orders
    // and the whole board as a configuration string.
    std::string Describe() {
        std::string text = "album " + std::to_string(Album().AlbumID()) + " rank " +
                           std::to_string(Album().CurrentRank()) + ", energy " +
                           std::to_string(_merge->GetEnergyData().RealEnergy()) + ", step " +
                           std::to_string(static_cast<int>(_merge->GetMergeGuideData().Step)) + ", orders";
        for (const MergeOrderPtr& order : _merge->GetMergeOrderGenerator().ExistingOrders()) {
            text += " [" + order->CreateCfgString() + "]";
        }
        return text + ", board " + Board().CreateCfgString();
    }

    // What a settled scene must show: every item of the record in its view on its tile and no other view,
    // the save written, the energy counter at the record, and an order to work on.
    void Check() {
        MergeTilePageLayer* layer = Layer();
        MergeItemLayer* items = layer ? layer->GetMergeItemLayer() : nullptr;
        if (!items) {
            Problem("no board on screen");
            // Without the item layer there is nothing to compare the record with, so the other
            // checks are left out as well.
            return;
        }
        for (const auto& [key, item] : Board().ItemDatas()) {
            ItemNode* view = items->GetItemNode(key);
            // Compares the item itself and not only its kind, so a view left over from an earlier
            // item on the tile is found.
            if (!view || view->GetItemData() != item) {
                Problem("the item at " + std::to_string(item->Row()) + "," + std::to_string(item->Col()) +
                        " has no view of its own");
            }
        }
        for (const auto& [key, view] : items->ItemNodes()) {
            // The other direction: a view whose item has left the board would not show up in the
            // loop above.
            if (view && Board().GetItemData(key) != view->GetItemData()) {
                Problem("a view at key " + std::to_string(key) + " shows no item of the board");
            }
        }
        CheckSave();
        MergeRightUI* right = _mergeScene->GetMergeRightUI();
        // Looked at only with no popup open, since a popup can hold back what the counter shows.
        if (EnergyPanel* energy = right ? right->GetEnergyPanel() : nullptr; energy && Popups().empty()) {
            // A function and not a stored text, because the record itself can change during the
            // frames played below.
            auto expected = [&] {
                return std::to_string(_merge->GetEnergyData().Energy()) + "|" +
                       std::to_string(EnergyData::MaxEnergyCount);
            };
            if (energy->EnergyText() != expected()) {
                Frames(120);  // icons still on their way land first
            }
            if (energy->EnergyText() != expected()) {
                Problem("the energy counter shows " + energy->EnergyText() + ", the record " + expected());
            }
        }
        // The tutorial holds the next orders back until the album's third rank is claimed, and a rank reached
        // brings its fixed order once it is claimed.
        const bool waiting = !_merge->GetMergeGuideData().IsFinished || Album().CurrentRank() > Album().ClaimedRank() ||
                             !Popups().empty() || AllAlbumsDone();
        const auto& open = _merge->GetMergeOrderGenerator().ExistingOrders();
        // An open order is required only outside the waiting states named above. Then at least one
        // of the open orders must also be within the player's reach, or the game could not go on.
        if (!waiting && open.empty()) {
            Problem("no order open: " + Describe());
        } else if (!waiting &&
                   std::none_of(open.begin(), open.end(), [&](const MergeOrderPtr& o) { return Fillable(*o); })) {
            Problem("no open order can be filled: " + Describe());
        }
    }

    // Brings two spellings of the same board together. In "#c=1:,7" the text after the colon is
    // empty, so the two characters "1:" go and "#c=,7" is left; "#c=1:5+2,7" has an entry there
    // and stays. The search goes on from the same place after a cut, which no longer matches.
    static std::string EmptyStorageAsNone(std::string board) {
        for (std::size_t at = board.find("#c=1:"); at != std::string::npos; at = board.find("#c=1:", at)) {
            const std::size_t end = at + 5;
            if (end == board.size() || board[end] == ',' || board[end] == '-') {
                board.erase(at + 3, 2);
            } else {
                at = end;
            }
        }
        return board;
    }

    // What the player has or makes: an item of the chain at or below the level asked for, free on the board, or
    // a free source that drops the chain.
    bool Makes(ItemID id, ItemLevel level) {
        for (const auto& [key, item] : Board().ItemDatas()) {
            if (item->IsBubble()) {
                continue;
            }
            // A lower level is enough, because copies of it can be merged up to the level asked
            // for.
            if (item->GetItemID() == id && item->GetItemLevel() <= level && !item->IsLocked()) {
                return true;
            }
            auto source = std::dynamic_pointer_cast<SourceItemData>(item);
            const SourceCfg* cfg = source && !item->IsLocked() ? source->GetSourceCfg() : nullptr;
            if (cfg && Drops(*cfg, id)) {
                return true;
            }
            // What waits in the storage ("id+level" each) comes out with a tap.
            auto storage = std::dynamic_pointer_cast<StorageItemData>(item);
            if (storage && storage->HoldItems()) {
                for (const std::string& entry : *storage->HoldItems()) {
                    // An entry "12+3" is read as item 12 at level 3; one without a plus sign is
                    // passed over.
                    const std::size_t plus = entry.find('+');
                    if (plus == std::string::npos) {
                        continue;
                    }
                    const auto heldID = static_cast<ItemID>(std::atoi(entry.substr(0, plus).c_str()));
                    const ItemLevel heldLevel = std::atoi(entry.substr(plus + 1).c_str());
                    // A source waiting in the storage counts by what it would drop once it is
                    // taken out. The shared pointer keeps the row alive while it is looked at
                    // through the plain one.
                    ItemCfgPtr row = _merge->Config().GetItemCfg(heldID, heldLevel);
                    const auto* held = dynamic_cast<const SourceCfg*>(row.get());
                    if ((heldID == id && heldLevel <= level) || (held && Drops(*held, id))) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    // A source drops the chain, or drops a source that does (the garden's flowers, which make perfume).
    bool Drops(const SourceCfg& source, ItemID id) {
        if (source.CanDropItem(id)) {
            return true;
        }
        // Looks one step further and no more, so sources that drop each other cannot lead to
        // endless recursion.
        for (const DropCfg& drop : source.DropCfgs) {
            ItemCfgPtr row = _merge->Config().GetItemCfg(drop.DropID, drop.DropLevel);
            const auto* dropped = dynamic_cast<const SourceCfg*>(row.get());
            if (dropped && dropped != &source && dropped->CanDropItem(id)) {
                return true;
            }
        }
        return false;
    }
    // Each item the order names must be within reach, and an unused place counts as filled.
    // Quantities are not compared, so this says that the order can be worked on, not that it is
    // ready.
    bool Fillable(const MergeOrderData& order) {
        return (order.Item1ID == ItemID::None || Makes(order.Item1ID, order.Item1Level)) &&
               (order.Item2ID == ItemID::None || Makes(order.Item2ID, order.Item2Level));
    }

    // The save file read back as the next start would read it holds the board, the energy and the album.
    void CheckSave() {
        // Reads through a file pair of its own, so the comparison is with what was written and not
        // with the live record.
        SaveFilePair files(FileConfigNew::MergeData, BackupPolicy::CopyOnSave);
        std::shared_ptr<MergeData> saved = files.Load<MergeData>();
        if (!saved) {
            Problem("no merge save");
            return;
        }
        MergeServices services;
        services.config = MergeConfig::SharedInstance();
        services.time = std::make_shared<GameMergeTime>();
        // A loaded record has no services yet. It gets the configuration and the time before its
        // board, energy and boxes are asked for anything.
        saved->Attach(std::move(services));
        // A chest whose time has run out opens when it is next looked at, on the board as after a start.
        for (const auto& [key, item] : saved->GetMergeTilePage().ItemDatas()) {
            if (auto box = std::dynamic_pointer_cast<BoxItemData>(item)) {
                // Called for its effect on the box; the answer is not needed. Without it a box
                // whose time is up would still be written as locked and the boards would differ.
                box->IsBoxLocked(*saved);
            }
        }
        // An emptied storage writes its empty list, which reads back as none: the same board.
        const std::string board = EmptyStorageAsNone(Board().CreateCfgString());
        // Both sides go through the same rewriting, so only real differences are left.
        if (EmptyStorageAsNone(saved->GetMergeTilePage().CreateCfgString()) != board) {
            Problem("the saved board differs: " + saved->GetMergeTilePage().CreateCfgString() + " / " + board);
        }
        // Energy that had not been saved after a tap would come back at the next start; this is
        // where it shows.
        if (saved->GetEnergyData().RealEnergy() != _merge->GetEnergyData().RealEnergy()) {
            Problem("the saved energy is " + std::to_string(saved->GetEnergyData().RealEnergy()) + ", not " +
                    std::to_string(_merge->GetEnergyData().RealEnergy()));
        }
        if (saved->GetAlbumData().AlbumID() != Album().AlbumID() ||
            saved->GetAlbumData().GetCurrentTotalCollectNum() != Album().GetCurrentTotalCollectNum() ||
            saved->GetAlbumData().ClaimedRank() != Album().ClaimedRank()) {
            Problem("the saved album differs");
        }
    }

    uint64_t _seed;
    int _albums;
    bool _trace;
    // Declared before _scene, which is built on its textures. Members are destroyed in reverse
    // order, so the host goes after it.
    std::unique_ptr<Host> _host;
    // Belongs to the host's headless service and is not deleted here. Null until Start has created
    // the host.
    ManualClock* _clock = nullptr;
    std::unique_ptr<SceneWorld> _scene;
    GalleryPlayer _player;
    // Owned here, while the game reaches it through the shared instance that the destructor
    // clears.
    std::unique_ptr<VTRandomSource> _random;
    std::mt19937_64 _picks{1};
    std::shared_ptr<MergeData> _merge;
    // A handle and not a plain pointer, so the helpers can test whether the scene still exists.
    Handle<MergeScene> _mergeScene;
    Tally _tally;
    // All game time so far, from frames and waits alike. Play measures the time without progress
    // by it.
    double _gameSeconds = 0.0;
    // Set again at the start of Play, so that the albums are counted from where the player stands.
    int32_t _startAlbum = 1;
};

// Plays the runs one after another, each with its own seed and a new bot, and sums up their
// tallies. Returns 0 only if no run was stuck and neither the bot nor the game reported a problem.
int RunMerge(std::vector<std::string> args) {
    CLI::App app{"the merge bot plays the merge scene by touches through the tutorial and the albums"};
    int runs = 1;
    uint64_t seed = 1;
    int albums = MergeCfgConstant::MaxAlbumID;
    bool trace = false;
    app.add_option("--runs", runs, "runs, seeds SEED, SEED+1, ...");
    app.add_option("--seed", seed, "the first run's seed");
    app.add_option("--albums", albums, "albums to finish in each run (12: all of them)");
    app.add_flag("--trace", trace, "a line for every action on standard error");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    // Starts the count from zero, so that only problems from these runs are added at the end.
    Diagnostics::ResetCount();
    // The game's own problems count too, so each is named where it happens.
    Diagnostics::SetProblemSink([](const lb::Problem& problem) {
        std::fprintf(stderr, "%s: %s\n", problem.where.c_str(), problem.message.c_str());
    });
    Tally total;
    const std::clock_t started = std::clock();
    for (int run = 0; run < runs; ++run) {
        std::string error;
        // The bot is destroyed at the end of each round, before the next one is made. This matters
        // because each of them sets and clears the same shared instances.
        auto bot = std::make_unique<MergeBot>(seed + static_cast<uint64_t>(run), albums, trace);
        if (!bot->Start(&error)) {
            std::fprintf(stderr, "merge: %s\n", error.c_str());
            // A run that cannot start counts as a problem, but the other seeds are still played.
            ++total.problems;
            continue;
        }
        const Tally tally = bot->Play();
        std::printf("seed=%llu albums=%d orders=%d stuck=%d problems=%d days=%.1f\n",
                    static_cast<unsigned long long>(seed + static_cast<uint64_t>(run)), tally.albums, tally.orders,
                    tally.stuck, tally.problems, tally.gameSeconds / 86400.0);
        total.albums += tally.albums;
        total.orders += tally.orders;
        total.stuck += tally.stuck;
        total.problems += tally.problems;
        total.gameSeconds += tally.gameSeconds;
    }
    // The game's own problems are counted over all runs and added once. The line printed for a
    // single run shows only what the bot found itself.
    total.problems += Diagnostics::ProblemCount();
    // Processor time, not time on the wall. A game day of 86400 seconds played in 60 processor
    // seconds gives a speedup of 1440.
    const double cpu = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    std::printf("runs=%d albums=%d orders=%d stuck=%d problems=%d speedup=%.0f\n", runs, total.albums, total.orders,
                total.stuck, total.problems, cpu > 0.0 ? total.gameSeconds / cpu : 0.0);
    return total.problems == 0 && total.stuck == 0 ? 0 : 1;
}

// Registers the command during static initialization, like the other commands, so that main finds
// it by its name.
const CommandRegistrar kMerge("merge",
                              "the merge bot plays the merge scene by touches (last line: runs= albums= orders= "
                              "stuck= problems= speedup=)",
                              RunMerge);

}  // namespace
}  // namespace lb::dev
