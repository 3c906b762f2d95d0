// The geometry kernel's messages on our console. The kernel reports through its default
// messenger, which prints to standard output with terminal colour codes; after
// ForwardKernelMessagesToLog every message goes through spdlog's default logger
// instead, at the level that matches its gravity (trace, info, warning, error for an
// alarm, critical for a failure), in the one format of every console line.
//
// Two kinds of kernel message are not forwarded, because FontCoverage reports the same
// facts in our words, once, with the text or the font name they concern:
//   "Font_FontMgr, warning: unable to find font ..." (a font name that is not installed;
//     also printed when a script's fallback font is found through its alias);
//   "Font_FontMgr, error: unable to find ... fallback font!" (no font for a script).
#pragma once

namespace vorntext {

void ForwardKernelMessagesToLog();

}  // namespace vorntext
