#include "job/Utf8InputFlag.h"

namespace vorntext {

bool Utf8InputFlag = false;

}  // namespace vorntext
