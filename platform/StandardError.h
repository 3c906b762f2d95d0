// CapturedStandardError: what a library call writes straight to the standard error
// stream (fontconfig prints its own errors there, unprefixed, whatever bytes they
// hold), taken from it so that the caller can log it through the one message
// function. The stream is back in place when the call returns or throws. Where it
// cannot be redirected (no temporary file), the call runs as it is and nothing is
// captured; on Windows, where no library writes there, the call always runs as it is.
#pragma once

#include <functional>
#include <string>

namespace vorntext {

std::string CapturedStandardError(const std::function<void()>& call);

}  // namespace vorntext
