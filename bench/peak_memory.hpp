// Resident memory of the benchmark process, in MiB.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace zandrelo::bench {

// The process's peak resident memory so far (ru_maxrss is KiB on Linux).
inline double peak_resident_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Resets the peak that status_mib("VmHWM") reports, so that each benchmark
// reports its own (Linux: /proc/self/clear_refs "5" resets VmHWM). Freed
// heap pages go back first, or reusing them would hide the peak.
inline void reset_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A field of /proc/self/status given in kB ("VmRSS", "VmHWM").
inline double status_mib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) != 0) continue;
    std::istringstream in(line.substr(field.size() + 1));
    double kib = 0;
    in >> kib;
    return kib / 1024.0;
  }
  return 0;
}

}  // namespace zandrelo::bench
