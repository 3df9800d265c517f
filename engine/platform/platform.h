#pragma once

// What a platform provides to run the engine in a window; a port to another system provides
// the same. This folder implements it with SDL2 and SDL2_mixer. Drawing (engine/gl) needs only
// the window's OpenGL ES 3.0 context, text (engine/text) only font files.
//
//   Window and events   Window; the run loop reads events (run_windowed.cpp, input_bridge.h)
//   Sound device        OpenSoundDevice
//   Web addresses       UrlOpener
//   Clock               FramePacer
//   Files               DefaultFontFile
//   Errors              PlatformError

#include "engine/platform/frame_pacer.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/window.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioOutput;
class Log;

// Window and events (window.h)
//   Window(title, width, height)       opens the one window, its OpenGL ES 3.0 context current
//   drawableWidth(), drawableHeight()  the pixels that drawing covers
//   ApplyCursor(application)           shows, hides, locks or confines the cursor as asked
//   Swap()                             shows the frame just drawn
// Each frame the run loop hands the window's events to the input system: keys, mouse buttons
// and position, fingers as pointers; closing the window ends the run.

// Sound device: the output that audio sources play through, files relative to the asset
// folder; null, and a warning in the log, when the system has no sound device.
std::unique_ptr<AudioOutput> OpenSoundDevice(std::filesystem::path assets, Log& log);

// Web addresses (url_opener.h)
//   UrlOpener::Open(url)  starts the system's handler on the address, never through a shell;
//                         false when it cannot be started
//   UrlOpener::Reap()     collects handlers that have finished, once a frame

// Clock (frame_pacer.h)
//   FramePacer::NextDelta()           real seconds since the previous frame
//   FramePacer::WaitForFrameEnd(fps)  waits out the rest of the frame's share of a second

// Files: the system's copy of a font face such as Font::kDefaultFace, or an empty path when it
// is not installed. The asset folder and the preferences file are the program's choice
// (app/program_setup.cpp), as headless runs need them too.
std::filesystem::path DefaultFontFile(const std::string& faceFile);

// Errors: PlatformError (window.h) for no display, no context, or a file that cannot be used.

} // namespace engine
