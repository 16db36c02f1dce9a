#pragma once

#include "game/main_options.h"

namespace app {

// The glimmerhold program after its options are parsed: opens the preferences in the data folder and the
// resource store on the assets, registers the scene components, loads the start scene, runs the frame loop
// (paced at the target frame rate on the steady clock, or stepped by options.fixedDt) until options.frames
// frames ran or a quit (SIGINT, SIGTERM, Application::Quit) was delivered, delivers the quit notice when it
// has not been, saves the preferences and tears the engine down. With an input script the frames are the
// script's, and the program ends when it does. Returns the process exit code: 0; 1 when the assets folder has no
// build list, the start scene is not in it, a scene of the start road could not be loaded (the run still goes on
// to its end), an error escaped a frame (the run stops, then the quit notice and the save), or the preferences
// could not be saved; kScriptFailed after a failed check of the script (saved all the same); kScriptUnreadable
// when the script cannot be read or parsed (nothing runs). Nothing it calls escapes as an exception.
inline constexpr int kScriptUnreadable = 2;
inline constexpr int kScriptFailed = 3;
int RunMain(const MainOptions& options);

}  // namespace app
