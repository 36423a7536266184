/*
 * Plays back an initialization whose ending was chosen at construction, and writes each operation
 * to the event log as it is called. Init appends its entry first, so even a throwing run leaves a
 * record, then either ends at once or parks the callback for CompleteInit. The mutex guards the
 * initialized flag and the parked callback.
 */
#include "platform/social/standin/SocialRecorder.h"

#include <stdexcept>
#include <utility>

namespace platform::social {

SocialRecorder::SocialRecorder(SocialSettings settings)
    : outcome_(settings.initOutcome), initialized_(settings.initiallyInitialized) {
    if (!settings.dataDirectory.empty()) log_.OpenFile(settings.dataDirectory / LOG_FILE_NAME);
}

bool SocialRecorder::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void SocialRecorder::Init(std::function<void()> onInitComplete) {
    log_.Append({"init", "", {}});
    switch (outcome_) {
        case InitOutcome::Throws:
            throw std::runtime_error("social SDK initialization failed");
        case InitOutcome::Waits: {
            std::lock_guard lock(mutex_);
            // A second waiting Init replaces the callback parked by the first.
            pending_ = std::move(onInitComplete);
            return;
        }
        case InitOutcome::Succeeds:
        case InitOutcome::Fails:
            break;
    }
    {
        std::lock_guard lock(mutex_);
        initialized_ = outcome_ == InitOutcome::Succeeds;
    }
    // Called with the mutex released, so the callback may ask IsInitialized without deadlocking;
    // after Fails it still runs and sees false.
    if (onInitComplete) onInitComplete();
}

bool SocialRecorder::CompleteInit(bool success) {
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) return false;
        // Emptied under the lock, so each parked callback runs once and a repeated CompleteInit
        // returns false.
        callback = std::exchange(pending_, nullptr);
        initialized_ = success;
    }
    callback();
    return true;
}

void SocialRecorder::ActivateApp() {
    log_.Append({"activateApp", "", {}});
}

void SocialRecorder::SetDataProcessingOptions(std::vector<std::string> options) {
    log_.Append({"dataProcessingOptions", "", {{"options", std::move(options)}}});
}

void SocialRecorder::SetDataProcessingOptions(std::vector<std::string> options, std::int32_t country,
                                              std::int32_t state) {
    log_.Append({"dataProcessingOptions",
                 "",
                 {{"options", std::move(options)},
                  {"country", static_cast<std::int64_t>(country)},
                  {"state", static_cast<std::int64_t>(state)}}});
}

}  // namespace platform::social
