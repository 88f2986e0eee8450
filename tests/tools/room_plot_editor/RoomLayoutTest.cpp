// The room layout records read from a layout document, and the document written from what stands on screen:
// positions, pivots, scales, animation objects per kind, slot 100, task markers and particles.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/coding/JsonData.h"
#include "engine/assets/Assets.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/room_plot_editor/room/EditRoomCfg.h"
#include "tools/room_plot_editor/room/RoomLayoutFile.h"

namespace lb::RoomEditor {
namespace {

// Checks both directions of the room layout format: JSON text turned into EditRoomCfg records, and
// LayoutSlots, tasks and particles turned back into text. The record and writer tests work purely
// in memory, and compare parsed JSON so that whitespace does not matter. The last test goes
// through real storage, reading packaged documents via the installed Assets instance and saving
// via the installed Platform. Both are process-wide pointers to locals, so that test sets them
// before the calls and resets them to null afterwards.
EditRoomCfg Parsed(const std::string& text) {
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(text, root));
    // A failed parse may leave root null; falling back to a config without a document lets the
    // caller's checks fail instead of dereferencing null.
    return root ? EditRoomCfg(2, 1, *root) : EditRoomCfg(2, 1);
}

TEST(RoomLayoutRecords, ReadTheDocumentWithItsDefaults) {
    EditRoomCfg room = Parsed(R"({
        "SkinItemCfgs": {"3": {"0": [{"Idx": 2, "Pos": "10,20"}, {"Idx": 2, "Pos": "30,40", "Pivot": "0,1",
                                      "Aniamtion": {"AniType": 1, "BuildDelay": 0.4}}],
                               "1": "not an array"},
                         "4": 7},
        "Particles": {"3": [{"Idx": 0, "Type": 0}, {"Idx": 1}], "9": [{"Idx": 5}]}})");
    // Counted before any GetSlotCfg call, because that call adds a record for an unknown slot.
    // Slot 4 counts although its value is a number; slot 9 appears only under Particles and does
    // not.
    ASSERT_EQ(room.SlotCfgs().size(), 2u);
    std::shared_ptr<EditSlotCfg> slot = room.GetSlotCfg(3);
    ASSERT_EQ(slot->BuildParticles.size(), 1u);  // type 0 is no particle; slot 9 has no pictures
    EXPECT_EQ(slot->BuildParticles[0]->Idx, 1);
    // The element gives no Type, so this is the default for a missing key, unlike an explicit 0,
    // which drops the particle.
    EXPECT_EQ(slot->BuildParticles[0]->Type, SlotParticleType::Star_S);
    std::shared_ptr<EditSkinItemCfg> item = slot->GetSkinCfg(0)->GetSkinItemCfg(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Position, glm::vec2(30.0f, 40.0f));  // the later element with the same index
    EXPECT_EQ(item->Pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(item->AniamtionCfg.AniType, SkinAniType::Spine);
    EXPECT_FLOAT_EQ(item->AniamtionCfg.BuildDelay, 0.4f);
    EXPECT_TRUE(slot->GetSkinCfg(1)->SkinItemCfg().empty());
    EXPECT_TRUE(room.GetSlotCfg(4)->SkinCfg().empty());
    EXPECT_TRUE(room.GetSlotCfg(4)->BuildParticles.empty());

    EditRoomCfg defaults = Parsed(R"({"SkinItemCfgs": {"1": {"0": [{"Idx": 0}]}}})");
    // The default pivot depends on the origin of the item: one read without a Pivot key is
    // centred, while one made by CreateSkinItemCfg starts at 0,0.
    EXPECT_EQ(defaults.GetSlotCfg(1)->GetSkinCfg(0)->GetSkinItemCfg(0)->Pivot, glm::vec2(0.5f));
    EXPECT_EQ(defaults.GetSlotCfg(1)->GetSkinCfg(0)->CreateSkinItemCfg(5)->Pivot, glm::vec2(0.0f));
    EditRoomCfg empty = Parsed("{}");
    EXPECT_TRUE(empty.SlotCfgs().empty());
    // Looking up a missing slot creates and keeps it, so the emptiness check has to come first and
    // the size is 1 afterwards.
    EXPECT_EQ(empty.GetSlotCfg(7)->SlotID, 7);
    EXPECT_EQ(empty.SlotCfgs().size(), 1u);
}

TEST(RoomLayoutRecords, NewParticlesTakeTheLowestFreeIndex) {
    EditSlotCfg slot(1, 1, 5);
    EXPECT_EQ(slot.CreateParticleCfg()->Idx, 0);
    std::shared_ptr<SlotParticleCfg> second = slot.CreateParticleCfg();
    EXPECT_EQ(slot.CreateParticleCfg()->Idx, 2);
    EXPECT_EQ(second->Idx, 1);
    slot.DeleteParticleCfg(second);
    // Deletion goes by object identity, not by Idx: this stranger shares index 0 with a particle
    // of the slot, yet that one must stay.
    slot.DeleteParticleCfg(std::make_shared<SlotParticleCfg>(0));  // not one of the slot's
    slot.DeleteParticleCfg(nullptr);
    EXPECT_EQ(slot.BuildParticles.size(), 2u);
    // Indices 0 and 2 remain, so the gap at 1 is filled. Using the count, 2, would duplicate an
    // existing index.
    EXPECT_EQ(slot.CreateParticleCfg()->Idx, 1);
}

// The default pivot is the centre, which the writer leaves out, so a Pivot key is expected just
// for pictures given another one.
LayoutItem Picture(int idx, glm::vec2 position, glm::vec2 pivot = glm::vec2(0.5f)) {
    LayoutItem item;
    item.Idx = idx;
    item.Position = position;
    item.Pivot = pivot;
    return item;
}

TEST(RoomLayoutFile, WritesWhatStandsOnScreen) {
    EditRoomCfg room(2, 1);
    LayoutSlots slots;
    // Coordinates are cut toward zero, not floored or rounded: 12.9 becomes 12 and -40.7 becomes
    // -40.
    LayoutItem swing = Picture(0, {12.9f, -40.7f});
    swing.Aniamtion.BuildType = SkinBuildType::Swing;
    // Listed as 3 then 0, but expected as 0 then 3: the writer orders the pictures by Idx.
    slots[1][2] = {Picture(3, {1.0f, 1.0f}, {0.333f, 1.0f}), swing};
    LayoutItem scaled = Picture(1, {0.0f, 0.0f}, {0.0f, 0.5f});
    scaled.ScaleX = 1.5f;
    scaled.Clean = std::make_pair(0.25f, SlotCleanParticle::Clean_M);
    slots[1][0] = {scaled};
    slots[100][0] = {Picture(0, {0.0f, 0.0f})};
    // For slot 100 the expected text keeps skin 0 alone, so this picture must vanish.
    slots[100][2] = {Picture(1, {5.0f, 5.0f})};
    // A skin without pictures gets no key, but its slot still appears as an empty object.
    slots[101][2] = {};
    // Particles reach the writer through the room records, not through the slots map.
    std::shared_ptr<SlotParticleCfg> star = room.GetSlotCfg(1)->CreateParticleCfg();
    star->Type = SlotParticleType::Star_M;
    star->Position = {300.6f, -2.5f};
    // A particle of type None is left out of the document, so slot 1 lists just the star.
    room.GetSlotCfg(1)->CreateParticleCfg()->Type = SlotParticleType::None;
    // The container of the markers may be hidden; each marker's own state counts.
    const std::vector<LayoutTask> tasks = {{"12", {100.6f, 20.0f}, true, ChooseSkinPos::Middle},
                                           {"13", {1.0f, 2.0f}, false, ChooseSkinPos::None},
                                           {"x", {3.0f, 4.0f}, true, ChooseSkinPos::Bottom}};

    // Task 12 gets the suffix |2 for Middle, 13 is dropped because its flag is false, and the
    // non-numeric name x is written under key 0, with no suffix for Bottom.
    const std::string text = WriteRoomLayout(LayoutKind::Room, slots, tasks, room);
    // A second call must give identical text, so writing may not alter the room or depend on
    // earlier calls.
    EXPECT_EQ(WriteRoomLayout(LayoutKind::Room, slots, tasks, room), text);
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(text);
    // ordered_json compares objects as sequences, so the order of keys is checked along with their
    // values.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
        "SkinItemCfgs": {
            "1": {"0": [{"Idx": 1, "Pos": "0,0", "Pivot": "0,0.5", "Scale": 1.5, "ZOrder": 0,
                         "CleanAniamtion": {"Delay": "0.25", "Particle": 2}}],
                  "2": [{"Idx": 0, "Pos": "12,-40", "ZOrder": 0, "Aniamtion": {"AniType": 0, "BuildType": 4}},
                        {"Idx": 3, "Pos": "1,1", "Pivot": "0.33,1", "ZOrder": 0}]},
            "100": {"0": [{"Idx": 0, "Pos": "0,0", "ZOrder": 0}]},
            "101": {}},
        "TaskPosCfgs": {"12": "100,20|2", "0": "3,4"},
        "Particles": {"1": [{"Idx": 0, "Type": 2, "Pos": "300,-2"}]}})");
    EXPECT_EQ(written, expected) << text;

    // A broken room writes every animation object, with its delay, and no position suffix.
    LayoutSlots broken;
    // Left at its default animation, which a Room document would omit; here it must still yield an
    // object holding AniType.
    LayoutItem grow = Picture(0, {0.0f, 0.0f});
    broken[1][0] = {grow};
    grow.Idx = 1;
    grow.Aniamtion.BuildType = SkinBuildType::Grow;
    grow.Aniamtion.BuildDelay = 0.4f;
    grow.Aniamtion.IdleSpineName = "idle";
    broken[1][0].push_back(grow);
    EditRoomCfg plain(1, 1);
    const nlohmann::ordered_json brokenDoc = nlohmann::ordered_json::parse(
        WriteRoomLayout(LayoutKind::BrokenRoom, broken, {{"12", {1.0f, 1.0f}, true, ChooseSkinPos::Middle}}, plain));
    EXPECT_EQ(brokenDoc["SkinItemCfgs"]["1"]["0"][0]["Aniamtion"], nlohmann::ordered_json::parse(R"({"AniType": 0})"));
    // The delay has to be written as 0.4 exactly. Widening the float 0.4f to double gives about
    // 0.400000006, which would not compare equal.
    EXPECT_EQ(brokenDoc["SkinItemCfgs"]["1"]["0"][1]["Aniamtion"],
              nlohmann::ordered_json::parse(R"({"AniType": 0, "BuildType": 5, "BuildDelay": 0.4,
                                               "IdleSpineName": "idle"})"));
    EXPECT_EQ(brokenDoc["TaskPosCfgs"]["12"], "1,1");
    // With no particles in the room, the key is absent rather than an empty object.
    EXPECT_FALSE(brokenDoc.contains("Particles"));
}

TEST(RoomLayoutFile, DecimalsAndPaths) {
    // At most two decimals, trailing zeros dropped, and no "-0". Exact ties go away from zero, so
    // 0.125 gives 0.13 and -0.125 gives -0.13; 0.345f is stored slightly below 0.345 and therefore
    // gives 0.34.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},   {0.333f, "0.33"}, {1.0f, "1"},      {0.0f, "0"},        {-0.001f, "0"},
        {0.25f, "0.25"}, {0.125f, "0.13"}, {0.875f, "0.88"}, {-0.125f, "-0.13"}, {0.345f, "0.34"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatDecimal(value), text) << value;
    }
    // The packaged address and the save path share a file name, whose first number follows the
    // kind: 1 for Room, 4 for BrokenRoom.
    EXPECT_EQ(LayoutAssetAddress(LayoutKind::Room, 2, 1), "Configs/Buildings/RoomEditor/RoomEditorCfg_1_2_1.json");
    EXPECT_EQ(LayoutFilePath(LayoutKind::Room, 2, 1), "/RoomEditor/RoomEditorCfg_1_2_1.json");
    EXPECT_EQ(LayoutFilePath(LayoutKind::BrokenRoom, 1, 3), "/BrokenRoomEditor/RoomEditorCfg_4_1_3.json");
}

TEST(RoomLayoutFile, ABrokenPackagedDocumentGivesEmptyRecordsAndAReasonAndAFailedWriteIsTold) {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/layout-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Configs/Buildings/RoomEditor");
    // The temporary stream closes at the end of the statement, so the truncated JSON is on disk
    // before it is read.
    std::ofstream(root / "Configs/Buildings/RoomEditor/RoomEditorCfg_1_2_1.json") << "{\"SkinItemCfgs\": {";
    std::ofstream(root / "Configs/Buildings/RoomEditor/RoomEditorCfg_1_2_2.json")
        << R"({"SkinItemCfgs": {"5": {"0": [{"Idx": 0}]}}})";
    Assets assets(AssetsSettings{{root}, nullptr});
    Assets::SetInstance(&assets);
    std::string error;
    EXPECT_TRUE(ReadRoomLayout(LayoutKind::Room, 2, 1, &error).SlotCfgs().empty());
    EXPECT_NE(error.find("RoomEditorCfg_1_2_1.json"), std::string::npos) << error;
    // Cleared so that the check after the next read proves a good document reports no error.
    error.clear();
    EXPECT_EQ(ReadRoomLayout(LayoutKind::Room, 2, 2, &error).SlotCfgs().size(), 1u);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(ReadRoomLayout(LayoutKind::BrokenRoom, 2, 2, &error).SlotCfgs().empty());  // none packaged
    // Reset before assets goes out of scope, or the global pointer would dangle.
    Assets::SetInstance(nullptr);
    std::filesystem::remove_all(root);

    HeadlessPlatform headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    EXPECT_TRUE(SaveRoomLayout(LayoutKind::Room, 2, 1, "{}"));
    EXPECT_EQ(headless.files->Read("/save/RoomEditor/RoomEditorCfg_1_2_1.json"), "{}");
    // Allows zero further writes, so the next save fails and must return false.
    headless.files->FailWritesAfter(0);
    EXPECT_FALSE(SaveRoomLayout(LayoutKind::BrokenRoom, 2, 1, "{}"));
    Platform::Install(nullptr);
}

}  // namespace
}  // namespace lb::RoomEditor
