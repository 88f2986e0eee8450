/*
 * Builds a popup that shows test settings as pages of caption and value rows, with a menu to
 * switch between them. RowsOf turns a page's fields into text, PageTemplate wraps that into a
 * function that builds the page, and the page table feeds both the menu and the templates. Init
 * lays this out once, connects the toggles and opens the first page; from then on SwitchTestType
 * hides, files, reuses or builds pages. A second, simpler popup shares only the scaling rule.
 */
#include "tools/room_plot_editor/hub/SystemTestAlert.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "framework/pools/AlertPools.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "tools/kit/ToolsUi.h"

namespace lb::tools {
namespace {

// The row and frame sizes below are worked out from these values, but the value boxes in
// PageTemplate have fixed widths that must still fit when these change.
constexpr glm::vec2 kFrameSize{1800.0f, 960.0f};
constexpr float kMenuWidth = 260.0f;
constexpr float kRowHeight = 60.0f;

// Choices 1 "A" and 2 "B" give "1 A, 2 B". Testing for empty output is enough to find the first
// entry, because an entry always adds at least its number and a space.
std::string Names(const std::vector<SystemTestChoice>& choices) {
    std::string out;
    for (const SystemTestChoice& choice : choices) {
        out += fmt::format("{}{} {}", out.empty() ? "" : ", ", choice.value, choice.name);
    }
    return out;
}

// {1, 5, 5} gives "1, 5, 5". An empty list gets a visible mark, so its row doesn't look as if the
// value were lost; the challenge list of SystemTestMC starts that way.
std::string Numbers(const std::vector<int>& values) {
    return values.empty() ? std::string("(空)") : fmt::format("{}", fmt::join(values, ", "));
}

using Rows = std::vector<std::pair<const char*, std::string>>;

// PageTemplate picks the overload by page type, so a new page class needs its own RowsOf. The
// values are formatted when the page is built, and a field changed afterwards does not reach the
// text on screen.
Rows RowsOf(const SystemTestUserData& p) {
    return {{"解锁关卡", std::to_string(p.unlockLevel)},
            {"增加金币 / 星星 / 郁金香", fmt::format("{} / {} / {}", p.addCoins, p.addStars, p.addTulips)},
            {"无限体力(分钟)", std::to_string(p.unlimitedLives)},
            {"道具类型", Names(p.boosterTypes)},
            {"增加道具 / 无限道具(分钟)", fmt::format("{} / {}", p.addBoosters, p.unlimitedBoosters)},
            {"双倍奖励 增加 / 秒", fmt::format("{} / {}", p.doubleRewardAdd, p.doubleRewardSeconds)},
            {"当前房间", p.currentRoom},
            {"关卡方案", Names(p.levelPlans)},
            {"AB标签", Names(p.abTags)}};
}

Rows RowsOf(const SystemTestSystems& p) {
    return {{"存钱罐", fmt::format("{} ({})", p.piggyBank, Numbers(p.piggyBanks))},
            {"签到天数 / 月签天数", fmt::format("{} / {}", p.signedDays, p.monthlyDays)},
            {"回归上次登录天数", std::to_string(p.welcomeBackLastDay)},
            {"特惠礼包", fmt::format("{}: {}", p.specialOffer, Names(p.specialOffers))},
            {"宝箱钥匙 / 宝箱", fmt::format("{} / {}", p.treasureKeys, p.treasureBox)},
            {"神秘礼物档位", std::to_string(p.mysteryGiftRank)},
            {"节日特惠", fmt::format("{}: {}", p.holidaySale, Names(p.holidaySales))},
            {"超级五彩进度", std::to_string(p.superRainbowProgress)},
            {"一次性关卡", std::to_string(p.oneShotLevel)}};
}

Rows RowsOf(const SystemTestAd& p) {
    return {{"视频接关类型", Names(p.continueTypes)},
            {"视频转盘 次数 / 上限 / 冷却", fmt::format("{} / {} / {}", p.spinCount, p.spinLimit, p.spinCoolDown)},
            {"视频免费金币", Numbers(p.freeCoins)},
            {"双倍金币", Numbers(p.doubleCoins)},
            {"免费体力", Numbers(p.freeLife)},
            {"免费道具", Numbers(p.freeBooster)},
            {"免费接关", Numbers(p.freeContinue)},
            {"视频超级五彩", Numbers(p.superRainbow)}};
}

Rows RowsOf(const SystemTestCollectEvent& p) {
    // Fields with a choice list show the current value first, then the choices: "1: 1 收集蝴蝶结, 2
    // 收集飞机".
    return {{"活动类型", fmt::format("{}: {}", p.eventType, Names(p.eventTypes))},
            {"临时收集 / 双倍", fmt::format("{} / {}", p.temporaryCollection, p.doubledCollection)},
            {"收集秒数", std::to_string(p.collectionSeconds)}};
}

Rows RowsOf(const SystemTestMC& p) {
    return {{"副本 / 副本列表", fmt::format("{} / {}", p.challenge, Numbers(p.challenges))},
            {"关卡 / 体力", fmt::format("{} / {}", p.level, p.lives)},
            {"剩余秒数 / 体力剩余秒数", fmt::format("{} / {}", p.remainingSeconds, p.lifeRemainingSeconds)}};
}

Rows RowsOf(const SystemTestRC& p) {
    return {{"竞赛类型", fmt::format("{}: {}", p.raceType, Names(p.raceTypes))},
            {"玩家", Numbers(p.players)},
            {"赛道 / 增加进度", fmt::format("{} / {}", p.track, p.progressToAdd)},
            {"能力", fmt::format("{}: {}", p.ability, Names(p.abilities))},
            {"挑战秒数", std::to_string(p.challengeSeconds)}};
}

Rows RowsOf(const SystemTestTQ& p) {
    return {{"结束日期 / 闯关结束日期", fmt::format("{} / {}", p.endDate, p.questEndDate)},
            {"冷却时间", std::to_string(p.coolTime)},
            {"已过关卡 / 最终人数", fmt::format("{} / {}", p.levelsPassed, p.finalPlayers)}};
}

Rows RowsOf(const SystemTestGameEvent& p) {
    return {{"贴纸活动", Numbers(p.stickerEvents)},
            {"活动 / 当前 / 剩余", fmt::format("{} / {} / {}", p.event, p.current, p.left)},
            {"剩余秒数 / 需过关卡", fmt::format("{} / {}", p.remainingSeconds, p.levelsToPass)}};
}

// A page template: the page filling its parent, its fields as caption and value rows.
template <class T>
SystemTestTemplate PageTemplate(const char* name) {
    // The returned function keeps only the pointer to the name, so the name must outlive it; the
    // string literals in the page table do.
    return [name](Object& parent) -> SystemTestBase* {
        Object& object = Fill(parent, name);
        PaintPanel(object, colour::kPanel);
        auto& page = object.Add<T>();
        float y = -20.0f;
        for (const auto& [caption, value] : RowsOf(page)) {
            // The row is 1800 - 260 - 60 = 1480 wide and starts 20 in, which leaves 20 free on the
            // right of the 1520 wide test frame. The caption also serves as the row object's name.
            Object& row =
                Place(object, caption, {0.0f, 1.0f}, {20.0f, y}, {kFrameSize.x - kMenuWidth - 60.0f, kRowHeight});
            row.SetPivot({0.0f, 1.0f});
            Object& left = Place(row, "Caption", {0.0f, 0.5f}, {0.0f, 0.0f}, {460.0f, kRowHeight});
            left.SetPivot({0.0f, 0.5f});
            AddText(left, caption, 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
            // The value box starts at 470, past the 460 wide caption, and ends at 1470, just
            // inside the row.
            Object& right = Place(row, "Value", {0.0f, 0.5f}, {470.0f, 0.0f}, {1000.0f, kRowHeight - 8.0f});
            right.SetPivot({0.0f, 0.5f});
            PaintPanel(right, colour::kBar);
            Object& text = Fill(right, "Text", 6.0f);
            AddText(text, value, 24.0f, TextAnchor::MiddleLeft);
            // Rows step down by 68, so their tops are at -20, -88, -156 and so on. The longest
            // pages have nine rows and end at -624, inside the 940 high frame.
            y -= kRowHeight + 8.0f;
        }
        // The page is returned without Init; SwitchTestType calls that once the page is current.
        return &page;
    };
}

struct PageRow {
    SystemTestType type;
    const char* title;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    SystemTestTemplate (*make)();
};

// The order here is the order of the menu. Each type listed also needs a case in TemplateField,
// since Lay writes through the pointer that method returns without testing it.
const PageRow kPages[] = {
    {SystemTestType::UserData, "用户数据", [] { return PageTemplate<SystemTestUserData>("UserData"); }},
    {SystemTestType::Systems, "系统", [] { return PageTemplate<SystemTestSystems>("Systems"); }},
    {SystemTestType::Ad, "广告", [] { return PageTemplate<SystemTestAd>("Ad"); }},
    {SystemTestType::CollectEvent, "收集活动", [] { return PageTemplate<SystemTestCollectEvent>("CollectEvent"); }},
    {SystemTestType::MC, "副本", [] { return PageTemplate<SystemTestMC>("MC"); }},
    {SystemTestType::RC, "竞赛", [] { return PageTemplate<SystemTestRC>("RC"); }},
    {SystemTestType::TQ, "百人闯关", [] { return PageTemplate<SystemTestTQ>("TQ"); }},
    {SystemTestType::GE, "贴纸活动", [] { return PageTemplate<SystemTestGameEvent>("GE"); }},
};

}  // namespace

// A fit width of 0.876 of the design width gives 0.88. A wider window keeps scale 1, so the popup
// is never enlarged.
float TestAlertContainerScale(float fitWidth) {
    if (fitWidth < VTDeviceUtil::DesignWinWidth) {
        return std::round(fitWidth / VTDeviceUtil::DesignWinWidth * 100.0f) / 100.0f;
    }
    return 1.0f;
}

// Gives null when there are no pools, nothing was spawned, or the spawned object lacks this
// component, so callers must test the result.
SystemTestAlert* SystemTestAlert::Create() {
    AlertPools* pools = AlertPools::Instance();
    Object* object = pools ? pools->Spawn(AlertType::SystemTest) : nullptr;
    auto* alert = object ? object->Get<SystemTestAlert>() : nullptr;
    if (alert) {
        alert->Init();
    }
    return alert;
}

void SystemTestAlert::Init() {
    // Create calls Init each time, so a popup that is already set up comes through here: it keeps
    // its page and only reloads it. Running the rest again would add a second listener to each
    // toggle.
    if (_didInit) {
        if (currentTestPage) {
            currentTestPage->Reload();
        }
        return;
    }
    VTAlertBase::Init();
    _didInit = true;
    // The layout is built in code only when the menu or the frame is not already there. A popup
    // that has both keeps its own templates.
    if (!menuToggleGroup || !testFrame) {
        Lay();
    }
    std::vector<ToggleSystemTestType*> toggles;
    menuToggleGroup->GetObject().GetAllInChildren(toggles, true);
    for (ToggleSystemTestType* carrier : toggles) {
        Toggle* toggle = carrier->GetObject().Get<Toggle>();
        if (!toggle) {
            continue;
        }
        const SystemTestType type = carrier->GetSystemTestType();
        // The type is copied into the listener, so the carrier isn't needed later. Toggles that go
        // off are ignored; the one that goes on does the whole switch.
        toggle->OnValueChanged.Add(this, [this, type](bool on) {
            if (on) {
                SwitchTestType(type);
            }
        });
    }
    // The first page is opened directly, because Lay creates its toggle already on, before any
    // listener is attached.
    SwitchTestType(SystemTestType::UserData);
}

// The menu and the frame, with the eight page templates, from the page table.
void SystemTestAlert::Lay() {
    Object& container = Container()->GetObject();
    container.SetSizeDelta(kFrameSize);
    PaintPanel(container, colour::kBackdrop);
    Object& menu = Place(container, "Menu", {0.0f, 0.5f}, {0.0f, 0.0f}, {kMenuWidth, kFrameSize.y});
    menu.SetPivot({0.0f, 0.5f});
    PaintPanel(menu, colour::kBar);
    auto& group = menu.Add<ToggleGroup>();
    menuToggleGroup = Handle<ToggleGroup>(&group);
    float y = -20.0f;
    for (const PageRow& row : kPages) {
        Toggle& toggle = AddToggle(menu, fmt::format("Toggle{}", static_cast<int>(row.type)), row.title, {0.5f, 1.0f},
                                   {0.0f, y}, {kMenuWidth - 24.0f, 60.0f}, row.type == SystemTestType::UserData);
        toggle.GetObject().SetPivot({0.5f, 1.0f});
        toggle.SetGroup(Handle<ToggleGroup>(&group));
        // This carrier is how Init later learns which page a toggle stands for, so a toggle
        // without it would do nothing.
        toggle.GetObject().Add<ToggleSystemTestType>().systemTestType = row.type;
        *TemplateField(row.type) = row.make();
        // Toggles are 60 high with a gap of 12; the eighth starts at -524 and ends at -584, well
        // inside the menu.
        y -= 72.0f;
    }
    // The frame is 1800 - 260 - 20 = 1520 wide, and set 10 in from the right edge it starts at
    // 270, which leaves the same gap beside the menu.
    Object& frame = Place(container, "TestFrame", {1.0f, 0.5f}, {-10.0f, 0.0f},
                          {kFrameSize.x - kMenuWidth - 20.0f, kFrameSize.y - 20.0f});
    frame.SetPivot({1.0f, 0.5f});
    testFrame = Handle<VTNode>(&frame.Add<VTNode>());
}

// The one place that ties a type to its template field; Lay, GetTestPrefab and DropTemplate all go
// through it. None, or a value outside the enum, gives null.
SystemTestTemplate* SystemTestAlert::TemplateField(SystemTestType type) {
    switch (type) {
        case SystemTestType::UserData:
            return &systemTestUserData;
        case SystemTestType::Systems:
            return &systemsTestPrefab;
        case SystemTestType::Ad:
            return &adTestPrefab;
        case SystemTestType::CollectEvent:
            return &collectEventTestPrefab;
        case SystemTestType::MC:
            return &mcTestPrefab;
        case SystemTestType::RC:
            return &rcTestPrefab;
        case SystemTestType::TQ:
            return &tqTestPrefab;
        case SystemTestType::GE:
            return &geTestPrefab;
        case SystemTestType::None:
            break;
    }
    return nullptr;
}

// Null covers both a type without a field and a field that is empty. The second test matters
// because calling an empty std::function throws. The const_cast only reaches the shared lookup,
// and nothing is changed through it.
const SystemTestTemplate* SystemTestAlert::GetTestPrefab(SystemTestType type) const {
    const SystemTestTemplate* field = const_cast<SystemTestAlert*>(this)->TemplateField(type);
    return field && *field ? field : nullptr;
}

// Affects only pages not built yet: a page already in the cache is still found there first.
void SystemTestAlert::DropTemplate(SystemTestType type) {
    if (SystemTestTemplate* field = TemplateField(type)) {
        *field = nullptr;
    }
}

// Null means either that the type was never filed or that its handle no longer gives a page.
// SwitchTestType treats both alike and builds the page.
SystemTestBase* SystemTestAlert::Cached(SystemTestType type) const {
    auto it = caches.find(type);
    return it == caches.end() ? nullptr : it->second.Get();
}

// Going UserData, Ad, UserData builds the first page, then hides and files it while building the
// second, then shows the first again with one reload. Choosing the current type again does
// nothing, so a repeated toggle event causes no reload.
void SystemTestAlert::SwitchTestType(SystemTestType type) {
    if (type == SystemTestType::None || type == currentTestType) {
        return;
    }
    if (currentTestPage) {
        currentTestPage->GetObject().SetActive(false);
        // A page enters the cache when it is left, not when it is built, and an entry that still
        // gives a page is not replaced.
        if (!Cached(currentTestType)) {
            caches[currentTestType] = currentTestPage;
        }
    }
    if (SystemTestBase* cached = Cached(type)) {
        currentTestPage = Handle<SystemTestBase>(cached);
        cached->GetObject().SetActive(true);
        cached->Reload();
    } else if (const SystemTestTemplate* make = GetTestPrefab(type); make && testFrame) {
        SystemTestBase* page = (*make)(testFrame->GetObject());
        currentTestPage = Handle<SystemTestBase>(page);
        // A template may return null; then there is no page to start, and the next switch has
        // nothing to hide or file.
        if (page) {
            page->Init();
        }
    } else {
        // No page for that type: nothing stays current, so the page shown before is not filed under it.
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(), kMissingTemplate);
        currentTestPage = Handle<SystemTestBase>();
    }
    // Set even when no page could be made, so choosing that type again at once returns early
    // without a second report. Another type has to be chosen before it is tried again.
    currentTestType = type;
}

// The width is asked for on each call, so the scale follows a changed window size.
float SystemTestAlert::AlertContainerScale() const {
    return TestAlertContainerScale(VTDeviceUtil::GetFitWinWidth());
}

GMAlert* GMAlert::Create() {
    return BuildAlert<GMAlert>(kAddress, {}, [](GMAlert& alert) { alert.Init(); });
}

// The test layer is optional: without one the popup still starts, only without a page to set up.
void GMAlert::Init() {
    VTAlertBase::Init();
    if (testLayer) {
        testLayer->Init();
    }
}

float GMAlert::AlertContainerScale() const {
    return TestAlertContainerScale(VTDeviceUtil::GetFitWinWidth());
}

namespace {
// These constants register the components while the program starts, before any popup is created.
// The quoted names identify the component and its field, so they must stay in step with the data
// that uses them.
const ComponentRegistrar<SystemTestAlert> kSystemTestAlert("SystemTestAlert", [](ComponentFields<SystemTestAlert>& f) {
    f.Field("type", &SystemTestAlert::SetType);
});
const ComponentRegistrar<GMAlert> kGMAlert("GMAlert",
                                           [](ComponentFields<GMAlert>& f) { f.Field("type", &GMAlert::SetType); });
}  // namespace

}  // namespace lb::tools
