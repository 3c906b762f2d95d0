/*
 * Words an errno value; zero carries no reason to look up.
 */
#include "platform/FileReasons.h"

#include <cstring>

namespace vorntext {

std::string SystemReason(int error) { return error ? std::strerror(error) : "unknown reason"; }

}  // namespace vorntext
