// The stage event tracker behind EventTracker: dropped calls before the SDK's start-up ends, the
// milestone events that go out regardless, and its activation through RegisterSdk's start-up hook.
#include <gtest/gtest.h>

#include "sdk/events/EventTracker.h"
#include "sdk/events/SingularEventTracker.h"
#include "tests/sdk/support/SdkWorld.h"

namespace {

using Brisko::EventTracker;
using platform::EventRecord;
using platform::Fields;

class StageEvents : public sdk_test::SdkWorld {
protected:
    std::vector<EventRecord> Events() const { return attribution_->recorder.Log().Records("event"); }
    // RegisterSdk's hooks run (the tracker initializes itself), then the SDK's start-up ends.
    void LaunchAndFinishStartUp() {
        // The order matters: the hooks run in Launch, eight steps of 0.25 s let two simulated
        // seconds pass, and the ready signal comes after them. One more step follows the signal
        // before the state is checked.
        Launch();
        Step(0.25f, 8);
        FireReadyFromBackgroundThread();
        Step(0.25f);
        // A failing ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(Brisko::Halcyra::isInitialized());
    }
};

// All three calls log that the tracker is not initialized, yet ClearStage(10) still records
// Stage10, without the Clear event that normally follows it.
TEST_F(StageEvents, BeforeStartUpOnlyTheMilestoneGoesOut) {
    Launch();
    EXPECT_TRUE(capture_.Contains(
        "[HALCYRA][WARN] Firebase Analytics is not enabled. Firebase Event Tracker will not be used"));
    EventTracker::ClearStage(10);
    EventTracker::TryStage(3);
    EventTracker::LogEvent("Custom");
    EXPECT_EQ(Events(), (std::vector<EventRecord>{{"event", "Stage10", {}}}));
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] Event Tracker is NOT initialized!"), 3);
}

TEST_F(StageEvents, AfterStartUpStagesAreSentWithTheirNumber) {
    LaunchAndFinishStartUp();
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] Initialize Event Tracker"), 1);
    // Drops what the launch recorded, so the list below holds just the three calls under test.
    attribution_->recorder.Log().Clear();

    EventTracker::ClearStage(20);
    EventTracker::TryStage(3);
    EventTracker::ClearStage(7, "Level");
    // ClearStage(20) gives two records, the milestone first and then Clear. The optional second
    // argument replaces the field's key: ClearStage(7, "Level") sends Level = 7 in place of Stage
    // = 7.
    EXPECT_EQ(Events(), (std::vector<EventRecord>{{"event", "Stage20", {}},
                                                  {"event", "Clear", Fields{{"Stage", std::int64_t{20}}}},
                                                  {"event", "Try", Fields{{"Stage", std::int64_t{3}}}},
                                                  {"event", "Clear", Fields{{"Level", std::int64_t{7}}}}}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] [Singular Event Tracker] Cleared Stage 20"));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] [Singular Event Tracker] Trying Stage 3"));
}

TEST_F(StageEvents, OnlyTenTwentyAndThirtyAreMilestones) {
    Launch();
    // 40, 0 and -10 are multiples of ten as well, so a plain divisibility test would fail here.
    // The tracker is still inactive, which keeps Clear events out of the list.
    for (int stage : {10, 11, 20, 29, 30, 40, -10, 0})
        EventTracker::ClearStage(stage);
    std::vector<std::string> names;
    for (const EventRecord& e : Events())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Stage10", "Stage20", "Stage30"}));
}

TEST_F(StageEvents, AReplacedTrackerIsNotActivatedNorAsked) {
    Launch();
    EventTracker::Initialize();  // replaces the tracker registered by the start-up hook
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    Step(0.25f);
    // Two trackers were registered in turn, but one activation line shows that the ready signal
    // reached just one of them.
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] Initialize Event Tracker"), 1);
    EXPECT_FALSE(capture_.Contains("[HALCYRA][INFO] Event Tracker is already initialized!"));
    attribution_->recorder.Log().Clear();
    EventTracker::TryStage(1);
    // A second Try record here would mean the replaced tracker still receives calls.
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(StageEvents, ATrackerIsInitializedOnce) {
    LaunchAndFinishStartUp();
    // This tracker is used directly and not registered with EventTracker. As the SDK is already
    // up, Initialize activates it at once, without a step, and the second call just logs.
    Brisko::SingularEventTracker tracker;
    tracker.Initialize();
    EXPECT_TRUE(tracker.IsInitialized()) << "the SDK had started already";
    tracker.Initialize();
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Event Tracker is already initialized!"));
}

TEST_F(StageEvents, CustomEventsCarryTheirParametersInOrder) {
    LaunchAndFinishStartUp();
    attribution_->recorder.Log().Clear();
    capture_.Clear();

    // The keys are deliberately out of alphabetical order: b must stay ahead of a in both the
    // record and the log line, which a sorted container would not give.
    EventTracker::LogEvent("Shop", Brisko::EventParameters{{"b", std::int64_t{2}}, {"a", std::string("x")}});
    EventTracker::LogEvent("Open");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The deprecated overload takes text values and ends in the same kind of record and log line
    // as LogEvent.
    EventTracker::LogCustomEvent("Old", Brisko::CustomEventParameters{{"k", "v"}});
#pragma GCC diagnostic pop

    EXPECT_EQ(Events(), (std::vector<EventRecord>{
                            {"event", "Shop", Fields{{"b", std::int64_t{2}}, {"a", std::string("x")}}},
                            {"event", "Open", {}},
                            {"event", "Old", Fields{{"k", std::string("v")}}}}));
    // Compares the complete log since the Clear above, so an extra line fails too. With
    // parameters, each pair takes a line of its own and the text ends in a line break.
    EXPECT_EQ(Timeline(),
              (std::vector<std::string>{
                  "[HALCYRA][INFO] [Singular Event Tracker] Shop logged with parameters: \nb : 2\na : x\n",
                  "[HALCYRA][INFO] [Singular Event Tracker] Open logged without any parameters",
                  "[HALCYRA][INFO] [Singular Event Tracker] Old logged with parameters: \nk : v\n"}));
}

}  // namespace
