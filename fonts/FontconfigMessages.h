// FontconfigMessages: fontconfig prints its own errors (a broken configuration file, an
// unclosed token) straight to the standard error stream, unprefixed and with whatever
// bytes its file names hold. Every call that loads fontconfig's configuration (ours,
// and the kernel font manager's first one) runs through here: its lines are captured
// (platform/StandardError.h) and logged as warnings through the one message function,
// each distinct line once per run.
#pragma once

#include <functional>

namespace vorntext {

void WithFontconfigMessagesLogged(const std::function<void()>& call);

}  // namespace vorntext
