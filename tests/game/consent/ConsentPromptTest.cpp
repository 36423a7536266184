// The privacy prompt of the real GamePlay scene, pressed as a player presses it, answering into a
// recording consent store.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/consent/ConsentPrompt.h"
#include "game/consent/ConsentStore.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using trailtown::ConsentAnswer;
using trailtown::ConsentPrompt;
using trailtown::ConsentPurpose;
using trailtown::ConsentStore;

namespace {

// Stands in for the real store: tests set ask, stored and failWith before the prompt reads them,
// and look in saved for what it sent back.
class RecordingStore : public ConsentStore {
public:
    bool ask = true;
    // Bit n stands for purpose n + 1: the settings test sets bit 6 and finds the switch of purpose
    // 7 on.
    std::bitset<24> stored;
    // What Save returns. Text here makes the save count as failed, and the prompt logs it as the
    // reason.
    std::string failWith;
    std::vector<ConsentAnswer> saved;

    bool AskAtStart() const override { return ask; }
    std::bitset<24> StoredPurposes() const override { return stored; }
    // The answer is recorded before the result is returned, so a failing save still shows up in
    // saved.
    std::string Save(const ConsentAnswer& answer) override {
        saved.push_back(answer);
        return failWith;
    }
};

class ConsentPromptTest : public GameTest {
protected:
    // The store has to be in place before a test calls StartLevel, because the prompt decides
    // whether to open when the scene starts.
    void SetUp() override {
        GameTest::SetUp();
        trailtown::InstallConsentStore(store_);
    }
    // Takes the store out again so that it does not carry over into the next test.
    void TearDown() override {
        trailtown::InstallConsentStore(nullptr);
        GameTest::TearDown();
    }

    // Looks the prompt up afresh on each call, so it needs a level that has been started.
    static ConsentPrompt& Prompt() {
        auto* prompt = engine::FindObjectOfType<ConsentPrompt>();
        EXPECT_NE(prompt, nullptr);
        return *prompt;
    }
    // Presses the middle pixel of the target's rectangle instead of calling the button's handler,
    // so the layout on screen takes part in the test. A rectangle at x = 100 with width 40 is
    // pressed at 120.
    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(target->transform);
        ASSERT_NE(rect, nullptr);
        engine::ui::UiRect r = rect->ScreenRect();
        TapPixel({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Unwraps a component reference and hands its game object to the overload above.
    template <typename T>
    void Tap(const engine::Ref<T>& component) {
        ASSERT_TRUE(component);
        Tap(component->gameObject);
    }
    // False both when the input component is disabled and when there is none.
    static bool BoardTakesPresses() {
        auto* input = trailtown::MouseController::instance.Get();
        return input && input->IsEnabled();
    }
    static std::string SwitchText(std::size_t i) {
        return Prompt().switches[i]->gameObject->GetComponentInChildren<engine::ui::Text>()->text;
    }

    // The installed store and this pointer share one object, which is how a test can change its
    // answers and read what was saved. GoogleTest builds a new fixture for each test, so saved
    // starts empty.
    std::shared_ptr<RecordingStore> store_ = std::make_shared<RecordingStore>();
};

TEST_F(ConsentPromptTest, OpensAtTheStartWhenTheStoreAsksAndBlocksTheBoard) {
    StartLevel(0);
    EXPECT_TRUE(Prompt().IsOpen());
    EXPECT_TRUE(Prompt().panel->ActiveSelf());
    EXPECT_FALSE(BoardTakesPresses());
}

TEST_F(ConsentPromptTest, StaysShutWhenTheStoreDoesNotAsk) {
    store_->ask = false;
    StartLevel(0);
    EXPECT_FALSE(Prompt().IsOpen());
    EXPECT_TRUE(BoardTakesPresses());
}

struct Press {
    const char* name;
    // A pointer to member, because no prompt exists yet when the cases are listed. It is applied
    // to the live prompt after StartLevel.
    engine::Ref<engine::ui::Button> ConsentPrompt::*button;
    ConsentAnswer expected;
};

class ConsentPromptAnswers : public ConsentPromptTest, public ::testing::WithParamInterface<Press> {};

TEST_P(ConsentPromptAnswers, StoreTheAnswerAndClose) {
    StartLevel(0);
    Tap(Prompt().*(GetParam().button));
    ASSERT_EQ(store_->saved.size(), 1u);
    EXPECT_EQ(store_->saved[0], GetParam().expected);
    EXPECT_FALSE(Prompt().IsOpen());
    EXPECT_TRUE(BoardTakesPresses());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ConsentPromptAnswers,
    ::testing::Values(Press{"AcceptAll", &ConsentPrompt::acceptButton, ConsentAnswer::AcceptAll()},
                      Press{"RejectAll", &ConsentPrompt::rejectButton, ConsentAnswer::RejectAll()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentPromptTest, ChooseOffersEachPurposeAndSavesTheSwitchesThatAreOn) {
    StartLevel(0);
    Tap(Prompt().chooseButton);
    ASSERT_TRUE(Prompt().choosePanel->ActiveSelf());
    EXPECT_FALSE(Prompt().panel->ActiveSelf());
    // Moving from the first panel to the choices must not free the board in between.
    EXPECT_FALSE(BoardTakesPresses());
    std::vector<int> ids = Prompt().purposeIds;
    // Switches and purpose ids share an index, and the ids are not consecutive: index 4 is purpose
    // 7.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 7}));
    ASSERT_EQ(Prompt().switches.size(), ids.size());
    EXPECT_EQ(Prompt().switches[2], Prompt().switches[3]) << "one switch for personalised ads, 3 and 4";
    EXPECT_EQ(SwitchText(0), ConsentPrompt::OFF_TEXT);

    Tap(Prompt().switches[0]);  // store and access
    // This one tap sets two purposes, since entries 2 and 3 are the same button. Tapping entry 3
    // as well would turn both off again.
    Tap(Prompt().switches[2]);  // personalised ads
    Tap(Prompt().switches[4]);  // measure
    Tap(Prompt().switches[4]);  // and off again
    EXPECT_EQ(SwitchText(0), ConsentPrompt::ON_TEXT);
    EXPECT_EQ(SwitchText(4), ConsentPrompt::OFF_TEXT);
    EXPECT_EQ(Prompt().switches[0]->gameObject->GetComponent<engine::ui::Image>()->color, Prompt().onColor);
    Tap(Prompt().saveButton);

    // Five switch and save presses give one saved answer: flipping a switch stores nothing by
    // itself.
    ASSERT_EQ(store_->saved.size(), 1u);
    const ConsentAnswer& answer = store_->saved[0];
    EXPECT_EQ(answer.kind, ConsentAnswer::Kind::Chosen);
    EXPECT_TRUE(answer.Has(ConsentPurpose::StoreAccess));
    EXPECT_FALSE(answer.Has(ConsentPurpose::BasicAds));
    EXPECT_TRUE(answer.Has(ConsentPurpose::ProfileAds));
    EXPECT_TRUE(answer.Has(ConsentPurpose::PersonalisedAds));
    EXPECT_FALSE(answer.Has(ConsentPurpose::MeasureAds));
    // Two switches are on but three purposes are set: 1 from the first, 3 and 4 from the shared
    // one. The count also rules out any purpose not checked above.
    EXPECT_EQ(answer.purposes.count(), 3u);
    EXPECT_FALSE(Prompt().IsOpen());
    EXPECT_TRUE(BoardTakesPresses());
}

TEST_F(ConsentPromptTest, TheSettingsPanelsPrivacyButtonReopensItWithTheStoredChoice) {
    store_->ask = false;
    // Set before the level starts, so the choice is there whenever the prompt reads it.
    store_->stored.set(6);  // measure ad performance
    StartLevel(0);
    trailtown::GameController::instance->Setting_ScreenOpen();
    Idle();
    Tap(Prompt().openButton);
    EXPECT_TRUE(Prompt().panel->ActiveSelf());
    EXPECT_FALSE(trailtown::GameController::instance->SettingPanel->ActiveSelf());
    Tap(Prompt().chooseButton);
    // Only purpose 7 was stored, so the last switch comes up on and the first stays off.
    EXPECT_EQ(SwitchText(4), ConsentPrompt::ON_TEXT);
    EXPECT_EQ(SwitchText(0), ConsentPrompt::OFF_TEXT);
}

TEST_F(ConsentPromptTest, AStoreThatFailsIsLoggedAndThePromptStillCloses) {
    store_->failWith = "disk full";
    // Capturing begins before the level starts, so the single error expected below also means that
    // starting the level logs none.
    engine::Log::Capture capture;
    StartLevel(0);
    Tap(Prompt().acceptButton);
    std::vector<std::string> errors = capture.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Consent answer not stored: disk full");
    EXPECT_FALSE(Prompt().IsOpen());
}

}  // namespace
