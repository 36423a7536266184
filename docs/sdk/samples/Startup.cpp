// Starts the SDK, hands work to the main thread from a thread of the game's own, and opens the ad
// network's debugger in test mode. Prints what happened; exits 0 when all of it did.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "SampleGame.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/VendorSdks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_startup DATA_DIR\n");
        return 2;
    }
    samples::SampleGame game;
    if (!game.Start({.dataDir = argv[1], .testMode = true})) {
        std::printf("startup: FAILED: the SDK did not start\n");
        return 1;
    }
    std::printf("startup: Halcyra %s initialized\n", std::string(Brisko::Halcyra::VERSION).c_str());

    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnMain = false;
    // sample: post
    std::thread worker([&ranOnMain, mainThread] {
        // ... work off the main thread, then hand the result over:
        bool queued = Brisko::MainThreadDispatcher::Post(
            [&ranOnMain, mainThread] { ranOnMain = std::this_thread::get_id() == mainThread; });
        if (!queued) std::printf("startup: no dispatcher lives\n");
    });
    worker.join();
    // end sample: post
    game.StepFrames(1);  // the dispatcher drains its queue once a frame
    if (!ranOnMain) {
        std::printf("startup: FAILED: the posted work did not run on the main thread\n");
        return 1;
    }
    std::printf("startup: posted work ran on the main thread\n");

    // sample: debugger
    if (auto mediation = Brisko::Vendors::Mediation()) mediation->ShowMediationDebugger();
    // end sample: debugger
    if (!game.mediation->DebuggerShown()) {
        std::printf("startup: FAILED: the debugger did not open\n");
        return 1;
    }
    std::printf("startup: ad debugger shown\n");
    return 0;
}
