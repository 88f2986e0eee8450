// The treasure quest's pictures of the "events" gallery entry, with the quest switched on for the shots: its
// button, the day's invitation, the cool time and the day's end, the matching, the main screen as the player
// opens it and with a stage's bubble, a won and a lost level playing, the rules, and the reward of a won round.

#include <string>
#include <vector>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/QuestLobby.h"
#include "events/quest/lobby/TQAlerts.h"
#include "events/quest/lobby/TQMainAlert.h"
#include "framework/time/VTDate.h"
#include "gallery/EventsGallery.h"
#include "lobby/MainScene.h"

namespace lb::dev {
namespace {

using Prepare = std::function<void(UserData&, MainScene*)>;

// Tuesday 10 November 2026, 10:00: before the sticker album's window, whose button would take the quest's place.
constexpr double kQuestUtc = 1794304800.0;
// A field of 4 others who make it to the island; 95 fall on the way.
constexpr const char* kField = R"({"1": 4, "2": 4, "3": "20#20#15#15#10#8#7"})";

events::TreasureQuestData* OpenQuest(UserData& user) {
    user.SetUnlockedLevelID(140);
    if (user.ABTestData()) {
        user.ABTestData()->ResetTag1(ABTestTag::TreasureQuestB_Have);
    }
    events::TreasureQuestData* quest = user.TreasureQuestData();
    if (!quest) {
        return nullptr;
    }
    quest->SetSwitchForTests(true);
    quest->CheckActive();
    quest->DidAutoPopup();
    quest->DidGuide();
    return quest;
}

// A round with `passed` levels played to a result, the last one lost when `lost`; `shown` leaves its result
// shown (synced).
void SetRound(events::TreasureQuestData& quest, int passed, bool lost, bool shown) {
    if (!quest.QuestRound()) {
        quest.StartChallenge(140);
    }
    events::TreasureQuestRound* round = quest.QuestRound();
    JsonDataPtr root;
    const std::string text = std::string(R"({"6": )") + kField + R"(, "5": )" + std::to_string(passed) + R"(, "4": )" +
                             (lost ? "true" : "false") + R"(, "11": )" + (shown ? "true" : "false") + "}";
    if (round && JsonData::Parse(text, root)) {
        round->InitWithCoder(VTDecoder(root.get()));
    }
    quest.GetCurrentOtherPlayerAvatars();
    quest.DataChanged();
}

Prepare QuestState(std::function<void(events::TreasureQuestData&)> before, std::function<void(MainScene&)> show) {
    return [before, show](UserData& user, MainScene* scene) {
        events::TreasureQuestData* quest = OpenQuest(user);
        if (!quest) {
            return;
        }
        if (!scene) {
            if (before) {
                before(*quest);
            }
            return;
        }
        if (show) {
            show(*scene);
        }
    };
}

std::function<void(MainScene&)> Alert(std::function<VTAlertBase*()> make) {
    return [make](MainScene& scene) { scene.ShowGameAlert(make(), true); };
}

std::function<void(MainScene&)> Result(int passed, bool lost) {
    return [passed, lost](MainScene& scene) {
        if (events::TreasureQuestData* quest = quest_lobby::PlayerQuest()) {
            SetRound(*quest, passed, lost, false);
        }
        scene.ShowGameAlert(TQMainAlert::Create(true, false), true);
    };
}

std::vector<EventShot> QuestShots() {
    auto round = [](int passed, bool lost, bool shown) {
        return [passed, lost, shown](events::TreasureQuestData& quest) { SetRound(quest, passed, lost, shown); };
    };
    auto main = [](bool autoPop) { return Alert([autoPop] { return TQMainAlert::Create(autoPop, false); }); };
    return {
        {"quest-button", SceneType::Room, QuestState(round(2, false, true), nullptr), 60, kQuestUtc},
        {"quest-info", SceneType::Room, QuestState(nullptr, Alert([] { return TQInfoAlert::Create(); })), 90,
         kQuestUtc},
        {"quest-info-cooltime", SceneType::Room,
         QuestState(
             [](events::TreasureQuestData& quest) {
                 SetRound(quest, 3, true, true);
                 quest.UpdateStatus();
             },
             Alert([] { return TQInfoAlert::Create(); })),
         90, kQuestUtc},
        {"quest-info-finished", SceneType::Room,
         QuestState(
             [](events::TreasureQuestData& quest) {
                 // The day began in the morning and ended a minute ago, without a round.
                 const double now = VTDate::Timestamp();
                 JsonDataPtr root;
                 if (JsonData::Parse(R"({"0": true, "2": )" + std::to_string(now - 36000.0) + R"(, "22": )" +
                                         std::to_string(now - 60.0) + "}",
                                     root)) {
                     quest.InitWithCoder(VTDecoder(root.get()));
                 }
             },
             Alert([] { return TQInfoAlert::Create(); })),
         90, kQuestUtc},
        {"quest-match", SceneType::Room,
         QuestState([](events::TreasureQuestData& quest) { quest.StartChallenge(140); },
                    [](MainScene& scene) { quest_lobby::ShowMatchAlert(scene); }),
         200, kQuestUtc},
        {"quest-main", SceneType::Room, QuestState(round(3, false, true), main(false)), 90, kQuestUtc},
        {"quest-main-bubble", SceneType::Room,
         QuestState(round(3, false, true),
                    [](MainScene& scene) {
                        TQMainAlert* alert = TQMainAlert::Create(false, false);
                        scene.ShowGameAlert(alert, true);
                        Handle<TQMainAlert> screen(alert);
                        alert->Timers().After(alert, 0.8f, [screen] {
                            if (screen) {
                                screen->ShowDialogue(3);
                            }
                        });
                    }),
         120, kQuestUtc},
        // A result the screen plays: set after the HUD was built, which counts an unseen result as seen.
        {"quest-main-won", SceneType::Room, QuestState(round(3, false, true), Result(4, false)), 100, kQuestUtc},
        {"quest-main-lost", SceneType::Room, QuestState(round(1, false, true), Result(2, true)), 120, kQuestUtc},
        {"quest-help", SceneType::Room, QuestState(round(1, false, true), Alert([] { return TQHelpAlert::Create(); })),
         120, kQuestUtc},
        {"quest-reward", SceneType::Room,
         QuestState(round(7, false, true), [](MainScene& scene) { quest_lobby::ShowRewardAlert(scene); }), 120,
         kQuestUtc},
    };
}

const EventShotsRegistrar kQuestShots("quest", QuestShots);

}  // namespace
}  // namespace lb::dev
