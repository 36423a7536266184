// The page's life as the application's: hidden or frozen is the pause, visible again the resume. The
// browser's audio follows it, and starts with the first touch or key (browsers allow sound only after a
// gesture).
#pragma once

namespace trailtown::web {

using PageHiddenHandler = void (*)(bool hidden);

// Installs the page's listeners; `handler` hears each change, hidden first.
void WatchPageLifecycle(PageHiddenHandler handler);

}  // namespace trailtown::web
