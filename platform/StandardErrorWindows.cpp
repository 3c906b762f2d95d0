// StandardError.h on Windows, where no library writes to the standard error stream:
// the call runs as it is.
#include "platform/StandardError.h"

namespace vorntext {

std::string CapturedStandardError(const std::function<void()>& call) {
  call();
  return "";
}

}  // namespace vorntext
