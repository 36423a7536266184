/*
 * Makes a run leave its levels by itself, through exits drawn at random. A world system watches
 * the current GameController, lets a new one settle for a few frames and then acts on it once.
 * Acting means gathering the exits open at that moment, drawing one by weight, naming it in the
 * save trace and calling the game's own handler. The generator is seeded from the environment, so
 * within one build the same seed and the same game states give the same choices.
 */
#include "app/testing/ProgressDriver.h"

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/SaveTrace.h"
#include "engine/core/Ref.h"
#include "engine/text/Parse.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/views/PopupRefillLives.h"

namespace trailtown {
namespace {

// Start() of the scene's components has run by then.
constexpr int SETTLE_FRAMES = 3;

class ProgressDriver final : public engine::EngineSystem {
public:
    std::mt19937_64 random;

    void FrameUpdate() override {
        GameController* game = GameController::instance.Get();
        LivesManager* lives = LivesManager::instance.Get();
        if (!game || !lives) return;
        // A different controller object means a new level, so the frame count and the one-shot
        // flag start over.
        if (!level_ || level_.Get() != game) {
            level_ = game;
            frames_ = 0;
            acted_ = false;
        }
        // With SETTLE_FRAMES at 3, the first two frames of a level return here and the third acts.
        if (acted_ || ++frames_ < SETTLE_FRAMES) return;
        // Set before the attempt, so a level with no way out open is not tried again on later
        // frames.
        acted_ = true;
        LeaveLevel(*game, *lives);
    }

private:
    struct Way {
        const char* name;
        int weight;
        void (*run)(GameController&);
    };

    void LeaveLevel(GameController& game, LivesManager& lives) {
        PopupRefillLives* popup = PopupRefillLives::instance.Get();
        bool canPlay = lives.lives > 0 || lives.HasInfiniteLives();
        // Coins exactly equal to the price are enough, but a full set of lives rules the purchase
        // out.
        bool canBuy = popup && lives.GetCurrentLive() < PopupRefillLives::FULL_LIVES &&
                      game.CoinCounter >= PopupRefillLives::LIFE_PRICE;
        std::vector<Way> ways;
        if (canPlay) {
            ways.push_back({"next", 3, [](GameController& g) { g.NextBTN(); }});
            ways.push_back({"collect", 1, [](GameController& g) { g.collect(); }});
            ways.push_back({"skip", 2, [](GameController& g) { g.skip(); }});
            ways.push_back({"fail-retry", 4, [](GameController& g) {
                                g.GameOverPanel();
                                g.RetryBTN();
                            }});
        }
        if (canBuy)
            ways.push_back(
                {"buy-life", 3, [](GameController&) { PopupRefillLives::instance->MoreLivesByCoin(); }});
        if (popup && lives.lives < lives.MaxLives())
            ways.push_back(
                {"refill-by-ad", 1, [](GameController&) { PopupRefillLives::instance->MoreliveAD(); }});
        if (ways.empty()) return;

        int total = 0;
        for (const Way& w : ways)
            total += w.weight;
        // With only the four playing exits open the weights add up to 10 and pick is 0 to 9: 0 to
        // 2 is next, 3 collect, 4 and 5 skip, 6 to 9 fail-retry. A pick of 5 goes to 2, then 1,
        // then -1, and stops at skip.
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
        for (const Way& w : ways) {
            pick -= w.weight;
            if (pick >= 0) continue;
            // Traced before the handler runs, so the saves it makes come after its name in the
            // trace.
            TraceEvent("action", w.name);
            w.run(game);
            return;
        }
    }

    engine::Ref<GameController> level_;
    int frames_ = 0;
    bool acted_ = false;
};

}  // namespace

bool InstallProgressDriverFromEnvironment(engine::World& world, std::string* error) {
    const char* text = std::getenv(PROGRESS_DRIVER_ENV);
    // Unset or empty means no driver was asked for, which counts as success.
    if (!text || !*text) return true;
    auto seed = engine::ParseLong(text);
    if (!seed) {
        if (error) *error = std::string(PROGRESS_DRIVER_ENV) + " must be a whole number (a seed)";
        return false;
    }
    // The cast wraps a negative seed instead of refusing it: -1 would become 2^64 - 1.
    world.GetSystem<ProgressDriver>().random.seed(static_cast<std::uint64_t>(*seed));
    return true;
}

}  // namespace trailtown
