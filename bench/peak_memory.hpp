// The process's peak resident memory so far, in MiB (ru_maxrss is KiB on Linux).
#pragma once

#include <sys/resource.h>

namespace zandrelo::bench {

inline double peak_resident_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace zandrelo::bench
