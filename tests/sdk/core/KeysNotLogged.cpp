// Watches every log line of every test in this program: none may hold a build key.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "sdk/core/Keys.h"

namespace {

class KeysNotLogged : public ::testing::Environment {
public:
    void SetUp() override { capture_ = std::make_unique<engine::Log::Capture>(); }
    void TearDown() override {
        for (const std::string& line : capture_->Messages()) {
            for (std::string_view key :
                 {Brisko::Keys::HALCYRA_MAX_KEY, Brisko::Keys::HALCYRA_SINGULAR_API_KEY,
                  Brisko::Keys::HALCYRA_SINGULAR_SECRET_KEY}) {
                // The key itself stays out of the failure message too.
                if (line.find(key) != std::string::npos) ADD_FAILURE() << "a build key appears in a log line";
            }
        }
        capture_.reset();
    }

private:
    std::unique_ptr<engine::Log::Capture> capture_;
};

[[maybe_unused]] ::testing::Environment* const KEYS_NOT_LOGGED =
    ::testing::AddGlobalTestEnvironment(new KeysNotLogged);

}  // namespace
