#pragma once
// dorvane --export OUT [--size WxH] INPUT…: the chart of the inputs as a picture file.

namespace dorvane {

// Arguments after "--export". Needs a QGuiApplication. Returns the process's exit code:
// 0 written, 1 an input refused or the picture not written, 2 a usage error.
int RunExportCommand(int argc, char** argv);

// True when no display is reachable, so the offscreen platform must be used.
bool NoDisplayAvailable();

} // namespace dorvane
