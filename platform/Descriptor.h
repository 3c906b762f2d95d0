// Descriptor: a POSIX file descriptor owned where it is opened and closed when it goes
// out of scope, unless released to another owner (a FILE, a replacement). POSIX only.
#pragma once

#include <unistd.h>

namespace vorntext {

struct Descriptor {
  int fd = -1;
  explicit Descriptor(int opened = -1) : fd(opened) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  int Release() {
    const int released = fd;
    fd = -1;
    return released;
  }
};

}  // namespace vorntext
