// The bot's run in the browser, stepped as the headless desktop run steps it: the fixed frame time,
// many frames per animation frame, and a picture only now and then, so forty levels take minutes and
// the saved progress at the end is the desktop's.
#pragma once

namespace trailtown {
class App;
}

namespace trailtown::web {

// Once, after Wire, in a bot's run. The page's "?realtime" keeps one drawn frame per animation frame
// (for timing the frames a player would see), still at the fixed frame time.
void StartAutoplayStepping(App& app);
// One animation frame of the bot's run: false when the run is over.
bool StepAutoplayFrame(App& app);

}  // namespace trailtown::web
