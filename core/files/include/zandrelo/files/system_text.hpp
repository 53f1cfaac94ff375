// zandrelo/files/system_text.hpp — the user's words for a failed system call.
//
// The C library describes errno in English ("No space left on device"); the
// application shows every failure in Italian, so each cause it reports goes
// through this one table. An errno the table lacks still gets an Italian
// sentence, with its number for whoever reads a report.
#pragma once

#include <string>

namespace zandrelo::files {

// "spazio esaurito sul dispositivo" for ENOSPC, "permesso negato" for EACCES.
[[nodiscard]] std::string system_error_text(int error);

}  // namespace zandrelo::files
